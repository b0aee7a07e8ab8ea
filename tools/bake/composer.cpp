/*
 * Turns a recipe's tree of layers into SVG text, a block of definitions followed by the body.
 * `layer`, `group` and `part` call one another down the tree, and each group passes its own
 * extended copy of the look, that is the recolouring and style, to what it holds. Parts are copied
 * out of drawings, and whatever they refer to is copied by `define` into `definitions_` under a
 * fresh id, so drawings that use the same ids can be combined.
 */
#include "composer.hpp"

#include "error.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace morvane::bake {
namespace {

// Double quotes are escaped too because the same function serves attribute values, which are
// written between them.
std::string escaped(std::string_view text) {
    std::string result;
    for (const char letter : text) {
        if (letter == '&' || letter == '<' || letter == '"')
            result += fmt::format("&#{};", static_cast<int>(letter));
        else
            result += letter;
    }
    return result;
}

// Strips quotes as well as blanks, from the ends only. Text that holds nothing else comes out
// empty.
std::string trimmed(const std::string& text) {
    constexpr const char* padding = " \t\n'\"";
    const std::size_t first = text.find_first_not_of(padding);
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(padding) - first + 1);
}

/// Colours compare without regard to case; ids do not.
std::string recolorKey(std::string name) {
    // "#FFAA00" and "#ffaa00" become one key, while the id "Sky" stays as it is. The letter is
    // unsigned because `tolower` is undefined for negative values.
    if (name.starts_with('#'))
        std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return name;
}

// Judged by the beginning alone. In a recolouring, anything else counts as a reference, so a
// gradient has to be given without a leading "#" or inside "url(...)".
bool isColor(std::string_view value) {
    return value.starts_with('#') || value.starts_with("rgb") || value == "none";
}

// "url('#glow')" gives "#glow"; a value without the wrapper passes unchanged.
std::string withoutUrl(const std::string& value) {
    return value.starts_with("url(") ? trimmed(value.substr(4, value.find(')') - 4)) : value;
}

// Matches by prefix, so "fill" also covers "fill-opacity". An ancestor's transform or plain
// opacity matches nothing, so a part taken out of its drawing leaves those behind.
bool isInherited(std::string_view name) {
    constexpr std::array<std::string_view, 8> families{"fill",  "stroke", "font",   "text-",
                                                       "color", "letter", "paint-", "style"};
    return std::ranges::any_of(families, [&](std::string_view family) { return name.starts_with(family); });
}

// SVG applies the last step in the list first: the layer's own transform, then the scaling and
// turning about the pivot, and the move to `at` last. With pivot 50 50, scale 2 and `at` 100 0,
// the point 60 50 goes to 10 0, 20 0, 70 50 and finally 170 50.
std::string transformOf(const Field& layer) {
    std::string steps;
    if (const auto at = layer.find("at"))
        steps += fmt::format("translate({}) ", fmt::join(at->numbers(2), " "));
    const auto pivotField = layer.find("pivot");
    const std::vector<double> pivot = pivotField ? pivotField->numbers(2) : std::vector<double>();
    if (pivotField)
        steps += fmt::format("translate({} {}) ", pivot[0], pivot[1]);
    if (const auto angle = layer.find("rotate"))
        steps += fmt::format("rotate({}) ", angle->number());
    if (const auto scale = layer.find("scale")) {
        const auto factors = scale->json().is_array() ? scale->numbers(2) : std::vector{scale->number()};
        steps += fmt::format("scale({}) ", fmt::join(factors, " "));
    }
    if (pivotField)
        steps += fmt::format("translate({} {}) ", -pivot[0], -pivot[1]);
    if (const auto transform = layer.find("transform"))
        steps += transform->text();
    return trimmed(steps);
}

} // namespace

std::string Composer::compose(const Field& layers) {
    // Composed before the definitions are read, since walking the layers is what fills
    // `definitions_`.
    const std::string body = layer(layers, {});
    return fmt::format("<defs>{}</defs>{}", definitions_, body);
}

