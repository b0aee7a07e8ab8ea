/*
 * Opens bonuses and pays them out. Without a video, `openBonus` goes straight on to
 * `obtainBonusContent`; with one, that is left to a later call. The login bonus has its own path:
 * `checkDailyBonus` only announces it, and `getLoginBonus` grants the day's rewards and reports
 * what was given.
 */
#include "models/fighter/bonuses.hpp"

#include "models/fighter.hpp"

namespace morvane {

// The services are passed in because `fighter.services` is a member of the derived class and does
// not exist yet while its bases are being built.
FighterBonuses::FighterBonuses(Fighter& fighter, const ModelServices& services)
    : FighterUnit(fighter), bonusCreator(fighter), phoenixBonusCreator(fighter), offlineBonus(fighter),
      loginBonus(fighter, services.wallClock) {}

void FighterBonuses::openBonus(Bonus& bonus) {
    // Keeps the bonus alive through both calls. It must already be owned by a `shared_ptr`.
    const auto held = bonus.shared_from_this();
    bonus.open();
    if (!bonus.withAd)
        obtainBonusContent(bonus);
}

void FighterBonuses::obtainBonusContent(Bonus& bonus) {
    const Fighter::Change change(fighter_);
    // A listener may well drop the view that holds the bonus.
    const auto held = bonus.shared_from_this();
    // Set before the grant, so that listeners called during it already see a used bonus.
    bonus.isUsed = true;
    grant(bonus);
    fighter_.updateAchievement(AchievementId::BonusCount, ++fighter_.bonusCount);
    if (bonus.withAd)
        fighter_.updateAchievement(AchievementId::WatchedAdCount, ++fighter_.watchedAdCount);
}

void FighterBonuses::checkDailyBonus() {
    if (loginBonus.canGetBonus())
        fighter_.dispatchEvent(FighterCheckDailyBonus{});
}

void FighterBonuses::getLoginBonus() {
    const Fighter::Change change(fighter_);
    const LoginBonus::Day* day = loginBonus.getBonus();
    if (!day)
        return;
    std::vector<LoginReward> granted;
    for (const LoginReward& reward : *day)
        granted.push_back(grant(reward));
    fighter_.dispatchEvent(FighterGetLoginBonus{std::move(granted), *fighter_.loginBonusCollectNum});
}

void FighterBonuses::grant(Bonus& bonus) {
    const Bonus::Params& params = bonus.params;
    const auto findLights = [&](LightSource source, double amount) {
        fighter_.findLights(source, amount, false, bonus.origin);
    };
    switch (bonus.type) {
    case BonusType::Light:
        findLights(LightSource::PegionBonus, params.amount);
        break;
    case BonusType::Crystal:
        fighter_.findCrystals(params.amount, CrystalReason::Bonus);
        break;
    case BonusType::MpRecover:
        // The MP waits in a claim that travels with the event. The amount is copied into it, so
        // paying does not need the bonus to be alive still.
        fighter_.dispatchEvent(
            FighterObtainBonus{bonus.shared_from_this(),
                               fighter_.claims.open([this, mp = params.amount] { fighter_.setMp(mp); })});
        break;
    case BonusType::KillerTech:
        fighter_.useKillerTech(params.killerTechId, true);
        break;
    case BonusType::PhoenixLight:
    case BonusType::Phoenix:
        ++fighter_.phoenixAdCount;
        findLights(LightSource::PhoenixBonus,
                   bonus.type == BonusType::Phoenix ? params.lightAmount : params.amount);
        for (const auto& [id, amount] : params.items)
            fighter_.obtainItem(id, amount);
        break;
    case BonusType::OfflineBonus:
        // The rate counts only with a video: 1,000 at rate 3 gives 3,000 with one and 1,000
        // without.
        findLights(LightSource::OfflineBonus, bonus.withAd ? params.amount * params.rate : params.amount);
        break;
    }
}

// Gives back what the player got, which for lights is no longer the table's factor.
LoginReward FighterBonuses::grant(LoginReward reward) {
    switch (reward.name) {
    case LoginRewardKind::Light:
        // A factor of 20 where `zakoLights` is 50 becomes 1,000, which is also what the event
        // reports.
        reward.value *= fighter_.stage->zakoLights;
        fighter_.obtainLights(reward.value);
        break;
    case LoginRewardKind::Crystals:
        fighter_.findCrystals(reward.value, CrystalReason::LoginBonus);
        break;
    case LoginRewardKind::Item:
        // Here the value is no amount but the id of the item.
        fighter_.obtainItem(static_cast<ItemId>(static_cast<int>(reward.value)));
        break;
    case LoginRewardKind::Equipment:
        // The value plays no part here; the current stage decides the draw.
        fighter_.obtainEquipment(Equipment::getRandomly(fighter_.stage->id, fighter_.services.random));
        break;
    }
    return reward;
}

} // namespace morvane
