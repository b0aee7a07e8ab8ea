/*
 * Sends the code found in the starting URL to the server and tells the player how it went. `init`
 * checks the input and makes the request, `receive` judges the reply, and refusals from either end
 * in one kind of alert. The success listener runs only for a reply whose result is "success".
 */
#include "libraries/yoyaku/yoyaku.hpp"

#include "config/config.hpp"
#include "libraries/display/loading_modal.hpp"
#include "libraries/lib.hpp"
#include "libraries/network/network.hpp"
#include "libraries/network/reply.hpp"
#include "platform/display/widgets/alerts.hpp"

namespace morvane {

namespace {

std::string explain(const std::string& reason) {
    if (reason == "already published")
        return "既に習得済みです。";
    if (reason == "invalid code")
        return "不正なコードです。";
    return "予期せぬエラーが発生しました。エラーコードを控えてお問い合わせください。\n\nエラーコード：" +
           reason;
}

} // namespace

void Yoyaku::init(const Options& options) {
    if (options.url.empty() || options.uid.empty() || options.token.empty())
        return;
    // Unlike a missing URL, id or token, which ends quietly, this is said to the player.
    if (!contains(options.url, "fcode"))
        return refuse("特典コードが正しくないようです。再度お試しください。");

    Network::Fields fields{{"token", options.token}, {"uid", options.uid}};
    // A URL that holds "fcode" without a value still leads to a request, only without that field.
    if (const std::string code = wordAfter(options.url, "fcode="); !code.empty()) {
        fields.emplace_back("fcode", code);
        if (code == config_.keys.testCode)
            alerts_.show({"※ 特典テスト", "予約特典の組み込み成功"});
    }
    loadingModal_.showModal();
    // The listener is copied into the callback, since `options` is a reference that need not
    // outlive this call.
    request_ = network_.request(config_.UrlBase() + "incentive/scheme.php", fields,
                                [this, onSuccess = options.successListener](const Network::Reply& reply) {
                                    receive(reply.get(), onSuccess);
                                    loadingModal_.hideModal();
                                });
}

void Yoyaku::receive(const Json* reply, const Callback& successListener) {
    if (!reply)
        return refuse("通信エラーが発生しました。再度お試しください。");
    // A refusal without a reason is shown as "Unknown Error" behind the general text.
    if (textOf(*reply, "result") != "success")
        return refuse(explain(scalarOf(*reply, "reason").value_or("Unknown Error")));
    alerts_.show(
        {"☆予約特典☆", "予約特典のアイテムを取得しました。\n\n※ 特典の配布は1ユーザーにつき1度です。"});
    successListener();
}

void Yoyaku::refuse(std::string message) {
    alerts_.show({"※ 特典エラー", std::move(message)});
}

} // namespace morvane
