#include "platform/desktop/window.hpp"

#include "platform/core/report.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>
#include <glm/common.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace morvane {

namespace {

// The share of the desktop's height that the window starts with; the rest is for its frame.
constexpr float DesktopShare = 0.9F;
constexpr int SmallestDivisor = 4;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + " (" + SDL_GetError() + ")");
}

extern "C" void terminateOnHangUp(int /*signal*/) {
    std::raise(SIGTERM);
}

// Closing the terminal that started the game hangs it up, which would end it on the spot. It ends as SIGTERM
// ends it instead, with a save; unless it was started so as to ignore hang-ups.
void endHangUpsAsTerminations() {
    struct sigaction current {};
    if (::sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
        std::signal(SIGHUP, terminateOnHangUp);
}

void startVideo(bool isOffscreen) {
    if (isOffscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        throw std::runtime_error("there is no display to open a window on (DISPLAY is not set)");
    else // left to itself, the library falls back on a driver that shows nothing
        SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");

    // The library turns SIGINT and SIGTERM into a quit event, but only if they are not being ignored, as
    // SIGINT is in a script's background job. Nobody reads the events of an offscreen window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, isOffscreen ? "1" : "0");
    if (!isOffscreen)
        std::signal(SIGINT, SIG_DFL);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        fail("there is no display to open a window on");
    if (!isOffscreen)
        endHangUpsAsTerminations();
}

glm::ivec2 fitToDesktop(glm::ivec2 content) {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0)
        return content;
    const glm::vec2 room = glm::vec2(desktop.w, desktop.h) * DesktopShare / glm::vec2(content);
    const float scale = std::min(room.x, room.y);
    // Pictures are at their sharpest unscaled, which is worth a somewhat smaller window.
    constexpr float WorthScaling = 1.25F;
    return scale >= 1 && scale < WorthScaling ? content : glm::ivec2(glm::vec2(content) * scale + 0.5F);
}

// The window that the display's faults concern, and the handlers that were there before.
struct Watched {
    Window* window = nullptr;
    Display* display = nullptr;
    ::Window id = 0;
    XErrorHandler previousErrorHandler = nullptr;
    XIOErrorHandler previousIoErrorHandler = nullptr;
    bool isClosing = false;
};

} // namespace

// Xlib hands its handlers nothing of ours, so they find the window here: there is one at a time. Both run on
// the game's thread, inside whichever call of the library met the fault, and must not call it again.
struct DisplayWatch {
    static void start(Window& window, Display* display, ::Window id) {
        watched = {.window = &window, .display = display, .id = id};
        watched.previousErrorHandler = XSetErrorHandler(onError);
        watched.previousIoErrorHandler = XSetIOErrorHandler(onIoError);
    }

    // Once the window is destroyed: the faults of one destroyed from outside still come in until then.
    static void stop(const Window& window) {
        if (watched.window != &window)
            return;
        XSync(watched.display, False);
        XSetErrorHandler(watched.previousErrorHandler);
        XSetIOErrorHandler(watched.previousIoErrorHandler);
        watched = {};
    }

private:
    // Whatever is asked of a window that another program destroyed fails so, which would end the process. It
    // is a close instead: the first of these faults asks for one, and the rest are of no more consequence.
    static int onError(Display* display, XErrorEvent* error) {
        const bool isOfTheWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
        if (!watched.window || !isOfTheWindow || error->resourceid != watched.id)
            return watched.previousErrorHandler(display, error);
        if (!std::exchange(watched.isClosing, true)) {
            SDL_Event quit{.type = SDL_QUIT};
            SDL_PushEvent(&quit);
        }
        return 0;
    }

    // The library ends the process when this returns, and the display can no longer be used. What needs none,
    // such as the save that an exit makes, can still be done, provided the game rests. The process then ends
    // at once: what the game's threads are doing is of no more consequence, and they must not race the
    // process's exit handlers.
    static int onIoError(Display* display) {
        const Window* window = watched.window;
        if (!window || !window->isResting_ || !window->lastWords_)
            return watched.previousIoErrorHandler(display);
        report("the connection to the display broke: the game is saved, and ends");
        window->lastWords_();
        std::_Exit(EXIT_FAILURE);
    }

    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the handlers can reach nothing else
    static inline Watched watched;
};

Window::Window(const Options& options) {
    try {
        open(options);
    } catch (...) {
        close();
        throw;
    }
}

void Window::open(const Options& options) {
    startVideo(options.isOffscreen);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    const glm::ivec2 size = options.isOffscreen ? options.contentSize : fitToDesktop(options.contentSize);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_)
        fail("cannot draw: OpenGL ES 3 is not available");
    if (options.isOffscreen)
        return;

    watchDisplay();
    SDL_GL_SetSwapInterval(1);
    glm::ivec2 smallest = options.contentSize / SmallestDivisor;
    // On a screen smaller than that, a window the library holds larger would hang off its edge.
    if (SDL_Rect screen; SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &screen) == 0)
        smallest = glm::max(glm::min(smallest, glm::ivec2(screen.w, screen.h)), glm::ivec2(1));
    SDL_SetWindowMinimumSize(window_, smallest.x, smallest.y);
    if (SDL_Surface* icon = IMG_Load(options.icon.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

void Window::close() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
    DisplayWatch::stop(*this);
    SDL_Quit();
}

// Only a window of X has a display whose connection can break.
void Window::watchDisplay() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
        DisplayWatch::start(*this, info.info.x11.display, info.info.x11.window);
}

glm::ivec2 Window::size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::pixelSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

bool Window::isMinimised() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
}

} // namespace morvane
