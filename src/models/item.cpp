#include "models/item.hpp"

#include "models/record_fields.hpp"

namespace morvane {

void ItemRecord::describe(RecordFields& fields) {
    fields.required("id", id, {1, static_cast<double>(ItemId::MpRecover)});
    fields.required("name", name);
    fields.optional("description", description);
    fields.required("price", price);
    fields.required("duration", duration);
    fields.optional("itemNum", itemNum);
    fields.optional("usedAt", usedAt);
    fields.keepUnknown(unknown);
}

std::int64_t Item::getTimeLeft() const {
    // An item that acts once never runs, not even when the clock is set back past its use.
    if (!usedAt || duration == 0)
        return 0;
    return std::max<std::int64_t>(0, *usedAt + duration - wallClock_.now());
}

void Item::use() {
    if (canConsume())
        --itemNum;
    usedAt = wallClock_.now();
    dispatchEvent(ItemIsUsed{*this, id});
}

void Item::charge(int amount) {
    itemNum = addCounts(itemNum, amount);
    dispatchEvent(ItemCharge{*this, id});
}

} // namespace morvane
