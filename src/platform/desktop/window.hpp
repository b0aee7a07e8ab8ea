#pragma once

#include <glm/vec2.hpp>

#include <filesystem>
#include <string>

struct SDL_Window;

namespace morvane {

// The game's window, and the OpenGL ES 3 context that draws into it, which is current for as long as the
// window lives. There is one at a time.
class Window {
public:
    struct Options {
        std::string title;
        glm::ivec2 contentSize;
        std::filesystem::path icon;
        // An offscreen window needs no display, and has exactly the content's size.
        bool isOffscreen = false;
    };

    // Throws when there is no display, or no OpenGL ES 3.
    explicit Window(const Options& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { close(); }

    // In the units of mouse events, which on a dense screen are larger than pixels.
    glm::ivec2 size() const;
    glm::ivec2 pixelSize() const;
    bool isMinimised() const;
    void present();

private:
    void open(const Options& options);
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace morvane
