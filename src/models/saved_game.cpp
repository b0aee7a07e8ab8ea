/*
 * Loads, checks and saves the fighter's files through one list, visitFiles. The type of each
 * member selects how it is decoded: a single record is read over its initial value, while a list
 * is read afresh and then compared with the initial list. Loading therefore needs loadInitial
 * first and loadSaved after it, on the same object.
 */
#include "models/saved_game.hpp"

#include "models/record_files.hpp"

#include <set>

namespace morvane {

namespace {

// Loading, checking and saving all go through this list, so a member left out here would be
// neither read nor written.
template <class Visitor>
void visitFiles(SavedGame& game, Visitor visit) {
    visit(FighterRecord::FILE_NAME, game.fighter);
    visit(StageRecord::FILE_NAME, game.stage);
    visit(BushoRecord::FILE_NAME, game.bushos);
    visit(KillerTechRecord::FILE_NAME, game.killerTechs);
    visit(ItemRecord::FILE_NAME, game.items);
    visit(Jingi::FILE_NAME, game.jingis);
    visit(AchievementRecord::FILE_NAME, game.achievements);
    visit(Tutorial::FILE_NAME, game.tutorial);
    visit(BonusSetting::FILE_NAME, game.bonusSetting);
    visit(AdsSettingRecord::FILE_NAME, game.adsSetting);
}

// Names and ids are the keys of pictures and voices, so a record may only have those that the game ships.
template <class Record>
std::string identify(const Record& record) {
    // Both parts have to match: a known name under another id is refused.
    return std::to_string(static_cast<int>(record.id)) + " " + record.name;
}

std::string identify(const Jingi& jingi) {
    return jingi.name;
}

std::string identify(const AchievementRecord& achievement) {
    return std::string(nameOf(achievement.id));
}

template <class Record>
void checkIdentities(const std::vector<Record>& saved, const std::vector<Record>& initial) {
    if (saved.empty())
        throw DamagedRecord("the list is empty");
    // Each match is erased, so a second entry with the same identity finds nothing. If "1 A" and
    // "2 B" are shipped, a saved list with "1 A" twice fails at its second entry, while one with
    // "2 B" alone passes here.
    std::set<std::string> unseen;
    for (const Record& record : initial)
        unseen.insert(identify(record));
    for (const Record& record : saved) {
        if (unseen.erase(identify(record)) == 0)
            throw DamagedRecord(identify(record) + " is unknown or listed twice");
    }
}

void checkSkillNames(const std::vector<BushoRecord>& saved, const std::vector<BushoRecord>& initial) {
    // Holds views into the strings of the initial list, which must stay unchanged while this set
    // is in use. The names of all bushos are pooled, so a skill is looked up without regard to its
    // owner.
    std::set<std::string_view> known;
    for (const BushoRecord& busho : initial) {
        for (const Skill& skill : busho.skills)
            known.insert(skill.effect.name);
    }
    for (const BushoRecord& busho : saved) {
        for (const Skill& skill : busho.skills) {
            if (!known.contains(skill.effect.name))
                throw DamagedRecord("the skill " + skill.effect.name + " is unknown");
        }
    }
}

// A field that a saved record lacks has its initial value.
template <class Record>
Record decodeSaved(const Json& json, const Record& initial) {
    // RecordFields alone would let an empty list stand for a record without fields.
    if (!json.is_object())
        throw DamagedRecord("it is not a record");
    return RecordFields::read(json, initial);
}

template <class Record>
std::vector<Record> decodeSaved(const Json& json, const std::vector<Record>& initial) {
    auto saved = RecordFields::read<std::vector<Record>>(json);
    checkIdentities(saved, initial);
    if constexpr (std::is_same_v<Record, BushoRecord>)
        checkSkillNames(saved, initial);
    // These two are looked up by position.
    if constexpr (std::is_same_v<Record, KillerTechRecord> || std::is_same_v<Record, ItemRecord>) {
        // Lists of different lengths are unequal, so this one comparison finds both a gap and a
        // wrong order.
        if (!std::ranges::equal(saved, initial, {}, &Record::id, &Record::id))
            throw DamagedRecord("the list is incomplete or out of order");
    }
    return saved;
}

} // namespace

SavedGame SavedGame::loadInitial(ModelHelper& modelHelper) {
    SavedGame game;
    visitFiles(
        game, [&]<class T>(std::string_view name, T& record) { record = loadShipped<T>(modelHelper, name); });
    return game;
}

void SavedGame::loadSaved(ModelHelper& modelHelper) {
    visitFiles(*this, [&](std::string_view name, auto& record) {
        // The record serves as the initial value while it is decoded, and is assigned only once
        // decoding has succeeded. A throw halfway leaves it as it was.
        modelHelper.readSaved(name, [&](const Json& json) { record = decodeSaved(json, record); });
    });
}

void SavedGame::listFiles(ModelHelper& modelHelper, Loadsave::SavedFiles& files) {
    // Only lends its member types to the visitor; its values are not used. Each check loads the
    // shipped copy again when it is called, through modelHelper, which must therefore outlive the
    // table.
    SavedGame kinds;
    visitFiles(kinds, [&]<class T>(std::string_view name, T&) {
        files.emplace(name, [&modelHelper, name](const Json& json) {
            return ModelHelper::faultOfReading(
                [&](const Json& saved) { decodeSaved(saved, loadShipped<T>(modelHelper, name)); }, json);
        });
    });
}

void SavedGame::save(ModelHelper& modelHelper) && {
    // Every closure below shares ownership of this object, so its reference to a record stays
    // valid until that text has been made, even after this function has returned. The caller's own
    // object is left moved from.
    const auto game = std::make_shared<SavedGame>(std::move(*this));
    Loadsave::Records files;
    visitFiles(*game, [&](std::string_view name, auto& record) {
        files.emplace(name, std::make_shared<const DeferredText>(
                                [game, &record] { return encodeJson(encodeRecord(record)); }));
    });
    modelHelper.saveTogether(std::move(files));
}

} // namespace morvane
