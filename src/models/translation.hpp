#pragma once

#include <span>
#include <string>
#include <string_view>

namespace morvane {

// The game's labels and messages in the current language, looked up by their Japanese wording. Korean is
// prepared but never selected; a text that its table lacks stays Japanese.
class Translation {
public:
    struct Entry {
        std::string_view key;
        std::string_view kr;
    };

    std::string get(std::string_view key) const;
    // Anything but "kr" selects Japanese.
    void setLanguage(std::string_view language) { isKorean_ = language == "kr"; }

    static std::span<const Entry> listEntries();

private:
    bool isKorean_ = false;
};

} // namespace morvane
