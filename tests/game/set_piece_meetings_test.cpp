#include "autoplay/way_back.hpp"
#include "game/battle_test.hpp"
#include "libraries/ads/trailer.hpp"
#include "models/bonus.hpp"
#include "views/battlefield/busho.hpp"
#include "views/effects/fast_pegion.hpp"
#include "views/effects/narration.hpp"
#include "views/hud/killer_tech_button.hpp"
#include "views/navigator.hpp"
#include "views/popups/popup_tutorial.hpp"
#include "views/popups/rebirth_transition.hpp"
#include "views/popups/review.hpp"
#include "views/popups/ruler_dialogue.hpp"
#include "views/story/busho_open.hpp"
#include "views/story/morvane_story.hpp"
#include "views/tab/bottom_tab.hpp"

namespace morvane::testing {
namespace {

constexpr UnixTime Day = 86'400;
constexpr Point TrailerCloseMark{W - 56, 64};

// What a player can set going on the battle screen, each the way the player does it.
enum class Piece {
    Story,           // the battlefield's boss falls
    Unlock,          // a general is freed on the generals' page
    TechniqueLearnt, // a technique is freed on the techniques' page
    TechniqueUsed,   // a technique's button is tapped
    Delivery,        // equipment is drawn, as the shop draws it, and the phoenix brings it
    Rebirth,         // the rebirth popup is opened, as its row opens it, and the rebirth confirmed
    Login,           // the game starts on a new day, with its login popup
    Help,            // a help page is opened, as its mark opens it
    VideoOffer,      // a video is watched for lights, from the tab bar
    VideoAbandoned,  // the same video is shut after a second, and its popup left open
    Orbs,            // a video is watched for the phoenix's last orb, and the five orbs are celebrated
    SeventhGeneral,  // the seventh general is freed, and a review is asked for
    Suspend,         // the game goes away for a minute and comes back
};

// In the order of `Piece`.
constexpr std::array<const char*, 13> PieceNames = {
    "Story", "Unlock",     "TechniqueLearnt", "TechniqueUsed", "Delivery",       "Rebirth", "Login",
    "Help",  "VideoOffer", "VideoAbandoned",  "Orbs",          "SeventhGeneral", "Suspend"};
static_assert(PieceNames.size() == static_cast<std::size_t>(Piece::Suspend) + 1);

struct Meeting {
    Piece first;
    Piece second;
    // From the start of the first to that of the second.
    Milliseconds at;
};

std::string nameMeeting(const ::testing::TestParamInfo<Meeting>& info) {
    const auto name = [](Piece piece) { return std::string(PieceNames.at(static_cast<std::size_t>(piece))); };
    return name(info.param.first) + "Then" + name(info.param.second) + "At" +
           std::to_string(static_cast<long>(info.param.at));
}

// Two set pieces started one over the other, after which the game must come back to the battle screen with
// all that either of them gave.
class SetPieceMeetingTest : public BattleTest, public ::testing::WithParamInterface<Meeting> {
protected:
    static constexpr int BattlefieldStage = 90;

    SetPieceMeetingTest() {
        injectStage(BattlefieldStage, 11);
        inject("fighter.json",
               {{"level", 500}, {"lights", 1e30}, {"crystals", 1000}, {"mp", 500}, {"mpMax", 500}});
        inject("killer_techs.json", {{"1", {{"level", 1}}}});
        inject("setting.json", {{"performance", true}});
        if (has(Piece::SeventhGeneral)) {
            for (const int position : {0, 1, 3, 4, 5, 6})
                injectBusho(position, 1);
        }
    }

    Piece first() const { return GetParam().first; }
    Piece second() const { return GetParam().second; }
    bool has(Piece piece) const { return first() == piece || second() == piece; }

    // The page that the player has open as the first piece starts.
    void openPage() {
        if (has(Piece::Unlock) || has(Piece::SeventhGeneral))
            openTab(Tab::Characters);
        else if (has(Piece::TechniqueLearnt))
            openTab(Tab::KillerTechs);
    }

    void begin(Piece piece) {
        switch (piece) {
        case Piece::Story:
            return fellBoss();
        case Piece::Unlock:
        case Piece::SeventhGeneral:
        case Piece::TechniqueLearnt:
            return tryPress("解放");
        case Piece::TechniqueUsed:
            return tapTechnique();
        case Piece::Delivery:
            fighter().purchaseEquipment();
            return;
        case Piece::Rebirth:
            app().context().navigator.showTensei();
            return tryPress("転生する");
        case Piece::Login:
            restart(Day);
            return;
        case Piece::Help:
            all<PopupTutorialView>().back()->show(TutorialType::Boss, true);
            return;
        case Piece::VideoOffer:
            tryPress("光獲得");
            wait(300);
            isWatching_ = hasText("動画視聴");
            return tryPress("動画視聴");
        case Piece::Orbs:
            app().context().navigator.showHouju(Bonus::createPhoenixLight(1000, 5));
            wait(300);
            isWatching_ = hasText("動画を見て宝珠を獲得");
            return tryPress("動画を見て宝珠を獲得");
        case Piece::Suspend:
            run("suspend");
            wait(1000);
            run("resume 60");
            return;
        case Piece::VideoAbandoned:
            begin(Piece::VideoOffer);
            wait(1000);
            tapAt(TrailerCloseMark);
            isWatching_ = false;
            return;
        }
    }

