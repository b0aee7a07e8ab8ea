/*
 * Wraps composed SVG markup in a document, draws it enlarged by the oversampling factor, shrinks
 * it back and, if asked, cuts off the invisible margin, while the digest covers the inputs of that
 * path without drawing anything.
 */
#include "source.hpp"

#include "error.hpp"
#include "files.hpp"

#include <librsvg/rsvg.h>

namespace morvane::bake {
namespace {

Image rasterize(const Source& source) {
    const Size size{source.size.width * source.oversample, source.size.height * source.oversample};
    // The view is stretched to the size without keeping its proportions. At 40 by 50 and an
    // oversample of 2, the document is 80 by 100.
    const std::string svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" )"
                                        R"(viewBox="{}" preserveAspectRatio="none">{}</svg>)",
                                        size.width, size.height, fmt::join(source.view, " "), source.markup);
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
        g_object_unref);
    Image image(size);
    const RsvgRectangle viewport{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    if (handle && rsvg_handle_render_document(handle.get(), image.painter().get(), &viewport, &error))
        return image;
    // Loading or drawing may have failed, and the error can still be null, hence the fallback
    // text.
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw Error("{}: {}", source.name, error ? error->message : "cannot be rendered");
}

} // namespace

// The name is left out, so renaming a source keeps its digest.
std::string Source::digest() const {
    return digestOf(fmt::format("{} {} {} {} {} {}", fmt::join(view, " "), size.width, size.height,
                                oversample, trim, markup));
}

Sprite Source::render() const {
    Image image = rasterize(*this);
    if (oversample > 1)
        image = image.reduced(oversample);
    // Trimming follows the reduction, so the area is in pixels of the final size.
    if (!trim)
        return {std::move(image), {0, 0, size}};
    const Rect area = image.visibleArea();
    return {image.cropped(area), area};
}

} // namespace morvane::bake
