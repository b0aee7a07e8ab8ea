#pragma once

#include <string>
#include <vector>

namespace morvane {

class Busho;
class ModelHelper;
class Random;

struct TalkLine {
    std::string name; // the general who speaks
    std::string text;
};

// Picks the banter that follows a stage boss.
class TalkSelector {
public:
    static constexpr std::string_view FILE_NAME = "talks.json";

    using Conversation = std::vector<TalkLine>;
    struct Talk {
        std::vector<std::string> combination; // the one or two generals it needs
        std::vector<Conversation> lines;
    };

    explicit TalkSelector(ModelHelper& modelHelper);

    // Null when these generals have nothing to say.
    const Conversation* selectTalkLines(const std::vector<Busho*>& unlockedBushos, Random& random) const;

    const std::vector<Talk> talks;
};

} // namespace morvane