    // As a last tap would, or a general's strike while taps do not reach the field.
    void fellBoss() { fighter().damageCurrentEnemy(enemy().hp, Motion::None, false); }

    // Where something covers it, the press is swallowed and starts nothing.
    void tryPress(const std::string& text) {
        if (hasText(text))
            press(text);
    }

    void tapTechnique() {
        for (KillerTechButton* button : all<KillerTechButton>()) {
            if (button->techId == KillerTechId::Moukou)
                tapAt(button->toContent({}));
        }
    }

    KillerTech& technique() { return fighter().killerTechs[1]; }
    int countTechniqueLevels() {
        int levels = 0;
        for (const KillerTech& each : fighter().killerTechs)
            levels += each.level;
        return levels;
    }

    bool isWatching_ = false;
    bool isReviewAsked_ = false;
    int secondsRead_ = 0;

    // As a player would: a story is read, and the rest is left to the way back, a step a second, until
    // whatever plays over the field has ended too. What ends may still open something, so the screen
    // must stay clear for a second.
    void comeBack() {
        WayBack way(*playtest);
        for (int step = 0; step < 300; ++step) {
            isReviewAsked_ = isReviewAsked_ || !all<ReviewPopup>().empty();
            if (isBack()) {
                wait(1000);
                if (isBack())
                    return;
            } else if (!all<MorvaneStoryView>().empty() && !app().alerts().current()) {
                readStory(way);
            } else {
                way.takeStep();
            }
            wait(1000);
        }
    }

    // A page every four seconds, tapping it to see it whole, and after two minutes the rest is skipped. So a
    // story lasts longer than a technique's effect. The way back leaves a story alone, since it is no popup.
    void readStory(WayBack& way) {
        if (++secondsRead_ > 120)
            way.press("スキップ");
        else if (secondsRead_ % 4 == 0 && !way.press("次へ"))
            tap(CENTER_X, CENTER_Y);
    }

