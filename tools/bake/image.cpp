/*
 * Wraps a cairo ARGB32 surface as a bitmap that can be painted on, cut, shrunk, measured and
 * encoded. Each pixel is one 32-bit word with alpha in the top byte and colour already multiplied
 * by it. Drawing goes through a cairo context made by painter(), while measuring and JPEG encoding
 * read the words straight from the surface through row().
 */
#include "image.hpp"

#include "error.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace morvane::bake {

Image::Image(Size size)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height),
               cairo_surface_destroy) {
    // Cairo hands back an error surface rather than null when it cannot make one, so the status
    // has to be asked.
    if (cairo_surface_status(surface()) != CAIRO_STATUS_SUCCESS)
        throw Error("cannot make a picture of {} by {} pixels", size.width, size.height);
}

Size Image::size() const {
    return {cairo_image_surface_get_width(surface()), cairo_image_surface_get_height(surface())};
}

std::span<const std::uint32_t> Image::row(int y) const {
    // The stride counts bytes, so it is applied before the cast to 32-bit pixels. The span points
    // into the surface and must not outlive the image.
    const auto* start =
        cairo_image_surface_get_data(surface()) + y * cairo_image_surface_get_stride(surface());
    return {reinterpret_cast<const std::uint32_t*>(start), static_cast<std::size_t>(size().width)};
}

// NOLINTNEXTLINE(readability-make-member-function-const): what it paints changes the image
Painter Image::painter() {
    return {cairo_create(surface()), cairo_destroy};
}

// Cairo's default operator blends the other image over what is already here; whatever falls
// outside is clipped, so x and y may be negative.
void Image::paste(const Image& other, int x, int y) {
    const Painter brush = painter();
    cairo_set_source_surface(brush.get(), other.surface(), x, y);
    cairo_paint(brush.get());
}

Image Image::cropped(const Rect& area) const {
    Image result(area.size);
    // Shifting by the negated corner brings that corner to 0, 0: an area at 10, 4 is pasted at
    // -10, -4.
    result.paste(*this, -area.x, -area.y);
    return result;
}

Image Image::reduced(int factor) const {
    // The division drops a remainder: 101 pixels reduced by 2 give 50.
    Image result({size().width / factor, size().height / factor});
    const Painter brush = result.painter();
    cairo_scale(brush.get(), 1.0 / factor, 1.0 / factor);
    cairo_set_source_surface(brush.get(), surface(), 0, 0);
    // Without padding, samples beyond the edge would count as transparent and fade the border.
    cairo_pattern_set_extend(cairo_get_source(brush.get()), CAIRO_EXTEND_PAD);
    cairo_paint(brush.get());
    return result;
}

Rect Image::visibleArea() const {
    const auto [width, height] = size();
    // The bounds start inside out, so the first visible pixel sets all four, and right stays -1 if
    // there is none.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto pixels = row(y);
        for (int x = 0; x < width; ++x) {
            if (pixels[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    // Both edges are inclusive, hence the added one: columns 3 to 7 are 5 wide.
    return right < 0 ? Rect{0, 0, {1, 1}} : Rect{left, top, {right - left + 1, bottom - top + 1}};
}

std::string Image::toPng() const {
    std::string bytes;
    // Cairo delivers the PNG in pieces; the lambda captures nothing so that it can serve as a C
    // callback.
    const auto append = [](void* target, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(target)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface(), append, &bytes) != CAIRO_STATUS_SUCCESS)
        throw Error("cannot encode a PNG");
    return bytes;
}

// Alpha is dropped. As colours are premultiplied, translucent pixels come out as if laid over
// black.
std::string Image::toJpeg(int quality) const {
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&encoder, &buffer, &length);
    encoder.image_width = size().width;
    encoder.image_height = size().height;
    encoder.input_components = 3;
    encoder.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so they come after it, and they would
    // overwrite a quality set earlier.
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, quality, TRUE);
    encoder.optimize_coding = TRUE;

    jpeg_start_compress(&encoder, TRUE);
    std::vector<JSAMPLE> samples;
    for (int y = 0; y < size().height; ++y) {
        samples.clear();
        for (const std::uint32_t pixel : row(y))
            for (const int shift : {16, 8, 0})
                samples.push_back(static_cast<JSAMPLE>(pixel >> shift));
        JSAMPROW line = samples.data();
        jpeg_write_scanlines(&encoder, &line, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);

    // Libjpeg allocated this buffer and leaves it to the caller even after the encoder is
    // destroyed. It is freed once the returned string has copied it.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, std::free);
    return {reinterpret_cast<const char*>(buffer), length};
}

} // namespace morvane::bake
