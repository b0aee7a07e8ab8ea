/*
 * Holds the shipped tables against each other, against the sprite sheets and sounds, and against
 * the code that reads them. The fixture takes its records from the fighter that ModelTest has
 * launched and its sheets through the same loadsave, so nothing has to be played or saved first.
 * Names are compared as sets, which shows a gap on either side. The last suite plays simulated
 * games for each dynasty and holds their medians against the balance goals.
 */
#include "model_test.hpp"

#include "config/config.hpp"
#include "goals.hpp"
#include "libraries/format.hpp"
#include "models/translation.hpp"

#include <nlohmann/json.hpp>

#include <regex>
#include <set>

namespace morvane::testing {

namespace {

class GameData : public ModelTest {
protected:
    // The table stays in a local because the loop refers into it. A sheet without "frames", or a
    // frame without "name", makes at() throw and so fails the test.
    std::set<std::string> listFrames(const std::string& sheet) {
        std::set<std::string> names;
        const Json json = loadsave->loadTable(SpritesDir + sheet + ".json", Folder::Resource);
        for (const Json& frame : json.at("frames"))
            names.insert(frame.at("name").get<std::string>());
        return names;
    }

    // Takes any range whose elements have a `name`. A repeated name fails the test at once, since
    // the set would otherwise swallow it and the comparison could still pass.
    template <class Records>
    static std::set<std::string> listNames(const Records& records) {
        std::set<std::string> names;
        for (const auto& record : records)
            EXPECT_TRUE(names.insert(record.name).second) << record.name << " is there twice";
        return names;
    }

