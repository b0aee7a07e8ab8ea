/*
 * Shares a message and link by one of two routes. Facebook and Twitter go through a sheet that
 * reports back whether it opened the page. LINE is opened by its own address, and the time the
 * game then spends suspended decides whether a share is reported. Both routes end in the same
 * listener.
 */
#include "views/share/share.hpp"

#include "libraries/library.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/services/application.hpp"
#include "platform/services/url_opener.hpp"
#include "views/share/share_sheet.hpp"

namespace morvane {

namespace {

// LINE does not say whether anything was sent, so a longer stay than this is taken for a share.
constexpr UnixTime LineStaySeconds = 10;
constexpr Milliseconds LineWatchAfterResume = 2000;

} // namespace

ShareView::ShareView(Group& parent, const Context& context, Listener listener)
    : View(parent, context), listener_(std::move(listener)) {}

void ShareView::showAlert() {
    // In the order of the alert's first three buttons. The fourth, the way back, has index 3 and
    // falls outside the array, so it does nothing.
    static constexpr std::array Choices{Sns::Facebook, Sns::Twitter, Sns::Line};
    const Alert alert{"SNSシェア", "シェアするSNSを選んで下さい", {"facebook", "twitter", "LINE", "戻る"}};
    keep(context.alerts.show(alert, [this](std::size_t button) {
        if (button < Choices.size())
            shareOn(Choices[button]);
    }));
}

// A sheet that is still up blocks a second one, but not a share on LINE.
void ShareView::shareOn(Sns sns) {
    if (sns == Sns::Line)
        line();
    else if (!sheet_)
        openSheet(sns);
}

void ShareView::openSheet(Sns service) {
    const auto onResult = [this, service](ShareSheet::Result result) {
        if (result == ShareSheet::Result::Opened)
            report(service);
    };
    // The sheet hangs in the display's top layer and not under this view, so the callback, which
    // holds `this`, is passed through guard().
    sheet_ = display().top().add<ShareSheet>(context, Post{service, message(), url(), "share.jpg"},
                                             guard(onResult));
}

void ShareView::line() {
    const std::string address = "line://msg/text/" + url_encode(message() + "　" + url());
    if (context.urlOpener.canOpen(address) && context.urlOpener.open(address))
        watchReturnFromLine();
    else
        context.alerts.show({"", tr("LINEをインストールしていません"), {tr("閉じる")}});
}

// Drops the time and the watcher of an earlier attempt, so that two attempts in a row cannot both
// report.
void ShareView::watchReturnFromLine() {
    leftAt_.reset();
    lineWatcher_.clear();
    lineWatcher_ += context.lifecycle.connect([this](const LifecycleEvent& event) {
        if (event.type == LifecycleEvent::Type::Suspend)
            leftAt_ = context.wallClock.now();
        else if (event.type == LifecycleEvent::Type::Resume)
            returnFromLine();
    });
}

void ShareView::returnFromLine() {
    // Left at 100, a return at 111 counts as a share and one at 110 does not. Without a suspend
    // there is no time to compare, and nothing is reported.
    if (leftAt_ && context.wallClock.now() - *leftAt_ > LineStaySeconds) {
        lineWatcher_.clear();
        report(Sns::Line);
    } else {
        // A short stay does not end the watch at once: a new suspend within this time sets a new
        // departure.
        lineWatcher_ += display().clock().after(LineWatchAfterResume, [this] { lineWatcher_.clear(); });
    }
}

void ShareView::report(Sns sns) const {
    if (listener_)
        listener_(sns);
}

std::string ShareView::message() const {
    return context.share.text.empty() ? "ルミナトスで無双しまくろう！" : context.share.text;
}

std::string ShareView::url() const {
    // Without a server there is no page to link to.
    if (!context.share.url.empty() || context.config.server.empty())
        return context.share.url;
    return context.config.UrlBase() + "sc.php";
}

} // namespace morvane
