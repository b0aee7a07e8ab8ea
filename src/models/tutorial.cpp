/*
 * Ties each help flag to a record member named after its topic, so the names must stay stable.
 */
#include "models/tutorial.hpp"

#include "models/record_fields.hpp"

namespace morvane {

void Tutorial::describe(RecordFields& fields) {
    for (const TutorialType type : valuesOf<TutorialType>())
        fields.optional(nameOf(type), flags_[static_cast<std::size_t>(type)]);
    fields.keepUnknown(unknown_);
}

} // namespace morvane
