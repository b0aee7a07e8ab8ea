/*
 * Reads the pages from a JSON resource and shows them in one script. For each page `showPicture`
 * changes the picture if it has to, and `showText` types the text and ends when its button is
 * pressed. After the last page the script calls `onEnd`; the view does not remove itself, but
 * leaves that to the callback.
 */
#include "views/story/prologue.hpp"

#include "libraries/display/texts.hpp"
#include "libraries/display/touch.hpp"
#include "platform/core/files.hpp"
#include "platform/core/json.hpp"
#include "views/ui/button.hpp"

#include <nlohmann/json.hpp>

namespace morvane {

namespace {

struct Page {
    std::string text;
    std::string image; // in the resource folder; empty for none
};

std::vector<Page> readPages(Files& files) {
    std::vector<Page> pages;
    const Json list = decodeJson(files.readResource(JsonDir + "prologue.json").value_or(""));
    // Anything but a list gives no pages, and `show` then goes straight to `onEnd`.
    if (!list.is_array())
        return pages;
    // A missing key gives an empty string, but each entry has to be an object, or `value` throws.
    for (const Json& page : list)
        pages.push_back({page.value("text", ""), page.value("image", "")});
    return pages;
}

} // namespace

PrologueView::PrologueView(Group& parent, const Context& context, Callback onEnd) : View(parent, context) {
    newImage(*this, "prologue/bg.jpg").at(CENTER_X, CENTER_Y);
    faded(0).tween(300).alpha(1);
    run(show(std::move(onEnd)));
}

Script PrologueView::show(Callback onEnd) {
    const std::vector<Page> pages = readPages(display().files());
    for (const Page& page : pages) {
        showPicture(page.image);
        co_await showText(tr(page.text));
    }
    onEnd();
}

Script PrologueView::showText(std::string text) {
    Group& page = add<Group>();
    // `until` hands this the callback that resumes the script, and the sentence keeps it as its
    // listener. The captured references stay good because the script's frame lives on while it
    // waits.
    const auto type = [&](Callback done) {
        auto& sentence = page.add<Sentence>(text, SentenceOptions{.style = styleOf({34}),
                                                                  .width = W - 130,
                                                                  .contentHeight = 40,
                                                                  .listener = std::move(done)});
        sentence.at(65, 660);
        newHitArea(page, W, H).at(CENTER_X, CENTER_Y).onTap([&sentence] { sentence.show(); });
    };
    co_await until(type);

    const ButtonLook look{"btn/blue_medium_btn.png", {30}, {0, -2}};
    // Added only after the typing, and so above the hit area that covers the page.
    Button& next = page.add<Button>(look, tr("次へ")).at(CENTER_X, H - 110).faded(0);
    next.tween(250).alpha(1);
    co_await pressed(next);
    page.remove();
}

void PrologueView::showPicture(const std::string& path) {
    // A picture shared by neighbouring pages stays without fading again. For the paths "a", "a"
    // and "", the first page fades it in, the second leaves it and the third takes it away.
    if (path == picturePath_)
        return;
    picturePath_ = path;
    picture_.remove();
    if (path.empty())
        return;
    picture_ = add<Image>(ResouceDir + path).at(CENTER_X, 330).faded(0);
    picture_->tween(500).alpha(1);
}

} // namespace morvane
