/*
 * Keeps alerts in a queue whose front is the one on screen. A new alert is presented at once only
 * if it is alone; otherwise answer() presents it when those before it have gone.
 */
#include "platform/display/widgets/alerts.hpp"

#include "platform/display/display.hpp"
#include "platform/display/widgets/alert_dialog.hpp"

namespace morvane {

void Alerts::show(Alert alert) {
    // Queued directly, as there is no listener and so no handle to keep.
    enqueue(std::move(alert), [](std::size_t) {});
}

Handle Alerts::show(Alert alert, Listener onAnswer) {
    return Handle(enqueue(std::move(alert), std::move(onAnswer)));
}

std::shared_ptr<Job> Alerts::enqueue(Alert alert, Listener onAnswer) {
    const auto request = queue_.emplace_back(std::make_shared<Request>());
    request->alert = std::move(alert);
    request->onAnswer = std::move(onAnswer);
    // With no button there would be no way out.
    if (request->alert.buttons.empty())
        request->alert.buttons = Alert().buttons;
    if (queue_.size() == 1)
        present();
    return request;
}

void Alerts::present() {
    dialog_ =
        display_.alerts().add<AlertDialog>(*current(), font_, [this](std::size_t button) { answer(button); });
}

void Alerts::answer(std::size_t button) {
    // Held here because the queue lets go of it. The queue and the dialog are settled before the
    // listener runs, so it may show another alert.
    const auto request = queue_.front();
    queue_.pop_front();
    dialog_.remove();
    if (!queue_.empty())
        present();
    if (request->isActive())
        request->onAnswer(button);
}

} // namespace morvane
