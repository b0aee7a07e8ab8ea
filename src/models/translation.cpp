/*
 * Returns the Korean wording of a Japanese label from a small fixed table when Korean is on, and
 * otherwise hands the key itself back as the text.
 */
#include "models/translation.hpp"

#include <algorithm>

namespace morvane {

namespace {

struct Entry {
    std::string_view key;
    std::string_view kr;
};

constexpr Entry Table[] = {
    {"閉じる", "닫기"},
    {"残敵数", "남은 적"},
    {"攻撃力", "공격력"},
};

} // namespace

std::string Translation::get(std::string_view key) const {
    if (isKorean_) {
        if (const Entry* found = std::ranges::find(Table, key, &Entry::key); found != std::end(Table))
            return std::string(found->kr);
    }
    return std::string(key);
}

} // namespace morvane
