/*
 * Settles process-wide state, builds the folders, window and drawing members in turn, and passes
 * frames and handed-over URLs between them and the application.
 */
#include "platform/desktop/desktop.hpp"

#include "platform/desktop/desktop_folders.hpp"
#include "platform/services/application.hpp"

#include <csignal>
#include <cstdlib>

namespace morvane {

void prepareProcess() {
    std::signal(SIGPIPE, SIG_IGN);
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
}

Desktop::Desktop(const Options& options) : Desktop(options, prepareFolders(options.dataDir)) {}

// Members are built in the order the class declares them, so `content` and `files` must stay ahead
// of the window, which reads both.
Desktop::Desktop(const Options& options, const Folders& folders)
    : content(options.content), files(folders), instance(folders.documents, options.url),
      window({.title = options.title,
              .contentSize = {content.width, content.height},
              .icon = files.pathOf(options.icon, Folder::Resource),
              .isOffscreen = options.isOffscreen}),
      graphics({.awaitsPictures = options.awaitsPictures}), canvas(content), device(window) {
    // Reached only once every member stands; a constructor that throws skips it.
    files.holdDocuments();
}

void Desktop::draw(const Application& application) {
    graphics.prepareFrame();
    canvas.drawFrame(window.pixelSize(), [&](Canvas& target) { application.draw(target); });
}

void Desktop::deliverUrls(Application& application) {
    for (std::string& url : instance.takeUrls())
        application.handle({LifecycleEvent::Type::OpenUrl, std::move(url)});
}

} // namespace morvane
