#pragma once

#include <string>
#include <string_view>

namespace morvane {

// The game's labels and messages in the current language, looked up by their Japanese wording. Korean is
// prepared but never selected; a text that its table lacks stays Japanese.
class Translation {
public:
    std::string get(std::string_view key) const;
    // Anything but "kr" selects Japanese.
    void setLanguage(std::string_view language) { isKorean_ = language == "kr"; }

private:
    bool isKorean_ = false;
};

} // namespace morvane
