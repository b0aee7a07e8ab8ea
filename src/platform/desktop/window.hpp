#pragma once

#include <glm/vec2.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

struct SDL_Window;

namespace morvane {

// The game's window, and the OpenGL ES 3 context that draws into it, which is current for as long as the
// window lives. There is one at a time.
//
// A window that another program destroys is closed, with a quit event. The display itself may go too, and
// then the process cannot go on: the library that speaks to the display ends it where it stands.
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

    // Said when the connection to the display breaks while the game rests, in the place of the exit that
    // can no longer come; then the process ends. They must not need the display. Empty by default.
    void setLastWords(std::function<void()> lastWords) { lastWords_ = std::move(lastWords); }

    // Marks a stretch in which the game is between its moves: waiting for events, drawing or showing a frame.
    // The display that goes in the middle of a move ends the process with nothing said, since what the move
    // has half done must not be saved.
    class Rest {
    public:
        explicit Rest(Window& window) : window_(window) { window_.isResting_ = true; }
        Rest(const Rest&) = delete;
        Rest& operator=(const Rest&) = delete;
        ~Rest() { window_.isResting_ = false; }

    private:
        Window& window_;
    };

private:
    void open(const Options& options);
    void watchDisplay();
    void close();
    friend struct DisplayWatch;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::function<void()> lastWords_;
    bool isResting_ = false;
};

} // namespace morvane
