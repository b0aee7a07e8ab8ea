#pragma once

#include "models/fighter/unit.hpp"
#include "models/killer_tech.hpp"

#include <deque>

namespace morvane {

// Learning and using the five killer techniques, and what each of them does.
class FighterKillerTechs : public FighterUnit {
public:
    KillerTech& findKillerTechById(KillerTechId id) { return killerTechs[static_cast<std::size_t>(id) - 1]; }
    // A free use needs no MP and works in any phase, even on a technique not yet learnt.
    virtual void useKillerTech(KillerTechId id, bool isFree = false);
    void pauseKillerTechs();
    void resumeKillerTechs();

    bool unlockableKillerTechExists() const;
    bool canLevelUpKillerTech(const KillerTech& killerTech) const;
    virtual void levelUpKillerTech(KillerTech& killerTech);

    std::deque<KillerTech> killerTechs; // in the order of their ids

protected:
    explicit FighterKillerTechs(Fighter& fighter) : FighterUnit(fighter) {}

    // Nothing for technique 5 while there is no stage boss to use it on.
    std::optional<KillerTechHandlers> createKillerTechHandlers(const KillerTech& killerTech);

private:
    void strikeWithChikara(double factor);
    void commandBushos(double factor);
};

} // namespace morvane
