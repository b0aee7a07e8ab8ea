#pragma once

#include "files.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane::bake {

class Drawing;

/// An SVG element or, when it has no name, a run of text.
struct Element {
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<Element>> children;
    const Element* parent = nullptr;
    const Drawing* drawing = nullptr;
};

/// A parsed SVG file whose elements can be found by id. Comments and what editors keep in namespaces of their
/// own are left out, so they never make a picture stale.
class Drawing {
public:
    Drawing(fs::path path, std::string_view markup);
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    const fs::path& path() const { return path_; }
    const Element& root() const { return *root_; }
    const Element* find(const std::string& id) const;

private:
    void adopt(Element& element);

    fs::path path_;
    std::unique_ptr<Element> root_;
    std::map<std::string, const Element*> ids_;
};

/// The drawings of the art folder, each read once, and the rules by which a name finds an element.
class Library {
public:
    explicit Library(fs::path artFolder) : artFolder_(std::move(artFolder)) {}

    /// The file called `name` beside `from`, or else in the art folder.
    fs::path locate(const std::string& name, const fs::path& from) const;

    /// Finds "file.svg#id" or "file.svg", or "#id" or "id" in `from` and then in the palette.
    const Element& resolve(const std::string& reference, const Drawing& from);

private:
    const Drawing& load(const fs::path& path);

    fs::path artFolder_;
    std::map<fs::path, Drawing> drawings_;
};

} // namespace morvane::bake
