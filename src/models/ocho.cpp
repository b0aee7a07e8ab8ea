/*
 * Gives the dynasties their Japanese texts and draws one at random.
 */
#include "models/ocho.hpp"

#include "platform/core/random.hpp"

namespace morvane {

std::string_view getDisplayName(Ocho ocho) {
    // Indexed by the enum's value, so the order must be that of Ocho: Gi, Go, Shoku.
    constexpr std::array Names{"魏", "呉", "蜀"};
    return Names[static_cast<std::size_t>(ocho)];
}

std::string_view getDescription(Ocho ocho) {
    // Adjacent literals join into one text; only the commas separate the three entries.
    constexpr std::array Descriptions{"能力第一主義を掲げ政治や軍事にも優れていた曹操が築いた王朝。激動のモル"
                                      "ヴァの時代を勝ち抜いた大国である。",
                                      "兄の孫策の後を継ぎし孫権が築いた王朝。赤壁の戦いでは、得意の水軍を駆使"
                                      "し、大国である魏を打ち破った。",
                                      "蜀漢の初代皇帝である劉備が築き上げた王朝。劉備の人間的魅力に惹かれ、多"
                                      "くの優秀な人材が集まった王朝。"};
    return Descriptions[static_cast<std::size_t>(ocho)];
}

Ocho getOchoRandomly(Random& random) {
    // Built from the enum's names, so a dynasty named there joins the draw by itself.
    constexpr auto Dynasties = valuesOf<Ocho>();
    return random.pick(Dynasties);
}

} // namespace morvane
