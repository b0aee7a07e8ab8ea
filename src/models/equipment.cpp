/*
 * Makes equipment from a fixed catalogue and checks described pieces against it. `getRandomly`
 * draws the key, rarity, level and id, then `getFromCatalog` looks up the rest and draws a dynasty
 * for a helmet. The tables are indexed by the numbers of enumerators, so rows and enums have to
 * keep the same order.
 */
#include "models/equipment.hpp"

#include "models/record_fields.hpp"
#include "platform/core/random.hpp"

namespace morvane {

namespace {

// Common, rare, legendary.
template <class T>
using ByRarity = std::array<T, 3>;

struct CatalogEntry {
    EquipmentPart part;
    Operation operation;
    // The gain per level, from which `getValue` works out the total: 0.1 at level 5 gives 1 + 5 *
    // 0.1 = 1.5.
    ByRarity<double> values;
    ByRarity<std::string_view> names;
};

using enum EquipmentPart;
using enum Operation;

// In the order of `EquipmentKey`. Helmets take their names from their dynasty.
constexpr CatalogEntry Catalog[] = {
    {Sword, Mul, {0.1, 0.5, 0.9}, {"鋼の長剣", "銅の長剣", "古の宝剣"}},
    {Sword, Mul, {0.4, 1, 2}, {"鋼の短剣", "銀の大剣", "古の大剣"}},
    {Sword, Mul, {0.5, 1.4, 2.5}, {"鋼の槍", "青銅の槍", "古の宝槍"}},
    {Head, Mul, {0.2, 0.6, 1.5}, {}},
    {Body, Mul, {0.1, 0.3, 1}, {"兵士の鎧【日】", "将軍の鎧【日】", "輝く宝鎧"}},
    {Body, Add, {0.01, 0.015, 0.03}, {"兵士の鎧【月】", "将軍の鎧【月】", "漆黒の宝鎧"}},
    {Aura, Add, {0.01, 0.015, 0.021}, {"涼風の霊気", "疾風の霊気", "光風の霊気"}},
    {Aura, Add, {1, 2, 3}, {"翠の輝き", "朱の輝き", "虹の輝き"}},
    {Fairy, Mul, {0.5, 1.4, 4}, {"蒼虎", "白虎", "金虎"}},
    {Fairy, Add, {0.005, 0.01, 0.015}, {"子龍", "青龍", "金龍"}},
};

constexpr ByRarity<std::string_view> HelmetNames[] = {
    {"兵士の兜【魏】", "将軍の兜【魏】", "魏の宝兜"},
    {"兵士の兜【呉】", "将軍の兜【呉】", "呉の宝兜"},
    {"兵士の兜【蜀】", "将軍の兜【蜀】", "蜀の宝兜"},
};

constexpr int LargestId = std::numeric_limits<int>::max();

const CatalogEntry& entryOf(EquipmentKey key) {
    return Catalog[static_cast<std::size_t>(key)];
}

const ByRarity<std::string_view>& namesOf(const Equipment& piece) {
    return piece.ocho ? HelmetNames[static_cast<std::size_t>(*piece.ocho)] : entryOf(piece.key).names;
}

Rarity drawRarity(Random& random) {
    const int percent = random.between(1, 100);
    // 1 to 80 is common, 81 to 94 rare and 95 to 100 legendary: chances of 80, 14 and 6 in a
    // hundred.
    return percent <= 80 ? Rarity::Common : percent <= 94 ? Rarity::Rare : Rarity::Legendary;
}

} // namespace

Equipment Equipment::getRandomly(int stageId, Random& random) {
    constexpr auto Keys = valuesOf<EquipmentKey>();
    const EquipmentKey key = random.pick(Keys);
    const Rarity rarity = drawRarity(random);
    // Stage 120 gives 2.4, which the draw moves by -5 to 5: the lowest result, -2.6, is lifted to
    // level 1, and the highest, 7.4, is rounded up to 8.
    const int level = std::max(1, static_cast<int>(std::ceil(stageId / 50.0 + random.between(-5, 5))));
    const int id = random.between(1, LargestId);
    return getFromCatalog(key, rarity, level, id, random);
}

Equipment Equipment::getFromCatalog(EquipmentKey key, Rarity rarity, int level, int id, Random& random) {
    const CatalogEntry& entry = entryOf(key);
    const auto rank = static_cast<std::size_t>(rarity);
    Equipment piece{id, entry.part, key, entry.operation, rarity, level, entry.values[rank]};
    if (piece.part == Head)
        piece.ocho = getOchoRandomly(random);
    piece.name = namesOf(piece)[rank];
    return piece;
}

EquipmentPart Equipment::partOf(EquipmentKey key) {
    return entryOf(key).part;
}

bool Equipment::canBeFound(int stageId, double bestStageId) {
    // Stages far behind the best one give nothing: with a best of 100, stage 75 falls below 80
    // while 95 passes.
    if (stageId < bestStageId * 0.8)
        return false;
    // Every fifth stage up to 35, then every twentieth: 55, 75, 95.
    return stageId <= 35 ? stageId % 5 == 0 : (stageId - 15) % 20 == 0;
}

void Equipment::describe(RecordFields& fields) {
    // Goes through 64 bits so that the range can be applied before the number is narrowed to
    // `int`.
    std::int64_t wideId = id;
    fields.required("id", wideId, {0, LargestId});
    id = static_cast<int>(wideId);
    fields.required("part", part);
    fields.required("key", key);
    fields.required("operation", operation);
    fields.required("rarity", rarity);
    fields.required("level", level, {.least = 1});
    fields.required("value", value);
    fields.optional("ocho", ocho);
    fields.required("name", name);
    // Stands before the name check because `namesOf` chooses its table by whether `ocho` is set.
    fields.check(part == partOf(key) && ocho.has_value() == (part == Head), "is not in the catalogue");
    fields.check(std::ranges::count(namesOf(*this), name) == 1, "has an unknown name");
}

} // namespace morvane
