/*
 * Helpers through which a view reaches the translations, random numbers, audio and alerts of its
 * context and display. `play` loads through `sound`, and `inform` gives the alert to `keep`, which
 * ties it to the view's life.
 */
#include "views/view.hpp"

#include "models/translation.hpp"
#include "platform/core/random.hpp"
#include "platform/display/widgets/alerts.hpp"

namespace morvane {

std::string View::tr(std::string_view key) const {
    return context.translation.get(key);
}

float View::randomBetween(int low, int high) const {
    return static_cast<float>(random().between(low, high));
}

Sound View::sound(const std::string& name) const {
    return context.audio.load(AudiosDir + name);
}

Channel View::play(const std::string& name, const PlayOptions& options) const {
    return context.audio.play(sound(name), options);
}

void View::inform(std::string_view title, std::string message, Callback onDismiss) {
    keep(context.alerts.show({tr(title), std::move(message), {tr("閉じる")}},
                             [onDismiss = std::move(onDismiss)](std::size_t) {
                                 // `onDismiss` is empty by default, so it is tested before the
                                 // call. The index of the button is ignored, as there is just one.
                                 if (onDismiss)
                                     onDismiss();
                             }));
}

Image& newImage(Group& parent, const std::string& name) {
    return parent.add<Image>(ImagesDir + name);
}

} // namespace morvane
