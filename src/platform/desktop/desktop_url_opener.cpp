#include "platform/desktop/desktop_url_opener.hpp"

#include "platform/core/report.hpp"

#include <gio/gio.h>

#include <array>

namespace morvane {

bool DesktopUrlOpener::hasAppFor(const std::string& scheme) const {
    // xdg-open finds a browser even where none is registered.
    if (scheme == "http" || scheme == "https")
        return true;
    GAppInfo* app = g_app_info_get_default_for_uri_scheme(scheme.c_str());
    if (!app)
        return false;
    g_object_unref(app);
    return true;
}

bool DesktopUrlOpener::launch(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    std::array<char*, 3> arguments{program.data(), argument.data(), nullptr};
    GError* error = nullptr;
    // Whatever the handler prints is its own, and must not fill the game's output.
    constexpr auto Flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                                    G_SPAWN_STDERR_TO_DEV_NULL);
    if (g_spawn_async(nullptr, arguments.data(), nullptr, Flags, nullptr, nullptr, nullptr, &error))
        return true;
    report(std::string("cannot open a link: ") + error->message);
    g_error_free(error);
    return false;
}

} // namespace morvane
