#include "libraries/ads/remote_popup.hpp"

#include "config/config.hpp"
#include "libraries/ads/ads.hpp"
#include "libraries/lib.hpp"
#include "libraries/network/network.hpp"
#include "libraries/network/reply.hpp"
#include "platform/core/report.hpp"
#include "platform/display/display.hpp"
#include "platform/display/image.hpp"
#include "platform/display/shape.hpp"
#include "platform/display/text.hpp"
#include "platform/services/device.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/web/url.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace morvane {

namespace {

constexpr std::string_view ReadyTypes[] = {"text", "rect", "web", "action", "url", "ads", "id"};
constexpr float FarthestPoint = 10'000;
constexpr float LargestText = 400;
constexpr std::size_t MaxReleaseActions = 8;
constexpr Milliseconds PressedTime = 300;
constexpr Milliseconds FadeInTime = 150;
constexpr int MostDownloads = 4;

float numberIn(const Json& element, std::string_view name, double low, double high, double fallback) {
    return static_cast<float>(std::clamp(numberOf(element, name).value_or(fallback), low, high));
}

AdBox boxOf(const Json& element, Size fallback = {}) {
    return {{numberIn(element, "x", -FarthestPoint, FarthestPoint, 0),
             numberIn(element, "y", -FarthestPoint, FarthestPoint, 0)},
            {numberIn(element, "width", 0, FarthestPoint, fallback.width),
             numberIn(element, "height", 0, FarthestPoint, fallback.height)}};
}

// Where a picture lies, or will lie once it is downloaded. The name is empty if it can lie nowhere.
std::pair<std::string, Folder> fileOf(const std::string& url) {
    constexpr std::string_view Local = "local://";
    if (url.starts_with(Local))
        return {url.substr(Local.size()), Folder::Resource};
    const std::string name = isHttp(url) ? basename(url) : "";
    return {name == "." || name == ".." ? "" : name, Folder::Temporary};
}

} // namespace

RemotePopup::RemotePopup(Group& parent, RemotePopups& owner, const Json& elements, std::string url)
    : Group(parent), owner_(owner), services_(owner.services_), url_(std::move(url)),
      elements_(std::make_shared<Json>(elements)), pictures_(services_.web.pictures),
      sheet_(add<Group>().hidden().faded(0)) {
    // Its pictures are decoded as it is built, out of sight, since it is built to be shown.
    pictures_.setShown(true);
    for (const Json& element : elements) {
        const std::string type = textOf(element, "type").value_or("");
        if (type == "image" && !textOf(element, "normalImage"))
            giveUp();
        if (type != "image" && std::ranges::count(ReadyTypes, type) == 0)
            giveUp();
        for (const char* field : {"normalImage", "pushedImage"}) {
            if (const auto picture = textOf(element, field); picture && type == "image")
                checkDownload(*picture);
        }
    }
    downloadNext();
    builder_ = everyFrame([this](Milliseconds) { buildNext(); });
}

void RemotePopup::checkDownload(const std::string& url) {
    const auto [name, folder] = fileOf(url);
    if (name.empty())
        return giveUp();
    if (!asked_.insert(url).second)
        return;
    if (folder == Folder::Resource) {
        if (display().files().exists(name, folder))
            found_.insert(url);
        else
            giveUp();
        return;
    }
    if (PopupPictures::Pin pin = owner_.pictures_.find(name)) {
        found_.insert(url);
        if (!hasGivenUp_)
            pins_.push_back(std::move(pin));
    } else if (isHttp(url)) {
        toDownload_.push_back(url);
    } else {
        giveUp();
    }
}

