/*
 * Translates a Lettering into the text style of the display library and builds labels from it. The
 * face selects a font and the fill an image; the other fields pass unchanged.
 */
#include "views/ui/label.hpp"

#include "config/config.hpp"

namespace morvane {

namespace {

std::string gradationOf(Fill fill) {
    // The order is that of Fill, with an empty entry holding Plain's place: Yellow2 has the value
    // 2 and gives gradient/yellow2.jpg.
    constexpr std::array Names{"", "yellow1", "yellow2", "silver1", "silver2", "silver3"};
    return fill == Fill::Plain ? ""
                               : ImagesDir + "gradient/" + Names[static_cast<std::size_t>(fill)] + ".jpg";
}

} // namespace

TextStyle styleOf(const Lettering& lettering) {
    return {.font = lettering.face == Face::Brush ? FUDEMOJI : DefaultFont,
            .fontSize = lettering.size,
            .width = lettering.width,
            .maxWidth = lettering.maxWidth,
            .align = lettering.align,
            .color = lettering.color,
            .gradation = gradationOf(lettering.fill),
            .emboss = Emboss()};
}

Text& newLabel(Group& parent, std::string text, const Lettering& lettering) {
    return newBlackEmbossedText(parent, std::move(text), styleOf(lettering));
}

} // namespace morvane
