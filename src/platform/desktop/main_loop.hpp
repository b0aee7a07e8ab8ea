#pragma once

namespace morvane {

class Application;
class Desktop;
class DesktopReminders;

// Runs the application from its start event to its exit event, at 60 frames a second. Minimising the window
// suspends it; closing the window, SIGINT, SIGTERM and SIGHUP end it, and so does losing the display.
void runMainLoop(Desktop& desktop, DesktopReminders& reminders, Application& application);

} // namespace morvane
