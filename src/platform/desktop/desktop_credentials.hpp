#pragma once

#include "platform/core/files.hpp"
#include "platform/core/lane.hpp"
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
//
// A keyring may be slow, silent, or wait on its user to unlock it, so the game's thread waits on it only at
// start, for a moment, when the keyring alone holds the token. A token to store goes into the file at once,
// and from there into the keyring on a thread of this object's own; the keyring takes it from the file once
// it has it. A keyring that kept a token waiting and did not take it, or whose user refused it, is
// remembered beside the file, and a later start does not offer it that token again.
class KeyringCredentials final : public Credentials {
public:
    explicit KeyringCredentials(const std::filesystem::path& dataFolder);
    KeyringCredentials(const KeyringCredentials&) = delete;
    KeyringCredentials& operator=(const KeyringCredentials&) = delete;
    // Waits a moment for a keyring that is taking a token, and then gives it up.
    ~KeyringCredentials() override;

    std::optional<std::string> loadToken() override;
    bool storeToken(const std::string& token) override;

private:
    struct Keeper;

    std::optional<std::string> lookUp();

    std::shared_ptr<Keeper> keeper_;
    Lane thread_;
};

} // namespace morvane
