#pragma once

#include "models/fighter/unit.hpp"
#include "models/item.hpp"

#include <deque>

namespace morvane {

// The stock of the five items, and their use.
class FighterItems : public FighterUnit {
public:
    Item& findItemById(ItemId id) { return items[static_cast<std::size_t>(id) - 1]; }
    const Item& findItemById(ItemId id) const { return items[static_cast<std::size_t>(id) - 1]; }
    const std::string& getItemNameById(ItemId id) const { return findItemById(id).name; }

    void obtainItem(ItemId id, int amount = 1);
    // From the stock, or else for crystals.
    void useItem(Item& item);

    std::deque<Item> items; // in the order of their ids

protected:
    explicit FighterItems(Fighter& fighter) : FighterUnit(fighter) {}

private:
    void announceEffect(Item& item);
    void logItemEvent(std::string_view name, ItemId id) const;
};

} // namespace morvane
