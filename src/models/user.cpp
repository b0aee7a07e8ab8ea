/*
 * Keeps the player's id and token in step between the server, the saved record and the platform's
 * credentials. `get` restores what is stored, then sends it to the server; a usable reply is taken
 * over, saved and announced by events. `storedToken_` mirrors what the credentials are known to
 * hold, which lets `save` skip a needless write.
 */
#include "models/user.hpp"

#include "config/config.hpp"
#include "libraries/model_helper.hpp"
#include "libraries/network/network.hpp"
#include "libraries/network/reply.hpp"
#include "platform/core/report.hpp"
#include "platform/services/credentials.hpp"
#include "platform/services/device.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

std::optional<std::string> unlessEmpty(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

} // namespace

void User::get() {
    restore();
    const bool isKnown = !uid_.empty();
    // A token goes out only along with an id, since without one the request is a registration.
    const Network::Fields fields{{"token", isKnown ? unlessEmpty(token_) : std::nullopt},
                                 {"uid", unlessEmpty(uid_)},
                                 {"app_ver", std::to_string(AppVer)},
                                 {"platform", config_.platformName},
                                 {"model", device_.model},
                                 {"platform_ver", device_.osVersion},
                                 {"deviceId", unlessEmpty(config_.DeviceId)}};
    const std::string url = config_.UrlBase() + (isKnown ? "user/init.php" : "user/register.php");
    // An id goes back with every digit that it came with.
    request_ = network_.request(
        url, fields,
        [this](const Network::Reply& reply) {
            if (reply && fieldOf(*reply, "data").is_object())
                receive(*reply);
        },
        &decodeJsonKeepingNumbers);
}

void User::save() {
    // After a failed store the two still differ, so the next save tries again.
    if (token_ != storedToken_) {
        if (credentials_.storeToken(token_))
            storedToken_ = token_;
        else
            report("the user's token could not be stored");
    }
    // An old file stays for as long as it is the only place that has the token.
    if (isTokenInFile_ && storedToken_.empty())
        return;
    // The record carries no token, which is why the return above must come before it is written.
    Json record{{"FILE_NAME", FILE_NAME}};
    // An id that came as a JSON number is written back as one, and one that came as text stays
    // text.
    if (!uid_.empty())
        record["uid"] = isUidNumber_ ? decodeJson(uid_) : Json(uid_);
    modelHelper_.save(record, FILE_NAME);
}

void User::restore() {
    const auto record = modelHelper_.load(FILE_NAME, [](const Json& json) { return json; });
    take(record.value_or(Json()));
    // Earlier versions kept it there.
    isTokenInFile_ = !token_.empty();
    if (isTokenInFile_)
        save();
    // Without a server nothing needs the token, so the player is not asked to unlock it.
    else if (!uid_.empty() && !config_.server.empty())
        token_ = storedToken_ = credentials_.loadToken().value_or("");
}

// An empty value counts as absent, so it cannot wipe an id or token that is already known.
void User::take(const Json& record) {
    if (const auto uid = scalarOf(record, "uid"); uid && !uid->empty()) {
        uid_ = *uid;
        isUidNumber_ = fieldOf(record, "uid").is_number();
    }
    if (const auto token = scalarOf(record, "token"); token && !token->empty())
        token_ = *token;
}

void User::receive(const Json& reply) {
    const Json& data = fieldOf(reply, "data");
    take(data);
    // Saving comes before the events, so listeners run after the new identity has been handed to
    // storage.
    save();
    dispatchEvent(
        UserInitListener{textOf(data, "shareText").value_or(""), textOf(data, "shareUrl").value_or("")});
    if (const auto url = textOf(reply, "remote_popup"))
        dispatchEvent(RemotePopupNamed{*url});
}

} // namespace morvane
