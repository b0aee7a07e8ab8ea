/*
 * Loads the shipped talks once, at construction, and then draws one conversation on request. There
 * are two draws: first a talk whose generals are all unlocked, then one of its conversations. The
 * result points into `talks`, so it lasts only as long as the selector.
 */
#include "models/talk_selector.hpp"

#include "models/busho.hpp"
#include "models/record_files.hpp"
#include "platform/core/random.hpp"

namespace morvane {

namespace {

// Cuts at the first dash only: "a-b" gives "a" and "b", while "a-b-c" gives "a" and "b-c".
std::vector<std::string> splitCombination(const std::string& text) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos)
        return {text};
    return {text.substr(0, dash), text.substr(dash + 1)};
}

// Each line is a record of one member, named after the speaker.
TalkSelector::Conversation decodeConversation(const Json& lines) {
    TalkSelector::Conversation conversation;
    for (const Json& line : lines) {
        for (const auto& [name, text] : line.items())
            conversation.push_back({name, text.get<std::string>()});
    }
    return conversation;
}

std::vector<TalkSelector::Talk> decodeTalks(const Json& json) {
    std::vector<TalkSelector::Talk> talks;
    for (const Json& record : json) {
        TalkSelector::Talk talk{splitCombination(record.at("combination").get<std::string>())};
        for (const Json& lines : record.at("lines"))
            talk.lines.push_back(decodeConversation(lines));
        // A talk without conversations is dropped, because the selector draws from `lines` without
        // checking that there are any.
        if (!talk.lines.empty())
            talks.push_back(std::move(talk));
    }
    return talks;
}

} // namespace

TalkSelector::TalkSelector(ModelHelper& modelHelper)
    : talks(loadShipped(modelHelper, FILE_NAME, decodeTalks)) {}

const TalkSelector::Conversation* TalkSelector::selectTalkLines(const std::vector<Busho*>& unlockedBushos,
                                                                Random& random) const {
    const auto isPresent = [&](const std::string& name) {
        return std::ranges::any_of(unlockedBushos, [&](const Busho* busho) { return busho->name == name; });
    };
    std::vector<const Talk*> candidates;
    for (const Talk& talk : talks) {
        if (std::ranges::all_of(talk.combination, isPresent))
            candidates.push_back(&talk);
    }
    if (candidates.empty())
        return nullptr;
    // The lines come from the first talk with the drawn combination. The search cannot fail, since
    // the candidate is itself in `talks`.
    const Talk& first = *std::ranges::find(talks, random.pick(candidates)->combination, &Talk::combination);
    return &random.pick(first.lines);
}

} // namespace morvane
