#pragma once

#include "models/ocho.hpp"

#include <string>
#include <vector>

namespace morvane {

class ModelHelper;
class RecordFields;

// A battlefield of one dynasty, and the story that is told when its boss falls.
struct Ikusaba {
    struct Message {
        std::string message;
        std::optional<std::string> voice; // under the audio folder

        void describe(RecordFields& fields);
    };

    // One speaker's turn.
    struct Serif {
        std::string name;
        std::vector<Message> messages;

        void describe(RecordFields& fields);
    };

    // The closing quote.
    struct Meigen {
        std::string name;
        std::string audioFile; // under "busho_open/"

        void describe(RecordFields& fields);
    };

    int ikusabaId = 0;
    int stageId = 0;
    Ocho ocho = Ocho::Gi;
    std::string name;
    std::string busho;
    std::string prologue;
    std::string bgm;
    Meigen meigen;
    std::vector<Serif> serifs;
    bool opened = false;

    bool isLastOfOcho() const { return ikusabaId % 10 == 0; }
    void describe(RecordFields& fields);
};

// Every battlefield that the game ships, in file order.
class Ikusabas {
public:
    static constexpr std::string_view FILE_NAME = "ikusabas.json";

    explicit Ikusabas(ModelHelper& modelHelper);

    const Ikusaba* find(int stageId, std::optional<Ocho> ocho) const;
    // All of them, with `opened` set on those whose ids are given.
    const std::vector<Ikusaba>& findAll(const std::vector<int>& openIds = {});

private:
    std::vector<Ikusaba> records_;
};

} // namespace morvane
