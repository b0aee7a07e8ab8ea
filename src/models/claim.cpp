/*
 * Pays each debt in a shared ledger at most once, whether its claim is called or the ledger is
 * settled.
 */
#include "models/claim.hpp"

namespace morvane {

void Claim::operator()() const {
    const auto ledger = ledger_.lock();
    if (!ledger)
        return;
    // Taken out before paying, so a claim called again from inside `pay` finds nothing.
    if (const auto debt = ledger->extract(number_))
        debt.mapped().pay();
}

void Claims::settle() {
    while (!ledger_->empty())
        Claim(ledger_, ledger_->begin()->first)();
}

void Claims::forfeitLights() {
    std::erase_if(*ledger_, [](const auto& entry) { return entry.second.isLights; });
}

Claim Claims::add(Claim::Debt debt) {
    ledger_->emplace(++lastNumber_, std::move(debt));
    return {ledger_, lastNumber_};
}

} // namespace morvane
