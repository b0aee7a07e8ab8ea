// Usage: destroy_window WINDOW_ID. Destroys another program's window on the display of DISPLAY.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    Display* display = argc == 2 ? XOpenDisplay(nullptr) : nullptr;
    if (!display) {
        std::fputs("usage: destroy_window WINDOW_ID, with DISPLAY set\n", stderr);
        return EXIT_FAILURE;
    }
    XDestroyWindow(display, std::stoul(argv[1]));
    XSync(display, False);
    XCloseDisplay(display);
    return EXIT_SUCCESS;
}
