#pragma once

#include "libraries/ads/ad_display.hpp"
#include "libraries/ads/popup_pictures.hpp"
#include "libraries/event_dispatcher.hpp"
#include "platform/core/json.hpp"

namespace morvane {

class Ads;
class RemotePopup;
struct HttpRequest;

struct RemotePopupEvent {
    static constexpr std::string_view name = "remote_popup";
    enum class Phase { Showed, Closed };
    Phase phase;
};

// Fetches the popups that the server describes, and holds what they share: the one web page, the pictures
// that they have downloaded, and the notice that says that the server cannot be reached.
class RemotePopups : public EventDispatcher {
public:
    RemotePopups(const AdServices& services, Ads& ads);
    ~RemotePopups();

    void showRemotePopup(const std::string& url);

private:
    friend class RemotePopup;

    // Retries, and follows a `remote_popup` in the reply once the listener has had it.
    Handle send(const HttpRequest& request, std::function<void(const Json& reply)> listener);
    void openWeb(const AdBox& box, const std::string& url);
    void showConnectionError();

    const AdServices& services_;
    Ads& ads_;
    int fetched_ = 0;
    std::vector<Ref<Group>> popups_;
    Ref<WebView> web_;
    PopupPictures pictures_;
    Handle notice_;
    Scope fetches_;
};

} // namespace morvane
