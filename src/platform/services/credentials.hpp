#pragma once

#include <optional>
#include <string>

namespace morvane {

// The protected place of this installation's one secret, the user's token.
class Credentials {
public:
    virtual ~Credentials() = default;

    virtual std::optional<std::string> loadToken() = 0;
    // False when it could not be kept.
    virtual bool storeToken(const std::string& token) = 0;
};

} // namespace morvane
