/*
 * Shows help pages and the speeches of the player's ruler, each only while the fighter's record
 * says that its tutorial is not yet done. The three speeches about the stories share one entry,
 * Ikusaba: warning, story and finish are all shown until the finish has been closed, which marks
 * the entry as done. The choice of a ruler has its own entry, marked when the greeting closes. The
 * speeches go through speak, which first takes down a warning still on show.
 */
#include "views/popups/popup_tutorial.hpp"

#include "models/fighter.hpp"
#include "views/popups/help_page.hpp"
#include "views/popups/ruler_dialogue.hpp"

namespace morvane {

namespace {

// What each ruler says, in the order of `Ocho`, each in his own manner. A cell has room for two rows of
// fourteen characters.
struct RulerLines {
    std::array<const char*, 2> warning;
    std::array<const char*, 2> story;
    std::array<const char*, 3> finish;
    std::array<const char*, 2> greeting;
};

constexpr std::array<RulerLines, 3> Speeches{{
    {.warning = {"この邪気…もしや武将の\n記憶を喰らった魔物か？", "手強い相手だが、\n何としても討ち倒すぞ！"},
     .story = {"これは魔物に封じられていた\n武将たちの記憶のようだ。",
               "若者よ、解き放たれた記憶を\nその目で見届けるのだ。"},
     .finish = {"うむ、実に見事な\n記憶であった。", "だが、戦いに専念したい時も\nあるだろう。",
                "そんな時は設定で「演出」を\nOFFにするとよいぞ。"},
     .greeting = {"若者よ、よくぞ参った。\nわしの覇業に力を貸すがよい。",
                  "まずは敵を倒して光を集め、\n武将たちを解放するのだ。"}},
    {.warning = {"禍々しい気配だな…\nあれが記憶を喰らう魔物か。",
                 "ひるむな。力を合わせて\n必ずここで仕留めよう。"},
     .story = {"魔物に封じられていたのは\n武将たちの記憶だったか。",
               "君も共に見届けてくれ。\n解き放たれた記憶の行方を。"},
     .finish = {"良いものを見せてもらった。\n胸が熱くなる記憶だ。",
                "とはいえ、戦いだけに\n集中したい日もあるだろう。",
                "そういう時は設定の「演出」を\nOFFにするといい。"},
     .greeting = {"よく来てくれた。\n呉は君を心から歓迎する。",
                  "光を集めて武将を解き放てば、\n呉の力はさらに増すだろう。"}},
    {.warning = {"なんと痛ましい気配…\n記憶を喰らう魔物でしょうか。",
                 "恐ろしい相手ですが、\n皆で力を合わせましょう！"},
     .story = {"これは…魔物に囚われていた\n皆の記憶なのですね。",
               "解き放たれた記憶を、\nどうか共に見届けてください。"},
     .finish = {"胸を打つ記憶でした。\n忘れずにいたいものです。",
                "ただ、物語より戦いに\n集中したい時もあるでしょう。",
                "その時は設定で「演出」を\nOFFにしてくださいね。"},
     .greeting = {"よく来てくださいました。\n蜀はあなたを歓迎します。",
                  "敵を倒して光を集めれば、\n武将たちを救えるはずです。"}},
}};

const RulerLines& speechesOf(const Fighter& fighter) {
    // A fighter who has not chosen a ruler yet gets the lines of Gi, the same fallback that speak
    // uses for the dialogue, so speaker and words agree.
    return Speeches[static_cast<std::size_t>(fighter.ocho.value_or(Ocho::Gi))];
}

// The length is a template parameter because the finish has three lines and the other speeches
// two.
template <std::size_t N>
std::vector<std::string> toLines(const std::array<const char*, N>& lines) {
    return {lines.begin(), lines.end()};
}

} // namespace

PopupTutorialView::PopupTutorialView(Group& parent, const Context& context, Fighter& fighter)
    : View(parent, context), fighter_(fighter) {
    // Cancels the parent's offset, so the pages are laid out from the display's origin: under an
    // unscaled parent at (100, 200) this view goes to (-100, -200).
    at(parent.toLocal({}));
}

void PopupTutorialView::show(TutorialType type, bool force) {
    // The force flag overrides the record of finished tutorials, but not a page that is already
    // held, so two pages never overlap.
    if (!page_ && (force || !fighter_.tutorial.check(type)))
        page_ = add<HelpPage>(context, fighter_, type);
}

void PopupTutorialView::showIkusaba() {
    if (fighter_.tutorial.check(TutorialType::Ikusaba))
        return;
    warning_ = speak(toLines(speechesOf(fighter_).warning), {});
}

void PopupTutorialView::showMorvaneStory(Callback onNext) {
    if (fighter_.tutorial.check(TutorialType::Ikusaba))
        return;
    speak(toLines(speechesOf(fighter_).story), std::move(onNext));
}

void PopupTutorialView::showFinishStory(Callback onDone) {
    if (fighter_.tutorial.check(TutorialType::Ikusaba)) {
        // With the tutorial done there is no dialogue to wait for, so the caller is let on at
        // once.
        onDone();
        return;
    }
    speak(toLines(speechesOf(fighter_).finish), [this, onDone = std::move(onDone)] {
        // Marked before onDone runs, so whatever the callback starts already finds the tutorial
        // finished.
        fighter_.clearTutorial(TutorialType::Ikusaba);
        onDone();
    });
}

void PopupTutorialView::showOchoSelect() {
    if (fighter_.tutorial.check(TutorialType::Ocho))
        return;
    // Marked on closing, not on showing, so a greeting that was cut short is given again.
    speak(toLines(speechesOf(fighter_).greeting), [this] { fighter_.clearTutorial(TutorialType::Ocho); });
}

// The result is returned so that showIkusaba can remember its warning. The assignment there
// happens after this call, so the removal here concerns an earlier warning and not the new
// dialogue.
Group& PopupTutorialView::speak(std::vector<std::string> lines, Callback onClose) {
    // The generals may fell the boss while the warning about it is still up.
    warning_.remove();
    return add<RulerDialogue>(context, fighter_.ocho.value_or(Ocho::Gi), std::move(lines),
                              std::move(onClose));
}

} // namespace morvane
