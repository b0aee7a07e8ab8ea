/*
 * Builds one help page from the table row that its TutorialType picks: a title, a picture and a
 * text above a close button. Closing the page reports the topic to the fighter, then removes the
 * page.
 */
#include "views/popups/help_page.hpp"

#include "models/fighter.hpp"

namespace morvane {

namespace {

struct Topic {
    const char* title;
    // A file name inside the tutorial/ image folder.
    const char* picture;
    const char* text; // broken by hand; up to nine lines fit
};

// In the order of `TutorialType`.
constexpr auto Topics = std::to_array<Topic>({
    {"必殺技", "killer_tech.jpg",
     "主人公のレベルが上がるにつれて、\n"
     "新しい必殺技を覚えられます。\n\n"
     "敵に強烈な一撃を放つ「英傑の力」や、\n"
     "タップのたびに光を得る「英傑の富」など、\n"
     "効果はさまざまです。\n\n"
     "光を使って習得し、強化していきましょう。"},
    {"転生", "tensei.jpg",
     "主人公レベル500、ステージ75に達すると\n"
     "転生できるようになります。\n"
     "光と武将は最初からになりますが、\n"
     "到達したステージに応じて\n"
     "「英傑結晶」が手に入ります。\n"
     "仕える国も選び直せるので、神器を手に、\n"
     "別の国の物語へ旅立ちましょう。"},
    {"オフラインボーナス", "offline.jpg",
     "アプリを閉じている間も、\n"
     "武将たちは敵を倒し続け、\n"
     "あなたのために光を集めてくれます。"},
    {"図鑑", "zukan.jpg",
     "図鑑では、武将たちの人物紹介や、\n"
     "これまでに見た物語の解説を読めます。\n"
     "武将をたくさん解放して、\n"
     "図鑑の完成を目指しましょう。"},
    {"神器", "jingi.jpg",
     "転生で手に入る「英傑結晶」を使うと、\n"
     "神器を召喚できます。\n\n"
     "神器は主人公の能力を大きく高める宝物です。\n"
     "英傑結晶でさらに強化できます。\n\n"
     "一度手に入れた神器は、\n"
     "転生しても失われません。"},
    {"覚醒の宝珠", "phoenix.jpg",
     "鳳凰は、大いなる力を秘めた宝珠を\n"
     "落としていきます。\n"
     "宝珠を5つ集めると、\n"
     "とても強力なアイテムが手に入ります。"},
    {"ボス戦", "boss.jpg",
     "敵をすべて倒すと、ボスが現れます。\n"
     "ボスは主人公にも攻撃してきます。\n"
     "主人公のHPが0になる前に、\n"
     "タップで一気に倒しましょう！"},
    {"三国対戦", "multiplay.jpg",
     "すべてのプレイヤーが魏・呉・蜀に分かれ、\n"
     "領土を奪い合う「三国対戦」を準備中です。\n\n"
     "開戦の日に備えて、\n"
     "最強の装備と神器を集めておきましょう。\n\n"
     "今後のアップデートで登場する予定です。\n"
     "どうぞお楽しみに！"},
    {"装備", "equipment.jpg",
     "装備は、ステージを進めたり、\n"
     "商店で購入したりすると手に入ります。\n"
     "身につけると主人公の姿と強さが変わります。\n\n"
     "装備ガチャで出る装備は、\n"
     "ステージが進むほど強くなります。\n"
     "先のステージで引くのがおすすめです。"},
});

} // namespace

HelpPage::HelpPage(Group& parent, const Context& context, Fighter& fighter, TutorialType type)
    : Popup(parent, context, "houju_popup.jpg") {
    // The enum value is the index, counted from 0, so value 1 gives the second row, 転生. at()
    // throws std::out_of_range past the last row, so a new type needs its row in the same
    // position.
    const Topic& topic = Topics.at(static_cast<std::size_t>(type));
    newLabel(card, tr(topic.title), {.size = 40, .fill = Fill::Yellow2, .maxWidth = 480}).at(0, -372);
    newImage(card, std::string("tutorial/") + topic.picture).at(0, -168);
    // The text goes through tr() with its line breaks, so moving a break changes the string to be
    // translated.
    newLabel(card, tr(topic.text), {.size = 27, .maxWidth = 490}).at(0, 152);
    // The fighter is held by reference and must outlive the page; `type` is copied, as the
    // parameter is gone by the time of the press.
    addCloseButton({0, 365}, Trigger::Began, [this, &fighter, type] {
        fighter.clearTutorial(type);
        remove();
    });
    popIn();
}

} // namespace morvane
