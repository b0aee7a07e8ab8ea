#pragma once

namespace morvane {

class Fighter;

// One concern of the fighter: a few operations, and the objects and timers that only they need. A unit
// reaches the record and the other units through the fighter it is part of.
class FighterUnit {
public:
    FighterUnit(const FighterUnit&) = delete;
    FighterUnit& operator=(const FighterUnit&) = delete;
    virtual ~FighterUnit() = default;

protected:
    explicit FighterUnit(Fighter& fighter) : fighter_(fighter) {}

    Fighter& fighter_;
};

} // namespace morvane
