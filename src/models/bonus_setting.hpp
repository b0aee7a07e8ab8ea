#pragma once

#include "models/unknown_fields.hpp"
#include "platform/core/game_clock.hpp"

namespace morvane {

// How often the two spawners tick. The ad configuration may change it.
struct BonusSetting {
    static constexpr std::string_view FILE_NAME = "bonus.json";

    struct Period {
        Milliseconds appearInterval;
        UnknownFields unknown;

        void describe(RecordFields& fields);
    };

    Period pegion{30'000};
    Period phoenix{300'000};
    UnknownFields unknown;

    // Takes each member of `data` that is a sound record, and ignores the rest.
    void update(const Json& data);
    // The same, for data that nobody changes, which the setting may then share.
    void update(const std::shared_ptr<const Json>& data);
    void describe(RecordFields& fields);
};

} // namespace morvane
