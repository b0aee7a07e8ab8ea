/*
 * Checks each placement before handing it to the network's own load or play, and turns every event
 * of the kit into an ad event. Events carry the placement of the last accepted show, which is
 * empty until there is one.
 */
#include "libraries/ads/video_adapter.hpp"

#include "config/config.hpp"
#include "libraries/display/loading_modal.hpp"
#include "libraries/print.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

void VideoAdapter::init(const AdConfiguration::Ids& ids) {
    events_ = sdk_.start(optionsFor(ids), [this](const VideoSdk::Event& event) { receive(event); });
}

void VideoAdapter::prepare(const std::string& placement) {
    if (accepts(placement))
        load(placement);
}

void VideoAdapter::show(const std::string& placement, const AdOptions& /*options*/) {
    if (!accepts(placement))
        return;
    // Set before play(), which may call reportUnplayed() at once and so needs the new name.
    placement_ = placement;
    play(placement);
}

void VideoAdapter::reportUnplayed(bool canSimulate) {
    const bool isPaid = canSimulate && services_.config.isSimulator && checkRewardVideo(placement_);
    dispatchEvent({isPaid ? AdEvent::Kind::Reward : AdEvent::Kind::RewardFailed, key, placement_});
}

// Only hides the modal and names the outcome; receive() sends the event.
AdEvent::Kind VideoAdapter::failed() {
    services_.loadingModal.hideModal();
    return AdEvent::Kind::RewardFailed;
}

bool VideoAdapter::accepts(const std::string& placement) const {
    if (!serves(placement))
        services_.print.fields({"ERROR : 存在しないads_typeです", key, placement});
    return serves(placement);
}

void VideoAdapter::receive(const VideoSdk::Event& event) {
    if (event.isError) {
        const Json record{
            {"phase", event.phase}, {"type", event.type}, {"response", event.response}, {"isError", true}};
        dispatchEvent({AdEvent::Kind::Error, key, placement_, encodeJson(record)});
    }
    // An error thus sends two events: the Error record above, then whatever interpret() makes of
    // it.
    dispatchEvent({interpret(event), key, placement_, wordFor(event)});
}

} // namespace morvane
