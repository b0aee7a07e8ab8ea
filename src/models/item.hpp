#pragma once

#include "libraries/event_dispatcher.hpp"
#include "models/events.hpp"
#include "models/unknown_fields.hpp"
#include "platform/core/wall_clock.hpp"

namespace morvane {

struct ItemRecord {
    static constexpr std::string_view FILE_NAME = "items.json";

    ItemId id = ItemId::Swipe;
    std::string name;
    std::string description;
    double price = 0; // crystals for one use when there is no stock
    int duration = 0; // seconds; 0 for the items that act once
    int itemNum = 0;
    std::optional<UnixTime> usedAt;
    UnknownFields unknown;

    void describe(RecordFields& fields);
};

// A consumable of the shop. A timed effect is measured on the wall clock, so it runs on while the game is
// away.
class Item : public ItemRecord, public EventDispatcher {
public:
    // The chest holds the lights of this many foot soldiers.
    static constexpr double ChestLightsFactor = 1500;

    Item(ItemRecord record, const WallClock& wallClock)
        : ItemRecord(std::move(record)), wallClock_(wallClock) {}

    bool canConsume() const { return itemNum > 0; }
    std::int64_t getTimeLeft() const;
    // Whether a timed effect is running.
    bool isUsed() const { return getTimeLeft() > 0; }

    void use();
    void charge(int amount = 1);

private:
    const WallClock& wallClock_;
};

} // namespace morvane
