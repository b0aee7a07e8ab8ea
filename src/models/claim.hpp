#pragma once

#include "platform/core/handle.hpp"

#include <cstdint>
#include <map>

namespace morvane {

// Something the player is owed while an animation still shows it on its way: lights in the air, the effect of
// an item already paid for. Calling the claim pays it. However often it is copied and called, and whether or
// not the fighter has settled it in the meantime, it pays once. An empty claim pays nothing.
class Claim {
public:
    Claim() = default;

    void operator()() const;

private:
    friend class Claims;
    struct Debt {
        Callback pay;
        bool isLights = false;
    };
    using Ledger = std::map<std::uint64_t, Debt>;

    Claim(std::weak_ptr<Ledger> ledger, std::uint64_t number) : ledger_(std::move(ledger)), number_(number) {}

    std::weak_ptr<Ledger> ledger_;
    std::uint64_t number_ = 0;
};

// The claims that are still open.
class Claims {
public:
    Claim open(Callback pay) { return add({std::move(pay), false}); }
    Claim openForLights(Callback pay) { return add({std::move(pay), true}); }

    // Pays all, oldest first, and also those that paying opens.
    void settle();
    void forfeitLights();

private:
    Claim add(Claim::Debt debt);

    std::shared_ptr<Claim::Ledger> ledger_ = std::make_shared<Claim::Ledger>();
    std::uint64_t lastNumber_ = 0;
};

} // namespace morvane
