/*
 * Runs the killer techniques and sells their levels. A use pays MP unless it is free, counts
 * towards the achievement, and hands the technique a set of handlers that change the fighter's
 * multipliers and change them back. Levels are paid in lights, and the first level of a technique
 * also enlarges the MP pool.
 */
#include "models/fighter/killer_techs.hpp"

#include "libraries/analytics.hpp"
#include "models/fighter.hpp"

namespace morvane {

namespace {

constexpr double MpPerTechnique = 35;

} // namespace

void FighterKillerTechs::useKillerTech(KillerTechId id, bool isFree) {
    const Fighter::Change change(fighter_);
    KillerTech& killerTech = findKillerTechById(id);
    // MP is taken last, so a technique that cannot be used costs nothing. A free use skips both
    // tests.
    if (!isFree && !(killerTech.canUse() && fighter_.useMp(killerTech.getCostMp())))
        return;
    fighter_.updateAchievement(AchievementId::KillerTechCount, ++fighter_.killerTechCount);
    // Without handlers the technique is not started, though the use is counted and logged.
    if (auto handlers = createKillerTechHandlers(killerTech))
        killerTech.use(std::move(*handlers));
    fighter_.services.analytics.logEvent(
        "useKillerTech",
        {{"id", static_cast<int>(id)}, {"stage", fighter_.stage->id}, {"tensei", fighter_.tenseiCount}});
}

void FighterKillerTechs::pauseKillerTechs() {
    std::ranges::for_each(killerTechs, &KillerTech::pause);
}

void FighterKillerTechs::resumeKillerTechs() {
    std::ranges::for_each(killerTechs, &KillerTech::resume);
}

bool FighterKillerTechs::unlockableKillerTechExists() const {
    // Looks only at techniques still locked, and asks both that the hero's level allows learning
    // them and that the lights suffice.
    return std::ranges::any_of(killerTechs, [this](const KillerTech& killerTech) {
        return killerTech.isLocked() && canLevelUpKillerTech(killerTech);
    });
}

bool FighterKillerTechs::canLevelUpKillerTech(const KillerTech& killerTech) const {
    return killerTech.canLevelUp(fighter_.level) && killerTech.getLevelUpCost() <= fighter_.lights;
}

void FighterKillerTechs::levelUpKillerTech(KillerTech& killerTech) {
    if (!canLevelUpKillerTech(killerTech) || !fighter_.useLights(killerTech.getLevelUpCost()))
        return;
    killerTech.levelUp();
    fighter_.bonusCreator.isMpBonusEnabled = true;
    // Level 1 right after a rise means the technique has just been learnt; later levels leave MP
    // alone.
    if (killerTech.level == 1) {
        // The maximum grows first because setMp cuts at it. With 70 of 70 MP and no aura, this
        // gives 105 of 105; in the other order MP would stay at 70.
        fighter_.mpMax += MpPerTechnique;
        fighter_.setMp(fighter_.mp + MpPerTechnique);
    }
}

std::optional<KillerTechHandlers> FighterKillerTechs::createKillerTechHandlers(const KillerTech& killerTech) {
    // The value is worked out when a handler runs, not here, so a level gained in between counts.
    // The lambda holds a reference, so the technique must stay in place while its handlers live.
    const auto value = [&killerTech] { return killerTech.getEffectValue(); };
    switch (killerTech.id) {
    case KillerTechId::Chikara:
        // Only the end is handled: the blow falls when the effect runs out.
        return KillerTechHandlers{.onEndEffect = [this, value] { strikeWithChikara(value()); }};
    case KillerTechId::Moukou:
        // The second handler restores 1, the default in FighterRun, which leaves a product
        // unchanged.
        return KillerTechHandlers{[this, value] { fighter_.killerTechMagnification = value(); },
                                  [this] { fighter_.killerTechMagnification = 1; }};
    case KillerTechId::Tomi:
        return KillerTechHandlers{
            [this, value] { fighter_.lightsPerSlashMagnification = std::max(value(), 1.0); },
            [this] { fighter_.lightsPerSlashMagnification = 0; }};
    case KillerTechId::Gourei:
        return KillerTechHandlers{[this, value] { commandBushos(value()); }, [this] { commandBushos(1); }};
    case KillerTechId::Iyashi:
        // With no last enemy to give time to, control leaves the switch and no handlers are
        // returned.
        if (fighter_.stage->isLastEnemy())
            return KillerTechHandlers{[this, value] { fighter_.stage->enemy->addTime(value()); }};
    }
    return std::nullopt;
}

void FighterKillerTechs::strikeWithChikara(double factor) {
    // The strike is a multiple of the current slash damage, so whatever raises a slash raises it
    // too. It is also added to the damage report.
    const double damage = factor * fighter_.calcSlashDamage();
    fighter_.addDps(damage);
    fighter_.damageCurrentEnemy(damage, Motion::None, false);
    fighter_.dispatchEvent(FighterKillerTechChikara{damage});
}

void FighterKillerTechs::commandBushos(double factor) {
    // The factor is set, not multiplied in, so repeated uses do not pile up and a factor of 1 ends
    // the command.
    for (Busho& busho : fighter_.bushos)
        busho.magnificationByKillerTech = factor;
}

} // namespace morvane
