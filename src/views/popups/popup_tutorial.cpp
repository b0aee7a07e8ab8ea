#include "views/popups/popup_tutorial.hpp"

#include "models/fighter.hpp"
#include "views/popups/help_page.hpp"
#include "views/popups/ruler_dialogue.hpp"

namespace morvane {

PopupTutorialView::PopupTutorialView(Group& parent, const Context& context, Fighter& fighter)
    : View(parent, context), fighter_(fighter) {
    at(parent.toLocal({}));
}

void PopupTutorialView::show(TutorialType type, bool force) {
    if (!page_ && (force || !fighter_.tutorial.check(type)))
        page_ = add<HelpPage>(context, fighter_, type);
}

// A cell has room for two rows of fourteen characters.
void PopupTutorialView::showIkusaba() {
    if (fighter_.tutorial.check(TutorialType::Ikusaba))
        return;
    warning_ = speak(
        {"この邪気…もしや武将の\n記憶を喰らった魔物か？", "手強い相手だが、\n何としても討ち倒すぞ！"}, {});
}

void PopupTutorialView::showMorvaneStory(Callback onNext) {
    if (fighter_.tutorial.check(TutorialType::Ikusaba))
        return;
    speak({"これは魔物に封じられていた\n武将たちの記憶のようだ。",
           "若者よ、解き放たれた記憶を\nその目で見届けるのだ。"},
          std::move(onNext));
}

void PopupTutorialView::showFinishStory(Callback onDone) {
    if (fighter_.tutorial.check(TutorialType::Ikusaba)) {
        onDone();
        return;
    }
    speak({"うむ、実に見事な\n記憶であった。", "だが、戦いに専念したい時も\nあるだろう。",
           "そんな時は設定で「演出」を\nOFFにするとよいぞ。"},
          [this, onDone = std::move(onDone)] {
              fighter_.clearTutorial(TutorialType::Ikusaba);
              onDone();
          });
}

void PopupTutorialView::showOchoSelect() {
    if (fighter_.tutorial.check(TutorialType::Ocho))
        return;
    speak({"若者よ、よくぞ参った。\n我が国はそなたを歓迎する。",
           "まずは敵を倒して光を集め、\n武将たちを解放するのだ。"},
          [this] { fighter_.clearTutorial(TutorialType::Ocho); });
}

Group& PopupTutorialView::speak(std::vector<std::string> lines, Callback onClose) {
    // The generals may fell the boss while the warning about it is still up.
    warning_.remove();
    return add<RulerDialogue>(context, fighter_.ocho.value_or(Ocho::Gi), std::move(lines),
                              std::move(onClose));
}

} // namespace morvane
