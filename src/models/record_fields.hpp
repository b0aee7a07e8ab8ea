#pragma once

#include "models/amounts.hpp"
#include "models/names.hpp"
#include "models/unknown_fields.hpp"
#include "platform/core/wall_clock.hpp"

#include <map>
#include <string>
#include <vector>

namespace morvane {

// The values that a saved number may have.
struct NumberRange {
    double least = 0;
    double most = LargestAmount;
};

// Carries a record from JSON or to JSON. A record lists its fields once, and that serves both ways:
//
//     void StageRecord::describe(RecordFields& fields) {
//         fields.required("id", id, {.least = 1});
//         fields.optional("totalDamage", totalDamage);
//     }
//
// Reading throws `DamagedRecord` for a wrong type, an unknown name or a number out of range; numbers are
// never negative unless the range says so. Writing never produces a number that reading would refuse.
class RecordFields {
public:
    // Optional fields that `json` lacks keep the values they have in `record`.
    template <class T>
    static T read(const Json& json, T record = {}) {
        RecordFields(&json, nullptr, "record").carry(record, {});
        return record;
    }

    template <class T>
    static void write(T& record, Json& json) {
        RecordFields(nullptr, &json, "record").carry(record, {});
    }

    template <class T>
    void required(std::string_view key, T& value, NumberRange range = {}) {
        member(key).carry(value, range);
    }

    template <class T>
    void optional(std::string_view key, T& value, NumberRange range = {}) {
        if (!isReading() || has(key))
            required(key, value, range);
    }

    template <class T>
    void optional(std::string_view key, std::optional<T>& value, NumberRange range = {}) {
        if (isReading() ? has(key) : value.has_value())
            required(key, value ? *value : value.emplace(), range);
    }

    // Comes last: it takes whatever has not been listed.
    void keepUnknown(UnknownFields& unknown);

    bool isReading() const { return source_ != nullptr; }
    // Refuses, when reading, a record that does not make sense as a whole.
    void check(bool isSound, std::string_view complaint) const;

    template <NamedEnum E>
    E parse(std::string_view name) const {
        const std::optional<E> value = fromName<E>(name);
        if (!value)
            refuse("has the unknown name " + std::string(name));
        return *value;
    }

private:
    RecordFields(const Json* source, Json* target, std::string_view key)
        : source_(source), target_(target), key_(key) {}

    [[noreturn]] void refuse(std::string_view complaint) const;
    bool has(std::string_view key);
    void beginObject();
    RecordFields member(std::string_view key);
    // Gives the length of the list: the one read, or else the one passed.
    std::size_t beginList(std::size_t length);
    RecordFields element(std::size_t index);

    void carry(double& value, NumberRange range);
    void carry(std::int64_t& value, NumberRange range);
    void carry(int& value, NumberRange range);
    void carry(bool& value, NumberRange);
    void carry(std::string& value, NumberRange);
    void carry(LocalTime& value, NumberRange);

    // By its name if it has one, else by its number.
    template <class E>
    requires std::is_enum_v<E>
    void carry(E& value, [[maybe_unused]] NumberRange range) {
        if constexpr (NamedEnum<E>) {
            std::string name(nameOf(value));
            carry(name, {});
            value = parse<E>(name);
        } else {
            int number = static_cast<int>(value);
            carry(number, range);
            value = static_cast<E>(number);
        }
    }

    template <class T>
    requires requires(T record, RecordFields fields) { record.describe(fields); }
    void carry(T& record, NumberRange) {
        beginObject();
        record.describe(*this);
    }

    template <class T>
    void carry(std::vector<T>& list, NumberRange range) {
        list.resize(beginList(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i)
            element(i).carry(list[i], range);
    }

    template <NamedEnum E, class T>
    void carry(std::map<E, T>& map, NumberRange range) {
        beginObject();
        for (const E key : valuesOf<E>()) {
            if (isReading() ? has(nameOf(key)) : map.contains(key))
                required(nameOf(key), map[key], range);
        }
    }

    const Json* source_;
    Json* target_;
    std::string_view key_;
    std::vector<std::string_view> listedKeys_;
};

} // namespace morvane
