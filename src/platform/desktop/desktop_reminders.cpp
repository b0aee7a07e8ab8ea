/*
 * Holds reminders in memory, ordered by due time, and passes each text on once the clock has
 * reached it. Separately, a notifier turns texts into desktop notifications on its own thread.
 * Nothing here runs by a timer: a due reminder waits until showDue is called.
 */
#include "platform/desktop/desktop_reminders.hpp"

#include "platform/core/report.hpp"

#include <libnotify/notify.h>

namespace morvane {

void DesktopReminders::schedule(const std::string& text, std::int64_t seconds) {
    UnixTime due = 0;
    // A due time too large for the clock's type drops the reminder instead of wrapping into the
    // past.
    if (!__builtin_add_overflow(clock_.now(), seconds, &due))
        pending_.emplace(due, text);
}

void DesktopReminders::showDue() {
    // Each entry leaves the map before its text is shown, so the callback may schedule or cancel
    // without disturbing this loop.
    while (!pending_.empty() && pending_.begin()->first <= clock_.now())
        show_(pending_.extract(pending_.begin()).mapped());
}

namespace {

// What an ending game gives the service to take the notifications that it was handed.
constexpr std::chrono::milliseconds EndPatience{250};

// Each call waits at most the bus's own timeout.
void showNotification(const std::string& title, const std::string& text, const std::string& iconPath) {
    notify_init(title.c_str());
    NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), iconPath.c_str());
    if (GError* error = nullptr; !notify_notification_show(notification, &error) && error) {
        report(std::string("cannot show a reminder: ") + error->message);
        g_error_free(error);
    }
    g_object_unref(notification);
    notify_uninit();
}

} // namespace

DesktopNotifier::DesktopNotifier(std::string title, std::string iconPath)
    : title_(std::move(title)), iconPath_(std::move(iconPath)),
      thread_({.patience = EndPatience, .finishesWaiting = true}) {}

void DesktopNotifier::show(const std::string& text) {
    // The job takes copies, so the other thread never reads this object's members.
    thread_.post([title = title_, text, iconPath = iconPath_] { showNotification(title, text, iconPath); });
}

} // namespace morvane
