/*
 * Discovers, raises and salvages treasures, and keeps the bonus fields they feed in step. The
 * fields hold accumulated results, not a sum worked out on demand: each level gained is applied
 * once through applyJingi. A salvage cannot simply subtract its share, so removeJingiEffect resets
 * the touched fields and replays the treasures still owned. Both directions rely on findTargets to
 * turn an effect into the fields it reaches.
 */
#include "models/fighter/jingis.hpp"

#include "models/fighter.hpp"
#include "platform/core/random.hpp"

namespace morvane {

namespace {

// The pointers lead into the given vector, so they hold only while it is not resized.
std::vector<Jingi*> selectByOwnership(std::vector<Jingi>& jingis, bool isOwned) {
    std::vector<Jingi*> selected;
    for (Jingi& jingi : jingis) {
        // An owned treasure has isLocked() false, so it is picked when isOwned is true; a locked
        // one is picked when isOwned is false.
        if (jingi.isLocked() != isOwned)
            selected.push_back(&jingi);
    }
    return selected;
}

} // namespace

std::vector<Jingi*> FighterJingis::ownedJingis() {
    return selectByOwnership(jingis, true);
}

int FighterJingis::countOwnedJingis() const {
    return static_cast<int>(std::ranges::count_if(jingis, std::not_fn(&Jingi::isLocked)));
}

double FighterJingis::sumJingiDamageBonus() const {
    double sum = 0;
    for (const Jingi& jingi : jingis) {
        if (!jingi.isLocked())
            sum += jingi.getDamageBonus();
    }
    return sum;
}

bool FighterJingis::hasDiscoveredAllJingis() const {
    // An empty list counts as fully discovered, which also keeps discoverJingi from picking out of
    // nothing.
    return std::ranges::none_of(jingis, &Jingi::isLocked);
}

bool FighterJingis::canDiscoverJingi() const {
    return !hasDiscoveredAllJingis() && Jingi::getDiscoveryCost(countOwnedJingis()) <= fighter_.jewels;
}

bool FighterJingis::canLevelUpJingi(const Jingi& jingi) const {
    // The cost is an optional, read only once canLevelUp() has said yes.
    return jingi.canLevelUp() && *jingi.getLevelUpCost() <= fighter_.jewels;
}

void FighterJingis::discoverJingi() {
    if (!canDiscoverJingi())
        return;
    // The price depends on how many treasures are owned, so it is taken before the unlock changes
    // that count.
    const double price = Jingi::getDiscoveryCost(countOwnedJingis());
    const std::vector<Jingi*> candidates = selectByOwnership(jingis, false);
    // There is at least one candidate, because canDiscoverJingi fails when no treasure is locked.
    Jingi& jingi = *fighter_.services.random.pick(candidates);
    jingi.unlock();
    jingi.saveUnlockCost(price);
    fighter_.useJewels(price);
    applyJingi(jingi);
    fighter_.updateAchievement(AchievementId::OwnedJingis, countOwnedJingis());
    fighter_.dispatchEvent(FighterDiscoverJingi{jingi});
}

void FighterJingis::levelUpJingi(Jingi& jingi) {
    if (!canLevelUpJingi(jingi))
        return;
    // Taken before the level changes, so that the jewels paid are those that were checked.
    const double price = *jingi.getLevelUpCost();
    jingi.levelUp();
    fighter_.useJewels(price);
    applyJingi(jingi);
    fighter_.dispatchEvent(FighterLevelUpJingi{jingi});
}

void FighterJingis::salvageJingi(Jingi& jingi) {
    const Fighter::Change change(fighter_);
    // The lock is tested first, so no crystals are spent on a treasure that is not owned.
    if (jingi.isLocked() || !fighter_.useCrystals(Jingi::getSalvageCost(countOwnedJingis())))
        return;
    fighter_.obtainJewels(jingi.getJewelsFromSalvage(), JewelSource::Salvage);
    // This comes before the effect is removed: the rebuild walks the owned treasures and would put
    // this one's share back if it still counted among them.
    jingi.salvage();
    removeJingiEffect(jingi);
    fighter_.dispatchEvent(FighterSalvageJingi{jingi});
}

// Reading the record has made sure that each holder has the key.
std::vector<FighterJingis::Target> FighterJingis::findTargets(const JingiEffect& effect) {
    std::vector<Target> targets;
    const auto add = [&]<class Props>(Props& props) {
        // The neutral value is what a freshly made holder of the same type has under that key. It
        // is copied out before the temporary is gone.
        targets.push_back({props.find(effect.targetKey), *Props().find(effect.targetKey)});
    };
    const EffectTarget target = effect.target;
    if (target == EffectTarget::Fighter || target == EffectTarget::AllCharacter)
        add(fighter_.jingiProps);
    if (target == EffectTarget::KillerTech)
        add(fighter_.findKillerTechById(*effect.id).jingiProps);
    if (target == EffectTarget::Busho || target == EffectTarget::AllCharacter) {
        // Both single-target and all-character effects pass through reaches(), so a busho can
        // still be left out by its ocho.
        for (Busho& busho : fighter_.bushos) {
            if (effect.reaches(busho.ocho))
                add(busho.jingiProps);
        }
    }
    if (target == EffectTarget::Jingi) {
        // Every treasure is a target, the locked ones and the effect's own holder included, so one
        // discovered later already has the bonus.
        for (Jingi& jingi : jingis)
            targets.push_back({&jingi.initialDamageBonus, jingi.defaultInitialDamageBonus});
    }
    return targets;
}

// Adds the share of a single level. It must run once for each level gained, since the rebuild
// after a salvage replays an effect as many times as its level.
void FighterJingis::applyJingi(const Jingi& jingi) {
    for (const Target& target : findTargets(jingi.effect))
        jingi.effect.applyTo(*target.field);
    if (jingi.effect.target == EffectTarget::Busho || jingi.effect.target == EffectTarget::AllCharacter)
        fighter_.updateAchievement(AchievementId::TotalBushoDps, fighter_.calcTotalBushoDps());
}

// The fields it touched start again from neutral, and the treasures that remain put their shares back.
void FighterJingis::removeJingiEffect(const Jingi& jingi) {
    const std::vector<Target> cleared = findTargets(jingi.effect);
    for (const Target& target : cleared)
        *target.field = target.neutral;
    for (const Jingi* other : ownedJingis()) {
        for (const Target& target : findTargets(other->effect)) {
            // Only the cleared fields are refilled. If a hero-only treasure goes while an
            // all-character one remains, the latter is replayed on the hero's field but not on the
            // bushos, who would otherwise get it twice.
            if (std::ranges::find(cleared, target.field, &Target::field) == cleared.end())
                continue;
            // A treasure at level 3 is applied three times, as it was when it was raised.
            for (int level = 0; level < other->level; ++level)
                other->effect.applyTo(*target.field);
        }
    }
}

} // namespace morvane
