#pragma once

#include "models/fighter/achievements.hpp"
#include "models/fighter/attack.hpp"
#include "models/fighter/bonuses.hpp"
#include "models/fighter/bushos.hpp"
#include "models/fighter/campaign.hpp"
#include "models/fighter/equipments.hpp"
#include "models/fighter/hero.hpp"
#include "models/fighter/items.hpp"
#include "models/fighter/jingis.hpp"
#include "models/fighter/killer_techs.hpp"
#include "models/fighter/mp.hpp"
#include "models/fighter/purse.hpp"
#include "models/fighter_events.hpp"
#include "models/fighter_record.hpp"
#include "models/tutorial.hpp"

namespace morvane {

struct SavedGame;

// The player's hero, and the root of the game state. Its fields are those of `FighterRecord`, and its
// operations those of the units in fighter/, one per concern. The fighter itself does only what touches all
// of them: restoring, saving and rebirth. Starting a loop that already runs does nothing.
class Fighter : public FighterRecord,
                public EventDispatcher,
                public FighterPurse,
                public FighterHero,
                public FighterMp,
                public FighterCampaign,
                public FighterAttack,
                public FighterKillerTechs,
                public FighterBushos,
                public FighterItems,
                public FighterEquipments,
                public FighterJingis,
                public FighterAchievements,
                public FighterBonuses {
public:
    static constexpr int TENSEI_STAGE = 75;
    static constexpr int TENSEI_LEVEL = 500;

    // Restores the saved game. A file that is missing or damaged falls back on its initial copy.
    explicit Fighter(const ModelServices& services) : Fighter(services, Origin::SavedGame) {}

    // Writes the ten files, together or not at all, without waiting for the disk. During a change, once the
    // change is done.
    virtual void save();
    // Pays every claim that an animation still holds. Call it before the save with which the game goes away.
    void settle() { claims.settle(); }

    bool canTensei() const { return stage->id >= TENSEI_STAGE && level >= TENSEI_LEVEL; }
    double calcJewels() const;
    // Does not ask `canTensei`. Lights that are still in the air are lost.
    void tensei();

    void clearTutorial(TutorialType type) { tutorial.update(type); }
    // Takes what the server's ad configuration says of the lights' pace, the bonuses and the offers. The
    // spawners' periods are read on the worker, from a copy, and land in a later frame; a save meanwhile
    // holds those that were before.
    void tune(std::shared_ptr<const Json> configuration);

    // Held by an operation whose effects come one after another. A save asked for meanwhile, by the operation
    // or by a listener of its events, waits until the outermost change is done, so that it holds all of it.
    class Change {
    public:
        explicit Change(Fighter& fighter);
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;
        ~Change();

    private:
        Fighter& fighter_;
        int exceptions_;
    };

    const ModelServices services;
    Claims claims;
    Tutorial tutorial;
    AdsSetting adsSetting;

protected:
    enum class Origin { SavedGame, InitialData };

    Fighter(const ModelServices& services, Origin origin);

private:
    void restore(SavedGame&& game);
    void resumeRun();

    FighterRun initialRun_;
    int changes_ = 0;
    bool isSaveAsked_ = false;
    Handle tuning_;
};

} // namespace morvane
