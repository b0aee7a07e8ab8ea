#pragma once

#include "platform/display/group.hpp"

#include <deque>

namespace morvane {

struct Alert {
    std::string title;
    std::string message;
    // Enter presses the first and Escape the last.
    std::vector<std::string> buttons{"OK"};
};

// Messages and questions, shown one at a time above everything else, in the order they were asked for. The
// game runs on beneath an alert, but gets no input.
class Alerts {
public:
    // Buttons count from 0.
    using Listener = std::function<void(std::size_t button)>;

    Alerts(Display& display, std::string font) : display_(display), font_(std::move(font)) {}
    Alerts(const Alerts&) = delete;
    Alerts& operator=(const Alerts&) = delete;
    ~Alerts() { dialog_.remove(); }

    void show(Alert alert);
    // The listener is called once the alert has gone. Dropping the handle leaves the alert up, unheard.
    Handle show(Alert alert, Listener onAnswer);

    // The one on screen, if any.
    const Alert* current() const { return queue_.empty() ? nullptr : &queue_.front()->alert; }

private:
    struct Request : Job {
        Alert alert;
        Listener onAnswer;
    };

    std::shared_ptr<Job> enqueue(Alert alert, Listener onAnswer);
    void present();
    void answer(std::size_t button);

    Display& display_;
    std::string font_;
    std::deque<std::shared_ptr<Request>> queue_;
    Ref<Group> dialog_;
};

} // namespace morvane
