#include "shopper.hpp"

#include "models/amounts.hpp"
#include "models/fighter.hpp"

namespace morvane {

namespace {

// Beside the best level on offer: a level at this share of its price is bought first, which keeps everyone on
// the way to their next skill; and a general, skill or technique at up to this many times its price is saved
// up for.
constexpr double Bargain = 0.5;
constexpr double WorthWaitingFor = 5;

struct Offer {
    double price = Infinite;
    double gain = 0; // damage per second
    Callback buy;
};

double estimateTapDps(const Fighter& fighter) {
    const double chance = std::min((fighter.criticalRate + fighter.jingiProps.criticalRate) / 100, 1.0);
    return TapsPerSecond * std::lerp(fighter.calcSlashDamage(false), fighter.calcSlashDamage(true), chance);
}

// The share by which one level raises damage that grows as level^power, with the doubling every twenty levels
// spread evenly over them.
double estimateGrowth(int level, double power) {
    return power / std::max(level, 1) + std::log(2.0) / 20;
}

std::vector<Offer> listLevels(Fighter& fighter) {
    std::vector<Offer> offers{{fighter.getLevelUpCostFrom(1),
                               estimateTapDps(fighter) * estimateGrowth(fighter.level, 1.3),
                               [&fighter] { fighter.levelUp(1); }}};
    const int jingiCount = fighter.countOwnedJingis();
    for (Busho* busho : fighter.getUnlockedBushos()) {
        const double dps = busho->calcDamage(fighter.getDamageMagnificationForBusho(*busho), jingiCount);
        offers.push_back({busho->getLevelUpCostFrom(1, busho->level), dps * estimateGrowth(busho->level, 1),
                          [&fighter, busho] { fighter.levelUpBusho(*busho, 1); }});
    }
    return offers;
}

// The cheapest general, skill or technique that only lights stand in the way of.
Offer findNovelty(Fighter& fighter) {
    Offer cheapest;
    const auto consider = [&cheapest](double price, auto buy) {
        if (price < cheapest.price)
            cheapest = {.price = price, .buy = buy};
    };
    for (Busho& busho : fighter.bushos) {
        if (busho.isLocked() && busho.canUnlock(fighter.ocho))
            consider(busho.unlockCost, [&] { fighter.levelUpBusho(busho, 1); });
        else if (const Skill* skill = busho.getUnlockableSkill())
            consider(skill->unlockCost, [&] { fighter.unlockBushoSkill(busho); });
    }
    for (KillerTech& killerTech : fighter.killerTechs) {
        if (killerTech.canLevelUp(fighter.level))
            consider(killerTech.getLevelUpCost(), [&] { fighter.levelUpKillerTech(killerTech); });
    }
    return cheapest;
}

Offer chooseOffer(Fighter& fighter, Habit habit) {
    const std::vector<Offer> levels = listLevels(fighter);
    const Offer& cheapest = *std::ranges::min_element(levels, {}, &Offer::price);
    const Offer& best =
        habit == Habit::Cheapest ? cheapest : *std::ranges::max_element(levels, {}, [](const Offer& offer) {
            return offer.gain / offer.price;
        });
    if (cheapest.price <= best.price * Bargain)
        return cheapest;
    const Offer novelty = findNovelty(fighter);
    return novelty.price <= std::max(best.price * WorthWaitingFor, fighter.lights) ? novelty : best;
}

} // namespace

void spendLights(Fighter& fighter, Habit habit) {
    for (Offer offer; (offer = chooseOffer(fighter, habit)).price <= fighter.lights;)
        offer.buy();
}

void spendJewels(Fighter& fighter) {
    while (fighter.canDiscoverJingi())
        fighter.discoverJingi();
    const double limit = Jingi::getDiscoveryCost(fighter.countOwnedJingis()) / 10;
    for (Jingi* jingi : fighter.ownedJingis()) {
        while (fighter.canLevelUpJingi(*jingi) && jingi->getLevelUpCost() <= limit)
            fighter.levelUpJingi(*jingi);
    }
}

void spendCrystals(Fighter& fighter) {
    for (auto& [id, achievement] : fighter.achievements)
        fighter.collectReward(achievement);
    if (fighter.crystals >= Equipment::PRICE)
        fighter.purchaseEquipment();
}

void wearIfBetter(Fighter& fighter, const Equipment& equipment) {
    const auto worn = fighter.equipments.find(equipment.part);
    if (worn == fighter.equipments.end() || worn->second.getValue() < equipment.getValue())
        fighter.equip(equipment);
}

double estimateDps(const Fighter& fighter) {
    return estimateTapDps(fighter) + fighter.calcTotalBushoDps();
}

} // namespace morvane
