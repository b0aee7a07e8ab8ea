/*
 * Registers the game with its server and starts the push service. `init` sends the saved id, if
 * there is one; the reply, once it holds an id, updates the push tags and replaces the saved file.
 * Opened messages are shown as alerts. The handles of these steps are collected in `jobs_`.
 */
#include "libraries/notification/notification.hpp"

#include "config/config.hpp"
#include "libraries/loadsave.hpp"
#include "libraries/model_helper.hpp"
#include "libraries/network/network.hpp"
#include "libraries/network/reply.hpp"
#include "libraries/print.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/services/device.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

void Notification::init() {
    // Any JSON will do, since only its id is looked for; a file that is not is kept aside.
    Json saved;
    ModelHelper(services_.loadsave).readSaved(FILE_NAME, [&saved](const Json& json) { saved = json; });
    const Network::Fields fields{{"platform", services_.config.platformName},
                                 {"language", services_.device.language},
                                 {"app_ver", std::to_string(app_ver)},
                                 {"id", scalarOf(saved, "id")}};
    jobs_ += services_.network.request(services_.config.UrlBase() + "notification/init.php", fields,
                                       [this](const Network::Reply& reply) {
                                           if (reply)
                                               receive(reply);
                                       });
    startPushService();
}

void Notification::startPushService() {
    const std::string& key = services_.config.keys.one_signal_application_key;
    const std::string& sender = services_.config.keys.google_product_number;
    // With neither key set, the game runs without push; with just one of them, the setup counts as
    // an error and throws.
    if (key.empty() && sender.empty())
        return;
    if (key.empty())
        throw std::runtime_error("ERROR : one_signal_application_keyが設定されていません");
    if (sender.empty())
        throw std::runtime_error("ERROR : google_product_numberが設定されていません");

    PushService& push = services_.push;
    jobs_ += push.onIdAvailable([this](const std::string& id) {
        services_.print.fields({"push player id:", id});
    });
    jobs_ += push.start(key, sender, [this](const PushService::Message& message) { showOpened(message); });
    // Set last, so a start that threw leaves it false and `receive` won't touch the tags.
    is_initialized_ = true;
}

// The reply is saved as it came, and may be as large as the client allows, so its text is made by the writer.
void Notification::receive(const Network::Reply& reply) {
    // A reply without a usable id changes neither the tags nor the saved file, so the earlier id
    // survives.
    if (!scalarOf(*reply, "id"))
        return;
    if (const Json& tags = fieldOf(*reply, "tags"); tags.is_object() && is_initialized_)
        retag(tags);
    // The lambda shares the reply, which keeps it alive until its text has been made.
    services_.loadsave.saveTogether(
        Loadsave::Records{{std::string(FILE_NAME),
                           std::make_shared<const DeferredText>([reply] { return encodeJson(*reply); })}});
}

void Notification::retag(const Json& tags) {
    PushService::Tags wanted;
    for (const auto& tag : tags.items()) {
        // `scalarOf` takes numbers and texts but not booleans, so these are encoded here: true
        // becomes "true". Tags holding null, a list or an object are dropped.
        if (tag.value().is_boolean())
            wanted[tag.key()] = encodeJson(tag.value());
        else if (const auto value = scalarOf(tags, tag.key()))
            wanted[tag.key()] = *value;
    }
    // The current names are fetched first so that tags the server no longer lists go away.
    // Deleting comes before sending, because a name in both sets would otherwise be removed again.
    jobs_ += services_.push.getTags([this, wanted](const PushService::Tags& current) {
        std::vector<std::string> names;
        for (const auto& [name, value] : current)
            names.push_back(name);
        services_.push.deleteTags(names);
        services_.push.sendTags(wanted);
    });
}

// The first matching case wins, so data with both keys shows the discount. Data with neither key
// shows no alert.
void Notification::showOpened(const PushService::Message& message) const {
    const auto& data = message.additionalData;
    if (!data)
        services_.alerts.show({"OneSignal Message", message.text});
    else if (data->contains("discount"))
        services_.alerts.show({"Discount!", message.text});
    else if (data->contains("actionSelected"))
        services_.alerts.show({"Button Pressed!", "ButtonID:" + data->at("actionSelected")});
}

} // namespace morvane
