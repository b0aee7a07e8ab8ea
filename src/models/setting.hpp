#pragma once

#include <string_view>

namespace morvane {

class ModelHelper;
class RecordFields;

struct SettingRecord {
    bool notification = true;
    bool performance = true;    // whether the set pieces are played
    int levelMagnification = 1; // the level-up step: 1, 10, 100 or 1000

    void describe(RecordFields& fields);
};

// The player's settings, read when it is made.
class Setting : public SettingRecord {
public:
    static constexpr std::string_view FILE_NAME = "setting.json";

    explicit Setting(ModelHelper& modelHelper);

    void save();

private:
    ModelHelper& modelHelper_;
};

} // namespace morvane
