/*
 * Answers the game's questions about the desktop from SDL, uname and the files under /etc and
 * /proc. Nothing is cached: each call to facts or memoryInUse asks the system anew.
 */
#include "platform/desktop/desktop_device.hpp"

#include "platform/core/digest.hpp"
#include "platform/desktop/window.hpp"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

namespace morvane {

namespace {

constexpr std::size_t IdLength = 32;

std::string localeLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // SDL may give no list at all, and the name must be copied before the list that holds it is
    // freed.
    const std::string language = locales && locales->language ? locales->language : "";
    SDL_free(locales);
    const bool isUnset = language.empty() || language == "C" || language == "POSIX";
    return isUnset ? "en" : language;
}

// The machine's own id is confidential, so only a digest of it, salted for this game, leaves the machine.
std::string deviceId(const utsname& system) {
    std::string machine;
    // Where no id can be read, the host name stands in, so renaming such a machine changes its id.
    if (!(std::ifstream("/etc/machine-id") >> machine))
        machine = system.nodename;
    return sha256("morvane:" + machine).substr(0, IdLength);
}

} // namespace

DeviceFacts DesktopDevice::facts() const {
    utsname system{};
    ::uname(&system);
    return {.platformName = system.sysname,
            .id = deviceId(system),
            .language = localeLanguage(),
            .model = system.machine,
            .osVersion = system.release,
            .pixelHeight = window_.pixelSize().y};
}

std::size_t DesktopDevice::memoryInUse() const {
    std::size_t mappedPages = 0;
    std::size_t residentPages = 0;
    // The second number counts resident pages: 25600 pages of 4096 bytes make 100 MiB. Both counts
    // stay 0 if the file cannot be read.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return residentPages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void DesktopDevice::setIdleTimer(bool isOn) {
    if (isOn)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

} // namespace morvane
