#pragma once

#include "models/ads_setting.hpp"
#include "models/equipment.hpp"
#include "models/jingi_props.hpp"

#include <map>

namespace morvane {

// The part of the hero that a rebirth sets back to the initial data.
struct FighterRun {
    std::string name;
    int level = 1;
    double lights = 0;
    double mp = 0;
    double mpMax = 0;
    double mpRecoverAmount = 0;
    double damageMagnification = 1;
    double criticalRate = 0; // percent
    double criticalDamageMagnification = 1;
    double killerTechMagnification = 1;     // set by technique 2 while it runs
    double lightsPerSlashMagnification = 0; // set by technique 3 while it runs
    double zakoLightMagnification = 1;
    double bossLightMagnification = 1;
    double tenTimesLightRate = 0; // percent
    double offlineLightMagnification = 1;
    double damage = 0; // dealt by the hero since the last damage-per-second report
    std::optional<Ocho> ocho;

    // The fields that a skill's key names: none, one, or both light factors.
    std::vector<double*> findFields(EffectKey key);
    void describe(RecordFields& fields);
};

// All that is saved of the hero: the run, and what outlasts it.
struct FighterRecord : FighterRun {
    static constexpr std::string_view FILE_NAME = "fighter.json";

    double crystals = 0;
    double jewels = 0;
    FighterJingiProps jingiProps;
    std::map<EquipmentPart, Equipment> equipments;
    std::vector<Equipment> ownedEquipments; // the worn pieces too, in any order
    std::vector<int> openIkusabaIds;

    int tenseiCount = 0;
    int phoenixAdCount = 0;
    double tapCount = 0;
    double killerTechCount = 0;
    double bonusCount = 0;
    double watchedAdCount = 0;
    double totalKillZako = 0;
    double totalKillBoss = 0;
    double totalClearIkusaba = 0;
    double totalLights = 0;
    double totalCrystals = 0;

    // 0 for never.
    DateTimeNumber lastLightRewardVideoTime = 0;
    DateTimeNumber lastCrystalRewardVideoTime = 0;
    DateTimeNumber lastMpRecoverRewardVideoTime = 0;

    std::optional<int> loginBonusCollectNum;
    std::optional<LocalTime> lastLoginBonusCollectDate;
    std::optional<double> lightInterval;
    UnknownFields unknown;

    void describe(RecordFields& fields);
};

} // namespace morvane