std::string Composer::layer(const Field& field, const Look& look) {
    if (field.json().is_null())
        return {};
    if (field.json().is_string())
        return part(field, look, false);
    if (!field.json().is_array())
        return group(field, look);
    // Items are drawn in list order, so later ones lie on top of earlier ones.
    std::string result;
    for (const Field& item : field.items())
        result += layer(item, look);
    return result;
}

// The look is taken by value, so what this group adds reaches its contents but not its siblings.
// For the same key the inner group wins.
std::string Composer::group(const Field& field, Look look) {
    field.allowOnly({"part", "layers", "svg", "at", "rotate", "scale", "pivot", "transform", "opacity",
                     "blend", "filter", "clip", "mask", "recolor", "style"});
    if (const auto recolor = field.find("recolor"))
        for (const auto& [from, to] : recolor->members())
            look.recolor[recolorKey(from)] = to.text();
    if (const auto style = field.find("style"))
        for (const auto& [name, value] : style->members())
            look.style[name] = value.json().is_number() ? value.json().dump() : value.text();

    // The look is complete by now, so the group's own recolouring also applies to its filter, mask
    // and clip. The contents follow in a fixed order, whatever the order in the recipe: the part
    // lowest, then the inline drawing, then the layers.
    std::string result = "<g" + effects(field, look) + ">";
    if (const auto name = field.find("part"))
        result += layer(*name, look);
    if (const auto svg = field.find("svg"))
        result += part(*svg, look, true);
    if (const auto layers = field.find("layers"))
        result += layer(*layers, look);
    return result + "</g>";
}

