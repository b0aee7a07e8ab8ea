/*
 * Moves lights, crystals and jewels in and out of the fighter's record and tells listeners of each
 * change. Found lights and crystals pass through a claim: the find is dispatched first, and the
 * balance grows only when the claim is called. Lights and crystals also feed running totals that
 * spending never lowers, and those totals drive the achievements. Spending lights or crystals
 * reports whether it succeeded, while jewels rely on a check made beforehand.
 */
#include "models/fighter/purse.hpp"

#include "libraries/analytics.hpp"
#include "models/amounts.hpp"
#include "models/fighter.hpp"

namespace morvane {

namespace {

void add(double& held, double amount) {
    // The result is held at 0 or above: 30 held and an amount of -50 leave 0, not -20.
    held = std::max(keepFinite(held + amount), 0.0);
}

} // namespace

void FighterPurse::findLights(LightSource source, double amount, bool isTenTimes,
                              std::optional<BonusOrigin> origin) {
    // The amount in the event and the one in the claim are the same, so what is shown is what will
    // be credited.
    fighter_.dispatchEvent(FighterFindLights{source, amount, isTenTimes, origin, promiseLights(amount)});
}

Claim FighterPurse::promiseLights(double amount) {
    // The amount is copied into the claim, which can therefore be called long after this returns.
    return fighter_.claims.openForLights([this, amount] { obtainLights(amount); });
}

void FighterPurse::obtainLights(double amount) {
    add(fighter_.lights, amount);
    add(fighter_.totalLights, amount);
    fighter_.updateAchievement(AchievementId::TotalLights, fighter_.totalLights);
    // The second value marks a credit; useLights leaves it out, which is how listeners tell the
    // two apart.
    fighter_.dispatchEvent(FighterLightsChanged{fighter_.lights, amount});
}

bool FighterPurse::useLights(double amount) {
    // NaN needs its own test: comparing it with the balance is false, so it would pass as
    // affordable and turn the balance into NaN.
    if (std::isnan(amount) || amount > fighter_.lights)
        return false;
    fighter_.lights -= amount;
    fighter_.dispatchEvent(FighterLightsChanged{fighter_.lights});
    return true;
}

void FighterPurse::findCrystals(double amount, CrystalReason reason) {
    // Amount and reason are both kept in the claim, because the reason is logged only when the
    // crystals are credited.
    const Claim claim = fighter_.claims.open([this, amount, reason] { obtainCrystals(amount, reason); });
    fighter_.dispatchEvent(FighterFindCrystals{amount, reason, claim});
}

void FighterPurse::obtainCrystals(double amount, CrystalReason reason) {
    add(fighter_.crystals, amount);
    add(fighter_.totalCrystals, amount);
    fighter_.updateAchievement(AchievementId::TotalCrystals, fighter_.totalCrystals);
    fighter_.dispatchEvent(FighterCrystalsChanged{fighter_.crystals});
    fighter_.services.analytics.logEvent("clystals", {{"status", "obtain"},
                                                      {"num", amount},
                                                      {"reason", nameOf(reason)},
                                                      {"stage", fighter_.stage->id},
                                                      {"tensei", fighter_.tenseiCount}});
}

bool FighterPurse::useCrystals(double amount) {
    if (amount > fighter_.crystals) {
        // A refusal is announced here, unlike one in useLights, so callers need only return.
        fighter_.dispatchEvent(FighterCrystalsChangedFailure{});
        return false;
    }
    // An amount equal to the whole balance is accepted and leaves 0.
    fighter_.crystals -= amount;
    fighter_.dispatchEvent(FighterCrystalsChanged{fighter_.crystals});
    fighter_.services.analytics.logEvent("clystals", {{"status", "use"},
                                                      {"num", amount},
                                                      {"stage", fighter_.stage->id},
                                                      {"tensei", fighter_.tenseiCount}});
    return true;
}

void FighterPurse::obtainJewels(double amount, JewelSource how) {
    add(fighter_.jewels, amount);
    // Two events follow a credit: the first is the one that spending sends too, the second adds
    // where the jewels came from.
    fighter_.dispatchEvent(FighterJewelsChanged{fighter_.jewels});
    fighter_.dispatchEvent(FighterObtainJewels{fighter_.jewels, how});
}

void FighterPurse::useJewels(double amount) {
    // Nothing is tested here, so a caller that skips the check can drive the balance below 0. The
    // treasures test the price against the balance before they call.
    fighter_.jewels -= amount;
    fighter_.dispatchEvent(FighterJewelsChanged{fighter_.jewels});
}

} // namespace morvane
