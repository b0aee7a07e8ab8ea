#include "platform/desktop/desktop_credentials.hpp"

#include "platform/core/digest.hpp"
#include "platform/core/report.hpp"

#include <fmt/format.h>

#include <libsecret/secret.h>
#include <sys/stat.h>

namespace morvane {

namespace fs = std::filesystem;

namespace {

constexpr const char* FolderAttribute = "data-folder";
// A token is a few hundred bytes; a file far larger holds none that the server gave.
constexpr std::size_t LargestToken = 64 << 10;
const SecretSchema Schema{
    "morvane.Token", SECRET_SCHEMA_NONE, {{FolderAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

fs::path userStateDir() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
        return fs::path(state) / "morvane";
    return fs::path(g_get_home_dir()) / ".local/state/morvane";
}

// The same however the folder was spelt, and plain ASCII whatever it is called.
std::string identify(const fs::path& folder) {
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    return sha256((error ? folder : real).string());
}

// Only its owner may list or enter the folder of a token, even one that an earlier version made open to all.
void narrow(const fs::path& folder) {
    std::error_code ignored;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ignored);
}

void makePrivateFolder(const fs::path& folder) {
    std::error_code ignored;
    fs::create_directories(folder.parent_path(), ignored);
    ::mkdir(folder.c_str(), S_IRWXU);
    narrow(folder);
}

} // namespace

FileCredentials::FileCredentials(const fs::path& dataFolder) : FileCredentials(dataFolder, userStateDir()) {}

FileCredentials::FileCredentials(const fs::path& dataFolder, const fs::path& folder)
    : folder_(folder), files_({.documents = folder}), name_(identify(dataFolder) + ".token") {}

std::optional<std::string> FileCredentials::loadToken() {
    narrow(folder_);
    FileText found = files_.readAtMost(name_, LargestToken);
    // A file that cannot be read gives no token, and is kept aside without a word of what it holds.
    if (found.isDamaged())
        files_.keepDamaged(name_, found.fault);
    return std::move(found.text);
}

bool FileCredentials::storeToken(const std::string& token) {
    makePrivateFolder(folder_);
    return !files_.write(name_, token);
}

void FileCredentials::forget() {
    files_.remove(name_);
}

KeyringCredentials::KeyringCredentials(const fs::path& dataFolder)
    : dataFolder_(identify(dataFolder)), fallback_(dataFolder) {}

std::optional<std::string> KeyringCredentials::loadToken() {
    // A file is newer than what the keyring holds, which gets it if it is running again.
    if (auto token = fallback_.loadToken()) {
        storeToken(*token);
        return token;
    }
    gchar* secret =
        secret_password_lookup_sync(&Schema, nullptr, nullptr, FolderAttribute, dataFolder_.c_str(), nullptr);
    if (!secret)
        return std::nullopt;
    std::string token = secret;
    secret_password_free(secret);
    return token;
}

bool KeyringCredentials::storeToken(const std::string& token) {
    if (!secret_password_store_sync(&Schema, SECRET_COLLECTION_DEFAULT, "Morvane", token.c_str(), nullptr,
                                    nullptr, FolderAttribute, dataFolder_.c_str(), nullptr))
        return fallback_.storeToken(token);
    fallback_.forget();
    return true;
}

} // namespace morvane
