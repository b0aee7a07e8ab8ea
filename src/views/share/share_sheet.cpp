/*
 * Previews a post and sends the player to the service's share page. The page address is built in
 * the constructor and kept by the button, so the post need not outlive construction. The sheet
 * closes through one method, which reports either that the browser opened or that the player
 * cancelled.
 */
#include "views/share/share_sheet.hpp"

#include "libraries/format.hpp"
#include "libraries/library.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/display/widgets/scroll_view.hpp"
#include "platform/services/url_opener.hpp"

namespace morvane {

namespace {

constexpr Rect MessageWell{-240, -34, 240, 58};
constexpr Color LinkColor = Color::bytes(150, 200, 255);

// Message and link are encoded separately, so an ampersand in either cannot start a new parameter.
// Every service but Facebook gets the Twitter address.
std::string pageFor(const Post& post) {
    const std::string message = url_encode(post.message);
    const std::string url = url_encode(post.url);
    return post.service == Sns::Facebook
               ? "https://www.facebook.com/sharer/sharer.php?quote=" + message + "&u=" + url
               : "https://twitter.com/intent/tweet?text=" + message + "&url=" + url;
}

} // namespace

ShareSheet::ShareSheet(Group& parent, const Context& context, const Post& post,
                       std::function<void(Result)> listener)
    : Popup(parent, context, "ad_popup.jpg"), listener_(std::move(listener)) {
    newLabel(card, formatText(tr("%sでシェア"), nameOf(post.service)), {40, Fill::Yellow2}).at(0, -372);
    addPreview(post);
    card.add<Button>(ButtonLook{"btn/medium_red_btn.png", {32, Fill::Yellow2}, {0, -2}},
                     tr("ブラウザで投稿する"))
        .at(0, 250)
        .onPress([this, page = pageFor(post)] { open(page); });
    card.add<Button>(ButtonLook{"btn/Small_blue_btn.png", {30, Fill::Silver2}, {0, -4}}, tr("キャンセル"))
        .at(0, 355)
        .onPress([this] { finish(Result::Cancelled); });
    popIn();
}

void ShareSheet::addPreview(const Post& post) {
    Container& window = card.add<Container>(440, 240).at(0, -190);
    Image& picture = newImage(window, post.image);
    // A picture without width would mean dividing by zero. The larger of the two ratios fills the
    // window: 880 by 240 gives 0.5 and 1, so the scale is 1 and the sides overhang.
    if (picture.width() > 0)
        picture.scaled(
            std::max(window.extent.width / picture.width(), window.extent.height / picture.height()));

    // The server's message may be of any length.
    Text& message = newLabel(card.add<ScrollView>(MessageWell).content(), post.message,
                             {.size = 26, .width = MessageWell.width(), .align = Align::Center});
    // The well is 92 high, so a text of 40 is centred at y = 26. One of 200 would start at -54,
    // and is held at 0 to keep its beginning within reach.
    message.anchored(0, 0).y = std::max((MessageWell.height() - message.height()) / 2, 0.0F);
    newLabel(card, post.url, {.size = 22, .maxWidth = 500, .color = LinkColor}).at(0, 130);
}

// If the browser does not open, the sheet stays up and reports nothing, so the player can try
// again or cancel.
void ShareSheet::open(const std::string& page) {
    if (context.urlOpener.open(page))
        finish(Result::Opened);
    else
        context.alerts.show({"", tr("ブラウザを開けませんでした"), {tr("閉じる")}});
}

// The listener is called without a check, so it must not be empty.
void ShareSheet::finish(Result result) {
    remove();
    listener_(result);
}

} // namespace morvane
