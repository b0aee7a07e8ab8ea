#pragma once

#include "drawing.hpp"
#include "field.hpp"

#include <list>
#include <map>
#include <string>

namespace morvane::bake {

/// Flattens the layers of one picture into SVG markup that stands alone. Whatever the parts refer to is
/// copied in under a fresh id, once per recolouring, so ids of different files cannot collide and the markup
/// changes only when something that the picture shows does.
class Composer {
public:
    Composer(Library& library, const fs::path& recipe) : library_(library), recipe_(recipe, "<svg/>") {}

    std::string compose(const Field& layers);

private:
    using Table = std::map<std::string, std::string>;

    /// What a layer hands down to the layers inside it.
    struct Look {
        Table recolor;
        Table style;
    };

    std::string layer(const Field& field, const Look& look);
    std::string group(const Field& field, Look look);
    std::string effects(const Field& field, const Look& look);
    std::string clipId(const Field& clip, const Look& look);
    std::string part(const Field& field, const Look& look, bool isInline);

    std::string markup(const Element& element, const Table& recolor, const std::string& id = {});
    std::string contents(const Element& element, const Table& recolor);
    std::string inherited(const Element& ancestor, const Table& recolor);
    std::string attribute(const std::string& name, const std::string& value, const Drawing& from,
                          const Table& recolor);
    std::string paint(const std::string& name, const std::string& value, const Drawing& from,
                      const Table& recolor);
    std::string define(const std::string& reference, const Drawing& from, const Table& recolor);
    std::string define(const Field& reference, const Look& look);
    std::string freshId() { return "d" + std::to_string(idCount_++); }

    Library& library_;
    Drawing recipe_; ///< Empty; stands for the recipe when a name is looked up from there.
    std::list<Drawing> inlineDrawings_;
    std::map<std::pair<const Element*, Table>, std::string> defined_;
    std::string definitions_;
    int idCount_ = 0;
};

} // namespace morvane::bake