    bool isBack() {
        return WayBack::isOnBattleScreen(app()) && all<BushoOpenView>().empty() &&
               all<MorvaneStoryView>().empty() && all<NarrationView>().empty() &&
               all<FastPegionView>().empty() && all<RebirthTransition>().empty() &&
               all<RulerDialogue>().empty() && all<Trailer>().empty() &&
               (!has(Piece::Story) || fighter().stage->id != BattlefieldStage);
    }
};

TEST_P(SetPieceMeetingTest, TheGameComesBackToTheBattleWithNothingLost) {
    start();
    wait(600);
    openPage();
    const double jewels = fighter().jewels;
    const std::size_t equipments = fighter().ownedEquipments.size();
    const double videos = fighter().watchedAdCount;
    const int orbVideos = fighter().phoenixAdCount;
    const int techniqueLevels = countTechniqueLevels();
    const std::optional<int> loginDays = fighter().loginBonusCollectNum;

    begin(first());
    wait(GetParam().at);
    begin(second());
    comeBack();
    ASSERT_TRUE(isBack()) << ::testing::PrintToString(texts()) << overlay();

    const bool isReborn = has(Piece::Rebirth) && fighter().tenseiCount == 1;
    if (has(Piece::Rebirth)) {
        EXPECT_TRUE(isReborn) << "a confirmed rebirth happened";
    }
    if (isReborn) {
        EXPECT_GT(fighter().jewels, jewels);
        EXPECT_EQ(fighter().stage->id, 1);
    } else if (has(Piece::Story)) {
        EXPECT_EQ(fighter().stage->id, BattlefieldStage + 1) << "the story let the stage move on";
    }
    if ((has(Piece::Unlock) || has(Piece::SeventhGeneral)) && !isReborn) {
        EXPECT_EQ(all<BushoView>().at(0)->numChildren(), fighter().getUnlockedBushos().size())
            << "a freed general stands on the field";
        EXPECT_TRUE(all<BottomTabView>().at(0)->contents().characters.canReload);
    }
    if (has(Piece::TechniqueLearnt)) {
        EXPECT_EQ(countTechniqueLevels(), techniqueLevels + 1) << "freed at the price paid";
    }
    if (has(Piece::Delivery)) {
        EXPECT_EQ(fighter().ownedEquipments.size(), equipments + 1) << "the drawn equipment arrived";
    }
    if (has(Piece::Login)) {
        EXPECT_EQ(fighter().loginBonusCollectNum, loginDays.value_or(0) + 1);
    }
    if (has(Piece::VideoOffer) || has(Piece::VideoAbandoned)) {
        EXPECT_EQ(fighter().watchedAdCount, videos + (isWatching_ ? 1 : 0)) << "a video watched pays";
        EXPECT_EQ(app().context().audio.masterVolume(), 1);
    }
    if (has(Piece::Orbs)) {
        EXPECT_EQ(fighter().phoenixAdCount, orbVideos + (isWatching_ ? 1 : 0)) << "the orb's video pays";
    }
    if (has(Piece::SeventhGeneral)) {
        EXPECT_TRUE(isReviewAsked_);
    }
    if (has(Piece::TechniqueUsed) && has(Piece::Story)) {
        EXPECT_EQ(technique().phase, KillerTechPhase::Used) << "the story held the technique's effect";
    }
    if (has(Piece::TechniqueUsed) && !isReborn) {
        EXPECT_TRUE(waitUntil([&] { return technique().phase == KillerTechPhase::NotUsed; }, 400'000))
            << "the technique ran its course and recovered";
        EXPECT_EQ(fighter().killerTechMagnification, 1);
    }

    // Past the filter that follows a story.
    wait(2000);
    const double taps = fighter().tapCount;
    slash();
    EXPECT_EQ(fighter().tapCount, taps + 1) << "the field takes taps again";
}

// Each at the moments that matter: before, during and after the waits of either piece on a sound, a tween or
// a touch. The story waits 1000 ms for its light and 1600 ms for its narration before it opens; the cinematic
// hears a phrase out, types the name and strikes its thunder before its reveal at about 5000 ms, and hears
// the entrance speech out after it; the phoenix flies for 2500 ms; the rebirth gathers its lights for 1000
// ms; a video plays for about 5000 ms.
constexpr Meeting Meetings[] = {
    {Piece::Story, Piece::Unlock, 500},
    {Piece::Story, Piece::Unlock, 1500},
    {Piece::Story, Piece::Unlock, 2000},
    {Piece::Story, Piece::Unlock, 2400},
    {Piece::Story, Piece::Unlock, 2700},
    {Piece::Unlock, Piece::Story, 300},
    {Piece::Unlock, Piece::Story, 3000},
    {Piece::Unlock, Piece::Story, 6500},
    {Piece::Story, Piece::TechniqueLearnt, 1500},
    {Piece::Story, Piece::TechniqueUsed, 500},
    {Piece::Story, Piece::TechniqueUsed, 2000},
    {Piece::TechniqueUsed, Piece::Story, 100},
    {Piece::Story, Piece::Delivery, 500},
    {Piece::Story, Piece::Delivery, 2000},
    {Piece::Delivery, Piece::Story, 1000},
    {Piece::Delivery, Piece::Story, 2600},
    {Piece::Unlock, Piece::Delivery, 300},
    {Piece::Unlock, Piece::Delivery, 6500},
    {Piece::Story, Piece::Rebirth, 500},
    {Piece::Story, Piece::Rebirth, 1700},
    {Piece::Rebirth, Piece::Story, 500},
    {Piece::Login, Piece::Story, 500},
    {Piece::Login, Piece::Story, 3000},
    {Piece::Story, Piece::Help, 2000},
    {Piece::Help, Piece::Story, 0},
    {Piece::Help, Piece::Unlock, 0},
    {Piece::Story, Piece::VideoOffer, 500},
    {Piece::Story, Piece::VideoOffer, 2000},
    {Piece::VideoOffer, Piece::Story, 1000},
    {Piece::VideoOffer, Piece::Story, 6000},
    {Piece::Unlock, Piece::VideoOffer, 6500},
    {Piece::Story, Piece::VideoAbandoned, 500},
    {Piece::Story, Piece::Orbs, 500},
    {Piece::Orbs, Piece::Story, 1000},
    {Piece::Orbs, Piece::Story, 6000},
    {Piece::Orbs, Piece::Story, 9000},
    {Piece::Orbs, Piece::Story, 14000},
    {Piece::Story, Piece::SeventhGeneral, 2000},
    {Piece::SeventhGeneral, Piece::Story, 6500},
    {Piece::Unlock, Piece::Unlock, 6500},
    {Piece::Unlock, Piece::TechniqueUsed, 6500},
    {Piece::Unlock, Piece::Rebirth, 6500},
    {Piece::Delivery, Piece::Rebirth, 1000},
    {Piece::Rebirth, Piece::Delivery, 500},
    {Piece::Login, Piece::Unlock, 1000},
    {Piece::Help, Piece::Delivery, 0},
    {Piece::Unlock, Piece::Suspend, 300},
    {Piece::Unlock, Piece::Suspend, 6500},
    {Piece::Story, Piece::Suspend, 2000},
    {Piece::Story, Piece::Suspend, 9000},
    {Piece::Story, Piece::Suspend, 40000},
    {Piece::Orbs, Piece::Suspend, 9000},
};

INSTANTIATE_TEST_SUITE_P(Meetings, SetPieceMeetingTest, ::testing::ValuesIn(Meetings), nameMeeting);

} // namespace
} // namespace morvane::testing