    // `name` is relative to AudiosDir and carries its subfolder and extension.
    bool hasAudio(const std::string& name) { return files.exists(AudiosDir + name, Folder::Resource); }
};

// Equality fails for a record without a frame as well as for a frame without a record. Items need
// only be a subset, so their sheet may hold further pictures.
TEST_F(GameData, EveryNameHasItsPicture) {
    EXPECT_EQ(listNames(fighter->bushos), listFrames("cut_in_for_mask"));
    EXPECT_EQ(listNames(fighter->jingis), listFrames("jingi_icons"));
    EXPECT_EQ(listNames(fighter->killerTechs), listFrames("killer_tech_button"));
    EXPECT_THAT(listNames(fighter->items), ::testing::IsSubsetOf(listFrames("item_icon")));

    // Gathered by hand, because generals may share a skill name and listNames would report that as
    // a failure.
    std::set<std::string> skillNames;
    for (const Busho& busho : fighter->bushos) {
        for (const Skill& skill : busho.skills)
            skillNames.insert(skill.effect.name);
    }
    EXPECT_EQ(skillNames, listFrames("busho_skills"));

    const std::set<std::string> equipmentFrames = listFrames("equipments");
    // The fixture's dice would give the highest draw each time, and so the same piece over and
    // over. ASSERT ends the test at the first missing picture instead of reporting it for up to
    // 3000 draws.
    Random random;
    for (int draw = 0; draw < 3000; ++draw)
        ASSERT_TRUE(equipmentFrames.contains(Equipment::getRandomly(1, random).name));
}

TEST_F(GameData, GeneralsAreCompleteAndEachDynastyHasTheSameChoice) {
    std::set<int> ids;
    std::map<Ocho, std::vector<double>> limitedCosts;
    for (const Busho& busho : fighter->bushos) {
        SCOPED_TRACE(busho.name);
        ids.insert(busho.id);
        EXPECT_THAT(busho.skills, SizeIs(12));
        // Equal neighbours pass, so two skills may unlock at the same level.
        EXPECT_TRUE(std::ranges::is_sorted(busho.skills, {}, &Skill::unlockLevel));
        EXPECT_FALSE(busho.tojo.empty() || busho.appear.empty() || busho.introduction.empty());
        EXPECT_TRUE(hasAudio("busho_open/" + std::to_string(busho.id) + "_toujou.mp3"));
        if (busho.limited)
            limitedCosts[busho.ocho].push_back(busho.unlockCost);
    }
    // Counts distinct ids: thirty generals of whom two share an id would give 29.
    EXPECT_THAT(ids, SizeIs(30));
    // This order also makes the cost lists below comparable, as each was filled in the order of
    // the generals.
    EXPECT_TRUE(std::ranges::is_sorted(fighter->bushos, {}, &Busho::unlockCost));
    EXPECT_THAT(limitedCosts[Ocho::Gi], SizeIs(3));
    EXPECT_EQ(limitedCosts[Ocho::Go], limitedCosts[Ocho::Gi]);
    EXPECT_EQ(limitedCosts[Ocho::Shoku], limitedCosts[Ocho::Gi]);
}

TEST_F(GameData, DescriptionsTakeTheNumbersTheyAreGivenAndEveryTreasureDoesSomething) {
    EXPECT_THAT(fighter->findItemById(ItemId::Lights).description, ::testing::HasSubstr("%s"));
    for (const KillerTech& killerTech : fighter->killerTechs) {
        const bool isTimed = killerTech.id != KillerTechId::Chikara && killerTech.id != KillerTechId::Iyashi;
        // Counts percent signs, not placeholders, so a literal percent written as %% would count
        // twice.
        EXPECT_EQ(std::ranges::count(killerTech.description, '%'), isTimed ? 2 : 1) << killerTech.name;
    }
    for (const Jingi& jingi : fighter->jingis) {
        // The texts are equal if the placeholder is missing, but also if rounding hides the step:
        // 0.001 and 0.002 both read 0.00 with two decimals.
        EXPECT_NE(formatText(jingi.description, jingi.getShownEffectValue(1)),
                  formatText(jingi.description, jingi.getShownEffectValue(2)));
        // The pages show a sum over the levels, and no rule reads these three keys.
        EXPECT_EQ(jingi.effect.operation, Operation::Add) << jingi.name;
        EXPECT_THAT(jingi.effect.targetKey,
                    ::testing::Not(::testing::AnyOf(EffectKey::ZakoLights, EffectKey::BossLights,
                                                    EffectKey::JingiBonus)));
    }
}

TEST_F(GameData, EveryAchievementHasRisingMilestonesThatFitItsRow) {
    for (const AchievementId id : valuesOf<AchievementId>()) {
        const std::vector<Milestone>& milestones = fighter->achievements.at(id).milestones;
        EXPECT_LE(milestones.size(), 5) << nameOf(id);
        EXPECT_TRUE(std::ranges::is_sorted(milestones, {}, &Milestone::value)) << nameOf(id);
    }
}

TEST_F(GameData, StoriesAndBanterReferToWhatIsThere) {
    std::map<Ocho, std::vector<const Ikusaba*>> byOcho;
    for (const Ikusaba& ikusaba : fighter->ikusabas.findAll()) {
        SCOPED_TRACE(ikusaba.name);
        // These pointers are used after the loop, so findAll has to hand out the stored battles
        // themselves, not copies.
        byOcho[ikusaba.ocho].push_back(&ikusaba);
        EXPECT_EQ(ikusaba.stageId % 10, 0);
        EXPECT_EQ(fighter->ikusabas.find(ikusaba.stageId, ikusaba.ocho), &ikusaba);
        // The battle is already in its list here, so the ninth sees a size of 9 and must not be
        // the last, while the tenth sees 10 and must be.
        EXPECT_EQ(ikusaba.isLastOfOcho(), byOcho[ikusaba.ocho].size() == 10);
        EXPECT_TRUE(fighter->findBushoByName(ikusaba.busho));
        EXPECT_TRUE(hasAudio(ikusaba.bgm) && hasAudio("busho_open/" + ikusaba.meigen.audioFile));
    }
    for (const Ocho ocho : valuesOf<Ocho>()) {
        EXPECT_THAT(byOcho[ocho], SizeIs(10));
        EXPECT_TRUE(std::ranges::is_sorted(byOcho[ocho], {}, &Ikusaba::stageId));
    }
    for (const TalkSelector::Talk& talk : fighter->talkSelector.talks) {
        EXPECT_THAT(talk.combination, ::testing::IsSubsetOf(listNames(fighter->bushos)));
        for (const TalkSelector::Conversation& conversation : talk.lines) {
            for (const TalkLine& line : conversation)
                EXPECT_THAT(talk.combination, ::testing::Contains(line.name));
        }
    }
}

TEST_F(GameData, KoreanKeepsThePlaceholdersAndCoversTheNamesAndEffectsShown) {
    const auto listPlaceholders = [](std::string_view text) {
        // "%%" is matched as a unit from the left, so "%%d" yields "%%" and not "%d".
        static const std::regex Placeholder("%(s|d|\\.2f|%)");
        std::vector<std::string> found;
        for (std::cregex_iterator it(text.begin(), text.end(), Placeholder), end; it != end; ++it)
            found.push_back(it->str());
        return found;
    };
    std::set<std::string_view> keys;
    for (const auto& [key, kr] : Translation::listEntries()) {
        EXPECT_TRUE(keys.insert(key).second) << key << " is there twice";
        // The lists are compared in order, because arguments are filled in by position: "%s %d"
        // may not become "%d %s".
        EXPECT_EQ(listPlaceholders(kr), listPlaceholders(key)) << key;
    }
    // Holds views into the fighter's records, which live until the test ends.
    std::set<std::string_view> shown;
    for (const KillerTech& killerTech : fighter->killerTechs)
        shown.insert({killerTech.name, killerTech.description});
    for (const Item& item : fighter->items)
        shown.insert({item.name, item.description});
    for (const Jingi& jingi : fighter->jingis)
        shown.insert(jingi.description);
    EXPECT_THAT(shown, ::testing::IsSubsetOf(keys));

    Translation translation;
    translation.setLanguage("kr");
    EXPECT_EQ(translation.get("閉じる"), "닫기");
    // A text without an entry comes back unchanged.
    EXPECT_EQ(translation.get("未知の言葉"), "未知の言葉");
    translation.setLanguage("en");
    EXPECT_EQ(translation.get("閉じる"), "閉じる");
}

using Balance = ::testing::TestWithParam<Ocho>;

TEST_P(Balance, TheMedianGameMeetsEveryGoal) {
    // The games are simulated once per dynasty and shared by all goals.
    const std::vector<BalanceReport> games = simulateGames({.ocho = GetParam()});
    for (const BalanceGoal& goal : listBalanceGoals()) {
        const double median = goal.measureAll(games).median;
        EXPECT_TRUE(goal.isMetBy(median)) << goal.name << ": " << median;
    }
}

// GoogleTest builds the test names from this string, so nameOf must give a distinct name of
// letters, digits or underscores for each dynasty.
INSTANTIATE_TEST_SUITE_P(Dynasties, Balance, ::testing::ValuesIn(valuesOf<Ocho>()),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

} // namespace

} // namespace morvane::testing
