/*
 * Keeps one flag for each network, and carries along the fields that it does not know, so that
 * saving does not lose them.
 */
#include "models/share.hpp"

#include "models/record_files.hpp"

namespace morvane {

namespace {

// In the order of `Sns`.
constexpr std::array Keys{"settingShareTwitter", "settingShareFacebook", "settingShareLine"};

} // namespace

void Share::Data::describe(RecordFields& fields) {
    // The index ties a key to its flag, and get and update use the enum's value as that same
    // index. A flag missing from the file stays open.
    for (std::size_t i = 0; i < Keys.size(); ++i)
        fields.optional(Keys[i], isOpen[i]);
    fields.keepUnknown(unknown);
}

Share::Share(ModelHelper& modelHelper)
    : modelHelper_(modelHelper), data_(loadRecord<Data>(modelHelper, FILE_NAME)) {}

void Share::decodeSaved(const Json& json) {
    RecordFields::read<Data>(json);
}

std::vector<Sns> Share::getSnsList() const {
    std::vector<Sns> open;
    std::ranges::copy_if(valuesOf<Sns>(), std::back_inserter(open), [this](Sns sns) { return get(sns); });
    return open;
}

void Share::save() {
    modelHelper_.save(encodeRecord(data_), FILE_NAME);
}

} // namespace morvane