// A few at a time, so that the pictures of a large popup are neither held in memory together nor all received
// in one frame. One that does not fit among the kept pictures refuses the popup, and the rest are not
// fetched.
void RemotePopup::downloadNext() {
    while (downloading_ < MostDownloads && !toDownload_.empty()) {
        const std::string url = std::move(toDownload_.front());
        toDownload_.pop_front();
        ++downloading_;
        keep(services_.web.http.request({.url = url}, [this, url](const HttpResponse& reply) {
            --downloading_;
            if (reply.status != HttpResponse::Ok) {
                // Its element is never built, as the server meant.
                giveUp();
            } else if (PopupPictures::Pin pin = owner_.pictures_.store(fileOf(url).first, reply.response)) {
                found_.insert(url);
                if (!hasGivenUp_)
                    pins_.push_back(std::move(pin));
            } else {
                return refuse("its picture " + fileOf(url).first + " cannot be kept");
            }
            downloadNext();
        }));
    }
}

void RemotePopup::giveUp() {
    hasGivenUp_ = true;
    pins_.clear();
}

// As a popup that cannot be fetched is said, and it is never shown. What its elements did so far stays done.
void RemotePopup::refuse(const std::string& reason) {
    report(shownUrl(url_) + ": refused (" + reason + ")");
    builder_.cancel();
    pins_.clear();
    remove();
}

bool RemotePopup::isResolved(const Json& element) const {
    const std::string type = textOf(element, "type").value_or("");
    if (type != "image")
        return std::ranges::count(ReadyTypes, type) > 0;
    const auto normal = textOf(element, "normalImage");
    const auto pushed = textOf(element, "pushedImage");
    return normal && found_.contains(*normal) && (!pushed || found_.contains(*pushed));
}

// Out of sight, the popup goes no faster than its pictures reach the device, so that no more of them wait
// decoded in memory than those of one element. So it knows of each picture, the last among them, whether it
// proved damaged before it is shown, and one that did refuses it.
void RemotePopup::buildNext() {
    if (pictures_.isWaiting())
        return;
    if (const auto damaged = pictures_.damaged())
        return refuse("its picture " + fileOf(*damaged).first + " proved damaged as it was decoded");
    if (next_ == elements_->size())
        show();
    else if (isResolved((*elements_)[next_]))
        build((*elements_)[next_++]);
}

void RemotePopup::build(const Json& element) {
    const auto type = textOf(element, "type");
    if (type == "image" && sheet_)
        addImage(element);
    else if (type == "text" && sheet_)
        addText(element);
    else if (type == "rect" && sheet_)
        addRect(element);
    else if (type == "web")
        owner_.openWeb(boxOf(element, {W, H}), textOf(element, "url").value_or(""));
    else if (type == "url")
        post(element);
    else if (type == "action" && textOf(element, "action") == "closeWeb")
        owner_.web_.remove();
    else if (type == "action")
        act(textOf(element, "action").value_or(""), fieldOf(element, "params"));
}

void RemotePopup::addImage(const Json& element) {
    const Point corner = boxOf(element).position;
    const auto normal = pictureOf(*textOf(element, "normalImage"));
    const auto pushedUrl = textOf(element, "pushedImage");
    const Frame pushed(pushedUrl ? pictureOf(*pushedUrl) : nullptr);
    if (!normal || (pushedUrl && !pushed.texture))
        return;
    Image& image = sheet_->add<Image>(Frame(normal)).at(corner).anchored(0, 0);

    // It only watches, so that what lies below gets the touch and the tap as well.
    image.watchTouches([this, &element, &image, pushed, pressed = Ref<Image>()](const Touch& touch) mutable {
        pressed.remove();
        if (touch.phase == TouchPhase::Began && pushed.texture) {
            pressed = sheet_->add<Image>(pushed).at(image.position()).anchored(0, 0);
            pressed->tween(PressedTime).thenRemove();
        }
        if (touch.phase == TouchPhase::Ended && length(touch.point - touch.start) <= TapSlop)
            release(element);
    });
}

void RemotePopup::addText(const Json& element) {
    const auto share = [&](std::string_view name) { return numberIn(element, name, 0, 1, 0); };
    const TextStyle style{.font = basename(textOf(element, "family").value_or("")),
                          .fontSize = numberIn(element, "size", 1, LargestText, 24),
                          .color = {share("r"), share("g"), share("b")}};
    if (const auto text = scalarOf(element, "str"); text && textBudget_.spend(*text, style.fontSize))
        sheet_->add<Text>(*text, style).at(boxOf(element).position).anchored(0, 0);
}

