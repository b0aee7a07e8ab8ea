/*
 * Draws what a pigeon carries, by weighted chance and by how far the fighter has come, and makes
 * the gifts that need a video. BonusSpawner's tick calls draw and then announce, while
 * createWithAd also serves callers outside the tick. Amounts are worked out from the fighter's
 * stage at the moment of the draw.
 */
#include "models/bonus_creator.hpp"

#include "libraries/print.hpp"
#include "models/amounts.hpp"
#include "models/fighter.hpp"
#include "platform/core/random.hpp"

namespace morvane {

namespace {

constexpr std::size_t MostPigeons = 2;
constexpr double PigeonAppearRate = 0.5;
constexpr double Crystals = 5;

// Where each kind's share of a draw from 1 to 100 ends; MP has the rest.
constexpr int LightShare = 50;
// Of 100 draws, 1 to 50 give lights, 51 to 90 a killer tech, 91 to 98 crystals, and 99 and 100 MP.
constexpr int KillerTechShare = 90;
constexpr int CrystalShare = 98;

} // namespace

BonusCreator::BonusCreator(const Fighter& fighter) : BonusSpawner(fighter, MostPigeons, PigeonAppearRate) {}

void BonusCreator::startCreation(Milliseconds period, bool hasUnlockedBusho) {
    // Taken over even while the timer runs, when start ignores the new period.
    hadUnlockedBushoAtStart_ = hasUnlockedBusho;
    start(period);
}

std::shared_ptr<Bonus> BonusCreator::createWithAd(BonusType type) const {
    switch (type) {
    case BonusType::Light:
        return Bonus::createLight(fighter_.stage->getLightsForAd(), true);
    case BonusType::Crystal:
        return Bonus::createCrystal(Crystals, true);
    case BonusType::MpRecover:
        return Bonus::createMpRecover(Infinite, true);
    default:
        fighter_.services.print("WARN: 未定義のインセンティブタイプです: " + std::string(nameOf(type)));
        return nullptr;
    }
}

std::shared_ptr<Bonus> BonusCreator::draw() const {
    Random& random = fighter_.services.random;
    const int share = random.between(1, 100);
    if (share <= LightShare)
        return drawLight();
    // Before the run is seasoned, draws from 91 to 100 also become killer techs, which makes them
    // half of all gifts.
    if (share <= KillerTechShare || !isSeasoned())
        return Bonus::createKillerTech(hadUnlockedBushoAtStart_ || isUnlockedBusho, random);
    // With MP bonuses disabled, 99 and 100 give crystals too.
    return createWithAd(share <= CrystalShare || !isMpBonusEnabled ? BonusType::Crystal
                                                                   : BonusType::MpRecover);
}

void BonusCreator::announce(const std::shared_ptr<Bonus>& bonus) {
    dispatchEvent(BonusCreatorCreateBonus{bonus});
}

std::shared_ptr<Bonus> BonusCreator::drawLight() const {
    const BattleStage& stage = *fighter_.stage;
    // A chance of 2 in 10. Only the stage counts here, not tenseiCount as in isSeasoned.
    const bool isBig = fighter_.services.random.between(1, 10) <= 2 && stage.id >= SeasonedStage;
    const double lights = isBig ? stage.baseLights * 10 * 10 : stage.baseLights * 3;
    // With 7 base lights and a magnification of 1.5, a small gift is 31.5, rounded up to 32; a big
    // one is 1050 and needs a video.
    return Bonus::createLight(std::ceil(lights * lightMagnification), isBig);
}

} // namespace morvane
