#include "autoplay/auto_player.hpp"
#include "autoplay/way_back.hpp"
#include "game/battle_test.hpp"
#include "playtest/visible_texts.hpp"
#include "views/battlefield/battle.hpp"
#include "views/navigator.hpp"
#include "views/popups/review.hpp"

namespace morvane::testing {
namespace {

// The automatic player and the way back to the battle screen, where one popup lies over another.
class AutoPlayerTest : public BattleTest {
protected:
    static constexpr const char* Close = "閉じる";

    // A general's page over the request for a review, as the seventh general can bring about.
    void coverTheReviewRequest() {
        start();
        ReviewPopup::ask(*app().context().navigator.battleView(), app().context());
        wait(1000);
        ASSERT_TRUE(findReachableText(app().display(), app().input(), Close));
        app().context().navigator.showBusho(fighter().bushos[Chouun], 0);
        wait(1000);
    }

    bool isAskingForReview() { return !all<ReviewPopup>().empty(); }
};

TEST_F(AutoPlayerTest, ATextUnderAnotherPopupIsSeenButCannotBeReached) {
    coverTheReviewRequest();
    EXPECT_TRUE(findVisibleText(app().display(), Close));
    EXPECT_FALSE(findReachableText(app().display(), app().input(), Close));
}

TEST_F(AutoPlayerTest, TheWayBackClosesBothPages) {
    coverTheReviewRequest();
    EXPECT_TRUE(WayBack(*playtest).follow());
    EXPECT_EQ(overlay(), "");
    EXPECT_FALSE(isAskingForReview());
}

TEST_F(AutoPlayerTest, ThePlayerClosesBothPagesAndTapsTheFieldAgain) {
    coverTheReviewRequest();
    const double taps = fighter().tapCount;
    AutoPlayer(*playtest).play(60);
    EXPECT_FALSE(isAskingForReview());
    EXPECT_GT(fighter().tapCount, taps + 150);
}

} // namespace
} // namespace morvane::testing