void RemotePopup::addRect(const Json& element) {
    const auto share = [&](std::string_view name) { return numberIn(element, name, 0, 255, 255) / 255; };
    const AdBox box = boxOf(element, {100, 100});
    const Color color{share("r"), share("g"), share("b"), share("alpha")};
    Rectangle& rect =
        sheet_->add<Rectangle>(box.size.width, box.size.height, color).at(box.position).anchored(0, 0);
    rect.swallowInput();
    rect.onTap([this, &element] { release(element); });
}

// The user's token is not among the fields: the server could send it anywhere.
void RemotePopup::post(const Json& element) {
    Network::Fields fields;
    for (const Json& parameter : fieldOf(element, "params")) {
        if (const auto key = textOf(parameter, "key"))
            fields.emplace_back(*key, scalarOf(parameter, "value"));
    }
    fields.emplace_back("language", services_.device.language);
    const HttpRequest request = services_.network.form(textOf(element, "url").value_or(""), fields,
                                                       textOf(element, "method").value_or("POST"));
    const bool isClosing = textOf(element, "endAction") == "close";
    owner_.fetches_ += owner_.send(request, guard([this, isClosing](const Json&) {
                                       if (isClosing)
                                           close();
                                   }));
}

std::shared_ptr<Texture> RemotePopup::pictureOf(const std::string& url) {
    if (isRemoved())
        return nullptr;
    const auto [name, folder] = fileOf(url);
    std::optional<std::string> file;
    if (folder == Folder::Resource) {
        file = display().files().readAtMost(name, PopupPictures::LargestPicture, folder).text;
    } else {
        owner_.pictures_.use(name);
        file = owner_.pictures_.read(name);
    }
    if (!file) {
        refuse("its picture " + name + " cannot be read");
        return nullptr;
    }
    if (!pictures_.add(url, *file)) {
        refuse("its picture " + name + " is no picture that can be drawn, or finds no room");
        return nullptr;
    }
    auto texture = pictures_.texture(url);
    if (!texture)
        refuse("its picture " + name + " cannot be decoded, or finds no room");
    return texture;
}

void RemotePopup::release(const Json& element) {
    const Json& action = fieldOf(element, "releaseAction");
    if (action == "close")
        return close();
    for (std::size_t i = 0; action.is_array() && i < std::min(action.size(), MaxReleaseActions); ++i)
        act(textOf(action[i], "action").value_or(""), fieldOf(action[i], "parameter"));
}

void RemotePopup::act(const std::string& word, const Json& parameter) {
    if (const auto url = textOf(parameter, "url"); url && word == "openScheme")
        services_.urlOpener.open(*url);
    if (word == "closeAll")
        owner_.web_.remove();
    if (word == "closeAll" || word == "closeGroup")
        sheet_.remove();
    if (!sheet_ && !builder_.isActive())
        remove();
}

void RemotePopup::show() {
    builder_.cancel();
    pins_.clear();
    if (!sheet_)
        return remove();
    sheet_->isVisible = true;
    owner_.dispatchEvent(RemotePopupEvent{RemotePopupEvent::Phase::Showed});
    isHidingAds_ = true;
    owner_.ads_.hide();
    sheet_->tween(FadeInTime).alpha(1);
}

void RemotePopup::close() {
    remove();
    owner_.web_.remove();
    owner_.dispatchEvent(RemotePopupEvent{RemotePopupEvent::Phase::Closed});
}

// Its own close is not the only way to go: an action can remove it, and so can the end of the run. Each
// brings back the ads that it kept away, or an in-house interstitial would never show again.
void RemotePopup::onRemove() {
    if (std::exchange(isHidingAds_, false))
        owner_.ads_.display();
}

} // namespace morvane
