#pragma once

#include "models/names.hpp"
#include "models/unknown_fields.hpp"

#include <vector>

namespace morvane {

class ModelHelper;

enum class Sns { Twitter, Facebook, Line };
template <>
inline constexpr auto EnumNames<Sns> = std::array{"twitter", "facebook", "line"};

// Which networks still reward a share, and what to share.
class Share {
public:
    static constexpr std::string_view FILE_NAME = "share.json";

    explicit Share(ModelHelper& modelHelper);
    // Throws `DamagedRecord` if the file would not be read.
    static void decodeSaved(const Json& json);

    // The networks whose reward is open.
    std::vector<Sns> getSnsList() const;
    bool get(Sns sns) const { return data_.isOpen[static_cast<std::size_t>(sns)]; }
    // Takes the reward.
    void update(Sns sns) { data_.isOpen[static_cast<std::size_t>(sns)] = false; }
    void save();

    // From the server; empty until it has answered, and never saved.
    std::string text;
    std::string url;

private:
    struct Data {
        std::array<bool, EnumNames<Sns>.size()> isOpen{true, true, true};
        UnknownFields unknown;

        void describe(RecordFields& fields);
    };

    ModelHelper& modelHelper_;
    Data data_;
};

} // namespace morvane
