/*
 * Builds the settings card: two switches bound directly to the fields of the setting model, and
 * three buttons that open the review request, the share dialogue and a panel with a web page. A
 * tap on a switch writes the new value at once, so there is nothing to confirm or undo on closing.
 * The promotion panel is a popup of its own, laid over this one and removed without closing it.
 */
#include "views/popups/popup_setting.hpp"

#include "libraries/display/touch.hpp"
#include "libraries/network/promotion.hpp"
#include "models/setting.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/web/web_view.hpp"
#include "views/popups/review.hpp"
#include "views/share/share.hpp"

namespace morvane {

namespace {

constexpr Point CloseMark{250, -350};
constexpr float CloseSide = 80;
constexpr const char* PromotionTitle = "オススメ自社アプリ";

// The page of recommended apps, laid over the settings. Its links open in the browser.
class PromotionPanel : public Popup {
public:
    PromotionPanel(Group& parent, const Context& context)
        : Popup(parent, context, "achievement/achievement_background.png", 0) {
        newLabel(card, tr(PromotionTitle), {40}).at(0, -325);
        auto& page = card.add<WebView>(context.web, Size{500, 600}, context.config.isSimulator).at(0, 20);
        const std::string url = promotionUrl(context.config);
        // Set before the first request, so that the page's own loading passes through it as well.
        // The url is captured by value because the handler outlives the constructor.
        page.onRequest([&context, &page, url](const PageRequest& request) {
            if (!request.isLink())
                return true;
            context.urlOpener.open(request.url);
            // The panel asks for its own page again after handing the link to the browser, so it
            // goes on showing the recommendations.
            page.request(url);
            return false;
        });
        page.request(url);
        addCloseArea(CloseMark, CloseSide, [this] { remove(); });
    }
};

} // namespace

SettingPopup::SettingPopup(Group& parent, const Context& context)
    : Popup(parent, context, "setting/setting_background.jpg") {
    addCloseArea(CloseMark, CloseSide);
    newLabel(card, tr("設定"), {50, Fill::Yellow2}).at(0, -300);
    addSwitch(-200, "通知", context.setting.notification);
    addSwitch(-100, "演出", context.setting.performance);

    // One share view is made with the popup and serves every press, whereas the promotion panel is
    // created anew each time.
    auto& share = add<ShareView>(context);
    addButton(50, "レビュー", [this, &context] { ReviewPopup::ask(*this, context); });
    addButton(170, "シェア", [&share] { share.showAlert(); });
    addButton(290, PromotionTitle, [this, &context] { add<PromotionPanel>(context); });
    popIn();
}

// Since isOn refers to the caller's variable, that variable must outlive the popup.
void SettingPopup::addSwitch(float rowY, std::string_view label, bool& isOn) {
    newLabel(card, tr(label), {50, Fill::Silver3}).at(-100, rowY);
    Group& toggle = card.add<Group>().at(100, rowY);
    Image& on = newImage(toggle, "setting/on_button.png");
    Image& off = newImage(toggle, "setting/off_button.png").at(-7, 0);
    // Only references are captured, to the two images and the caller's flag, so the copy kept by
    // the tap handler still works after addSwitch has returned. One of the two images is visible
    // at a time.
    const auto update = [&on, &off, &isOn] {
        on.isVisible = isOn;
        off.isVisible = !isOn;
    };
    // Called once here, as both images are created without regard to the stored value.
    update();
    newHitArea(toggle, 100, 100);
    toggle.onTap([&isOn, update] {
        isOn = !isOn;
        update();
    });
}

void SettingPopup::addButton(float rowY, std::string_view label, Callback action) {
    const ButtonLook look{"btn/red-large.png", {35}, {0, -1}, {1.4F, 1.2F}};
    card.add<Button>(look, tr(label)).at(0, rowY).onPress(std::move(action));
}

} // namespace morvane
