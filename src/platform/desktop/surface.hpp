/*
 * Gives each SDL surface a single owner that frees it through SDL_FreeSurface.
 */
#pragma once

#include <SDL_surface.h>

#include <memory>

namespace morvane {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace morvane
