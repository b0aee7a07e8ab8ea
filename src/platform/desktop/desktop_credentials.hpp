#pragma once

#include "platform/core/files.hpp"
#include "platform/services/credentials.hpp"

namespace morvane {

// The token of one data folder, in a file that only its owner can read, in a folder that only they can enter.
// The game's file lies in the user's state folder, so that passing the saves on does not pass the token on.
class FileCredentials final : public Credentials {
public:
    explicit FileCredentials(const std::filesystem::path& dataFolder);
    // With the file in `folder`, for a program that may write nowhere else.
    FileCredentials(const std::filesystem::path& dataFolder, const std::filesystem::path& folder);

    std::optional<std::string> loadToken() override;
    bool storeToken(const std::string& token) override;
    void forget();

private:
    std::filesystem::path folder_;
    Files files_;
    std::string name_;
};

// The token of one data folder, kept by the Secret Service, or in a file while there is none.
class KeyringCredentials final : public Credentials {
public:
    explicit KeyringCredentials(const std::filesystem::path& dataFolder);

    std::optional<std::string> loadToken() override;
    bool storeToken(const std::string& token) override;

private:
    std::string dataFolder_;
    FileCredentials fallback_;
};

} // namespace morvane