std::string Composer::effects(const Field& field, const Look& look) {
    std::string result;
    if (const std::string transform = transformOf(field); !transform.empty())
        result += fmt::format(R"( transform="{}")", escaped(transform));
    if (const auto opacity = field.find("opacity"))
        result += fmt::format(R"( opacity="{}")", opacity->number());
    if (const auto blend = field.find("blend"))
        result += fmt::format(R"( style="mix-blend-mode:{}")", escaped(blend->text()));
    // The raw strings need the "-" delimiter because the text itself contains a closing bracket
    // followed by a quote, which would end a plain one.
    for (const char* effect : {"filter", "mask"})
        if (const auto name = field.find(effect))
            result += fmt::format(R"-( {}="url(#{})")-", effect, define(*name, look));
    if (const auto clip = field.find("clip"))
        result += fmt::format(R"-( clip-path="url(#{})")-", clipId(*clip, look));
    return result;
}

// A string names a clip path to copy; otherwise the clip is a box of x, y, width, height and an
// optional corner radius.
std::string Composer::clipId(const Field& clip, const Look& look) {
    if (clip.json().is_string())
        return define(clip, look);
    std::vector<double> box = clip.numbers(clip.json().size() == 5 ? 5 : 4);
    // Fills in a radius of 0 when only four numbers were given, which leaves the corners square.
    box.resize(5);
    std::string id = freshId();
    definitions_ +=
        fmt::format(R"(<clipPath id="{}"><rect x="{}" y="{}" width="{}" height="{}" rx="{}"/></clipPath>)",
                    id, box[0], box[1], box[2], box[3], box[4]);
    return id;
}

std::string Composer::part(const Field& field, const Look& look, bool isInline) {
    const std::string text = field.text();
    try {
        // Inline drawings are kept in `inlineDrawings_` because `defined_` remembers elements by
        // address, and these must outlive this call.
        const Element& element =
            isInline ? inlineDrawings_.emplace_back(recipe_.path(), "<svg>" + text + "</svg>").root()
                     : library_.resolve(text, recipe_);
        std::string style;
        for (const auto& [name, value] : look.style)
            style += attribute(name, value, recipe_, look.recolor);
        // A whole drawing gives only its contents, without the root tag, so the loop below starts
        // at the root itself to keep its inherited attributes. A single element prints its own
        // attributes and starts at its parent.
        const bool isWhole = !element.parent;
        std::string result = isWhole ? contents(element, look.recolor) : markup(element, look.recolor);
        result = fmt::format("<g{}>{}</g>", style, result);
        // Wraps from the inside out, so the nearest ancestor wins as it did in the drawing. The
        // look's style lies inside all of these and overrides them, but not what the element sets
        // itself.
        for (const Element* above = isWhole ? &element : element.parent; above; above = above->parent)
            result = fmt::format("<g{}>{}</g>", inherited(*above, look.recolor), result);
        return result;
    } catch (const Error& error) {
        field.fail(error.what());
    }
}

std::string Composer::markup(const Element& element, const Table& recolor, const std::string& id) {
    if (element.name.empty())
        return escaped(element.text);
    // Definitions are not copied wholesale; `define` fetches those that something refers to.
    if (element.name == "defs")
        return {};
    // The drawing's own ids are dropped, since a part used twice would repeat them. Only `define`
    // passes an id.
    std::string result = "<" + element.name + (id.empty() ? "" : fmt::format(R"( id="{}")", id));
    for (const auto& [name, value] : element.attributes)
        if (name != "id")
            result += attribute(name, value, *element.drawing, recolor);
    return fmt::format("{}>{}</{}>", result, contents(element, recolor), element.name);
}

std::string Composer::contents(const Element& element, const Table& recolor) {
    std::string result;
    for (const auto& child : element.children)
        result += markup(*child, recolor);
    return result;
}

std::string Composer::inherited(const Element& ancestor, const Table& recolor) {
    std::string result;
    for (const auto& [name, value] : ancestor.attributes)
        if (isInherited(name))
            result += attribute(name, value, *ancestor.drawing, recolor);
    return result;
}

std::string Composer::attribute(const std::string& name, const std::string& value, const Drawing& from,
                                const Table& recolor) {
    std::string result;
    if (name == "href") {
        result = "#" + define(value, from, recolor);
    } else if (name == "style") {
        std::istringstream declarations(value);
        // Splits at the first colon and then at the next semicolon, so a setting may contain
        // colons and the last one needs no semicolon. Each setting is recoloured as the attribute
        // of that name would be.
        for (std::string key, setting;
             std::getline(declarations, key, ':') && std::getline(declarations, setting, ';');)
            result +=
                fmt::format("{}:{};", trimmed(key), paint(trimmed(key), trimmed(setting), from, recolor));
    } else {
        result = paint(name, value, from, recolor);
    }
    return fmt::format(R"( {}="{}")", name, escaped(result));
}

// Looks up the swap by id for a reference and by colour otherwise: "url(#sky)" is sought as "sky",
// "#FFF" as "#fff". A colour is put in directly, but a gradient only for fill and stroke; a
// "stop-color" that is mapped to a gradient keeps its value.
std::string Composer::paint(const std::string& name, const std::string& value, const Drawing& from,
                            const Table& recolor) {
    const bool takesGradient = name == "fill" || name == "stroke";
    const bool isReference = value.starts_with("url(");
    const std::string target = withoutUrl(value);
    if (takesGradient || name.ends_with("color")) {
        const auto swap = recolor.find(isReference ? target.substr(target.find('#') + 1) : recolorKey(value));
        if (swap != recolor.end() && isColor(swap->second))
            return swap->second;
        // The swap was written in the recipe, so it is resolved from there, whereas a reference
        // that stays is resolved from the drawing it stands in.
        if (swap != recolor.end() && takesGradient)
            return fmt::format("url(#{})", define(withoutUrl(swap->second), recipe_, recolor));
    }
    return isReference ? fmt::format("url(#{})", define(target, from, recolor)) : value;
}

std::string Composer::define(const std::string& reference, const Drawing& from, const Table& recolor) {
    const Element& element = library_.resolve(reference, from);
    // The recolouring is part of the key, since one gradient in two recolourings needs two
    // definitions. Used again with the same one, it shares the id.
    const auto [entry, isNew] = defined_.try_emplace({&element, recolor});
    if (isNew) {
        // The id is stored before the markup is made, so an element that refers back to itself
        // finds it and the recursion ends.
        entry->second = freshId();
        const std::string definition = markup(element, recolor, entry->second);
        definitions_ += definition;
    }
    return entry->second;
}

std::string Composer::define(const Field& reference, const Look& look) {
    const std::string name = withoutUrl(reference.text());
    try {
        return define(name, recipe_, look.recolor);
    } catch (const Error& error) {
        reference.fail(error.what());
    }
}

} // namespace morvane::bake
