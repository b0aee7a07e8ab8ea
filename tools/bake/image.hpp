#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace morvane::bake {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    Size size;
};

using Painter = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

/// A bitmap of premultiplied pixels, transparent when new.
class Image {
public:
    explicit Image(Size size = {1, 1});

    Size size() const;
    std::span<const std::uint32_t> row(int y) const;
    Painter painter();
    cairo_surface_t* surface() const { return surface_.get(); }

    void paste(const Image& other, int x, int y);
    Image cropped(const Rect& area) const;
    /// Averages each square of `factor` by `factor` pixels.
    Image reduced(int factor) const;
    /// The smallest rectangle around everything visible; one pixel when nothing is.
    Rect visibleArea() const;

    std::string toPng() const;
    std::string toJpeg(int quality) const;

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

} // namespace morvane::bake
