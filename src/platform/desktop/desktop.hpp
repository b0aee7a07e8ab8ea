#pragma once

#include "platform/desktop/desktop_device.hpp"
#include "platform/desktop/gl_canvas.hpp"
#include "platform/desktop/gl_graphics.hpp"
#include "platform/desktop/single_instance.hpp"
#include "platform/desktop/window.hpp"

#include "platform/core/files.hpp"

namespace morvane {

class Application;

// What the whole process must settle before any thread starts, since each thread inherits it and the
// environment may not change under a thread that reads it: SIGPIPE is ignored, as every write to a pipe or
// socket handles its own failure and the signal would end the game without its save; and the sound library
// says nothing of a device it cannot open, since one is looked for every few seconds.
void prepareProcess();

// What both the game and the playtest driver stand on: a data folder that is theirs alone, and a window to
// draw in. Constructing it throws, with a message of one line, if either cannot be had.
class Desktop {
public:
    struct Options {
        std::filesystem::path dataDir;
        // For the game that already runs on the data folder, if one does.
        std::string url;
        std::string title;
        Size content;
        std::string icon; // a resource
        bool isOffscreen = false;
        // Whether a frame waits for the pictures asked for before it is drawn, as a driver's must.
        bool awaitsPictures = false;
    };

    explicit Desktop(const Options& options);

    // Into the window, without presenting it.
    void draw(const Application& application);
    // Those that later starts have handed over.
    void deliverUrls(Application& application);

    const Size content;
    Files files;
    SingleInstance instance;
    Window window;
    GlGraphics graphics;
    GlCanvas canvas;
    DesktopDevice device;

private:
    Desktop(const Options& options, const Folders& folders);
};

} // namespace morvane
