/*
 * Parses SVG text with libxml2, copies what matters into a tree of its own and finds elements in
 * it by id. The tree is built first and linked afterwards, when each element learns its parent and
 * its drawing and the ids are gathered. On top of that, references are turned into elements by
 * finding a file, loading it at most once per path and looking up the id. Elements are handed out
 * by reference and stay owned by their drawing.
 */
#include "drawing.hpp"

#include "error.hpp"

#include <libxml/parser.h>

namespace morvane::bake {
namespace {

std::string toString(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Elements and attributes without a prefix are kept, and so is `xlink`, since links may be written
// as `xlink:href`. The prefix itself is lost: that attribute is stored as `href`.
bool isForeign(const xmlNs* space) {
    return space && space->prefix && toString(space->prefix) != "xlink";
}

std::unique_ptr<Element> convert(const xmlNode& node) {
    auto element = std::make_unique<Element>();
    if (node.type == XML_TEXT_NODE) {
        element->text = toString(node.content);
        return element;
    }
    element->name = toString(node.name);
    for (const xmlAttr* attribute = node.properties; attribute; attribute = attribute->next)
        if (!isForeign(attribute->ns) && attribute->children)
            element->attributes.emplace_back(toString(attribute->name),
                                             toString(attribute->children->content));
    // Text matters only where SVG shows it. Elsewhere it is mostly the indentation between tags,
    // which would otherwise change the tree whenever a file is laid out anew.
    const bool holdsText = element->name == "text" || element->name == "tspan";
    for (const xmlNode* child = node.children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE ? !isForeign(child->ns)
                                            : holdsText && child->type == XML_TEXT_NODE)
            element->children.push_back(convert(*child));
    return element;
}

} // namespace

Drawing::Drawing(fs::path path, std::string_view markup) : path_(std::move(path)) {
    // The document is needed only until its tree is copied; the smart pointer frees it on the
    // error path too.
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(markup.data(), static_cast<int>(markup.size()), nullptr, "UTF-8",
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!document) {
        const xmlError* error = xmlGetLastError();
        const std::string_view message = error && error->message ? error->message : "not XML";
        // Keeps the first line of the message, because libxml2 ends its messages with a line
        // break.
        throw Error("{}, line {} of the SVG: {}", path_.string(), error ? error->line : 1,
                    message.substr(0, message.find('\n')));
    }
    root_ = convert(*xmlDocGetRootElement(document.get()));
    adopt(*root_);
}

// Stores the address of this drawing in every element, which is one reason why a drawing must not
// be copied. The pointers in `ids_` hold because each element has its own place on the heap.
void Drawing::adopt(Element& element) {
    element.drawing = this;
    for (const auto& [name, value] : element.attributes)
        if (name == "id" && !ids_.emplace(value, &element).second)
            throw Error("{} uses the id \"{}\" twice", path_.string(), value);
    for (const auto& child : element.children) {
        child->parent = &element;
        adopt(*child);
    }
}

const Element* Drawing::find(const std::string& id) const {
    const auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : found->second;
}

fs::path Library::locate(const std::string& name, const fs::path& from) const {
    // The folder of `from` comes first, so a file there hides one of the same name in the art
    // folder. Normalising the path lets `a/../b.svg` and `b.svg` share one entry in `drawings_`.
    for (const fs::path& folder : {from.parent_path(), artFolder_})
        if (fs::is_regular_file(folder / name))
            return (folder / name).lexically_normal();
    throw Error("there is no file \"{}\" beside {} or in {}", name, from.string(), artFolder_.string());
}

const Element& Library::resolve(const std::string& reference, const Drawing& from) {
    if (reference.ends_with(".svg"))
        return load(locate(reference, from.path())).root();
    // `tree.svg#leaf` has its hash at 8 and names a file; `#leaf` has it at 0 and `leaf` has none,
    // so both are sought in `from`.
    const std::size_t hash = reference.find('#');
    const bool namesFile = hash != std::string::npos && hash > 0;
    const std::string id = hash == std::string::npos ? reference : reference.substr(hash + 1);
    const Drawing& drawing = namesFile ? load(locate(reference.substr(0, hash), from.path())) : from;
    if (const Element* element = drawing.find(id))
        return *element;
    // A reference that names its file is not looked up in the palette, so a misspelt id there is
    // reported instead of matching something else.
    if (const Element* element = namesFile ? nullptr : load(artFolder_ / "palette.svg").find(id))
        return *element;
    throw Error("there is no id \"{}\" in {}{}", id, drawing.path().string(),
                namesFile ? "" : " or the palette");
}

const Drawing& Library::load(const fs::path& path) {
    if (const auto found = drawings_.find(path); found != drawings_.end())
        return found->second;
    // Builds the drawing in place, as it cannot be copied. Entries of a `std::map` do not move
    // when others are added, so references given out earlier remain valid.
    return drawings_.try_emplace(path, path, readFile(path)).first->second;
}

} // namespace morvane::bake
