#include "platform/desktop/desktop_credentials.hpp"

#include "platform/core/digest.hpp"
#include "platform/core/report.hpp"

#include <fmt/format.h>

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <utility>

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

// What the game's thread and the keyring's share. A call to the keyring may outlive the credentials.
struct KeyringCredentials::Keeper {
    explicit Keeper(const fs::path& dataFolder)
        : folder(identify(dataFolder)), file(dataFolder), state({.documents = userStateDir()}),
          failedName(folder + ".keyring-failed") {}

    ~Keeper() {
        if (bus)
            g_object_unref(bus);
    }

    // On the keyring's thread.
    void holdBus();
    // True once the session bus has closed, said once.
    bool isGone();
    void moveToKeyring(const std::string& token);
    std::optional<std::string> lookUp(GCancellable* cancellable);

    // Each call to the keyring is cancelled when the credentials end, even one that has not begun yet.
    void begin(GCancellable* cancellable);
    void end(GCancellable* cancellable);
    void cancelAll();

    const std::string folder;
    std::mutex mutex;
    // These three under the mutex.
    FileCredentials file;
    Files state;
    // The token that the file was last given.
    std::string latest;
    const std::string failedName;

    std::mutex callsMutex;
    std::set<GCancellable*> calls;
    bool isEnding = false;

    // On the keyring's thread: the session bus that the keyring is reached on, if there is one.
    GDBusConnection* bus = nullptr;
    bool isGoneSaid = false;
};

namespace {

// Long enough for a keyring that is running, or started on demand; a start waits this long at most.
constexpr std::chrono::seconds LookupPatience{2};
// A keyring that took this long to fail kept the token waiting, as silence or a prompt does.
constexpr std::chrono::seconds SlowFailure{1};
// What an ending game gives a keyring to finish what it was given, before and after it is cancelled.
constexpr std::chrono::milliseconds EndPatience{250};

using Cancellable = std::unique_ptr<GCancellable, decltype(&g_object_unref)>;

Cancellable newCancellable() {
    return {g_cancellable_new(), g_object_unref};
}

// The answer to a lookup, which the game's thread may have stopped waiting for.
struct Lookup {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<std::optional<std::string>> answer;
    Cancellable cancellable = newCancellable();
};

} // namespace

// The process shares one connection to the session bus, which by default ends the process when the bus
// closes. A game that loses its desktop's bus goes on, and saves as it ends, without its keyring.
void KeyringCredentials::Keeper::holdBus() {
    bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus)
        g_dbus_connection_set_exit_on_close(bus, FALSE);
}

bool KeyringCredentials::Keeper::isGone() {
    if (!bus || !g_dbus_connection_is_closed(bus))
        return false;
    if (!std::exchange(isGoneSaid, true))
        report("the session bus closed, so the game goes on without the keyring; the account's token stays "
               "in its file");
    return true;
}

void KeyringCredentials::Keeper::moveToKeyring(const std::string& token) {
    if (isGone())
        return;
    const Cancellable cancellable = newCancellable();
    begin(cancellable.get());
    const auto start = std::chrono::steady_clock::now();
    GError* error = nullptr;
    const bool isStored =
        secret_password_store_sync(&Schema, SECRET_COLLECTION_DEFAULT, "Morvane", token.c_str(),
                                   cancellable.get(), &error, FolderAttribute, folder.c_str(), nullptr);
    const bool isSlow = std::chrono::steady_clock::now() - start >= SlowFailure;
    end(cancellable.get());
    // The user's refusal has no error, and the end of the game cancels a call that is still waiting.
    const bool hasWaited = isSlow || !error || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    const std::string reason = error ? error->message : "refused";
    g_clear_error(&error);

    const std::lock_guard lock(mutex);
    if (isStored) {
        // A newer token may have reached the file meanwhile.
        if (token == latest)
            file.forget();
        state.remove(failedName);
        return;
    }
    // One that failed at once, as when there is none, costs nothing to try again at the next start; nor
    // does one whose bus closed under it.
    if (!hasWaited || isGone())
        return;
    state.write(failedName, reason + "\n");
    report(fmt::format("the keyring did not take the account's token ({}); it stays in its file", reason));
}

std::optional<std::string> KeyringCredentials::Keeper::lookUp(GCancellable* cancellable) {
    if (isGone())
        return std::nullopt;
    begin(cancellable);
    gchar* secret =
        secret_password_lookup_sync(&Schema, cancellable, nullptr, FolderAttribute, folder.c_str(), nullptr);
    end(cancellable);
    if (!secret)
        return std::nullopt;
    std::string token = secret;
    secret_password_free(secret);
    return token;
}

void KeyringCredentials::Keeper::begin(GCancellable* cancellable) {
    const std::lock_guard lock(callsMutex);
    calls.insert(cancellable);
    if (isEnding)
        g_cancellable_cancel(cancellable);
}

void KeyringCredentials::Keeper::end(GCancellable* cancellable) {
    const std::lock_guard lock(callsMutex);
    calls.erase(cancellable);
}

void KeyringCredentials::Keeper::cancelAll() {
    const std::lock_guard lock(callsMutex);
    isEnding = true;
    for (GCancellable* cancellable : calls)
        g_cancellable_cancel(cancellable);
}

KeyringCredentials::KeyringCredentials(const fs::path& dataFolder)
    : keeper_(std::make_shared<Keeper>(dataFolder)),
      thread_({.patience = EndPatience, .finishesWaiting = true}) {
    // Before any call to the keyring: reaching a hung bus may take long.
    thread_.post([keeper = keeper_] { keeper->holdBus(); });
}

KeyringCredentials::~KeyringCredentials() {
    if (!thread_.finish(EndPatience))
        keeper_->cancelAll();
}

std::optional<std::string> KeyringCredentials::loadToken() {
    std::unique_lock lock(keeper_->mutex);
    std::optional<std::string> token = keeper_->file.loadToken();
    if (!token) {
        lock.unlock();
        return lookUp();
    }
    keeper_->latest = *token;
    // A file is newer than what the keyring holds, which gets it if it is running again, unless it has
    // failed to take it before.
    const bool hasFailed = keeper_->state.exists(keeper_->failedName);
    lock.unlock();
    if (!hasFailed)
        thread_.post([keeper = keeper_, kept = *token] { keeper->moveToKeyring(kept); });
    return token;
}

std::optional<std::string> KeyringCredentials::lookUp() {
    const auto lookup = std::make_shared<Lookup>();
    thread_.post([keeper = keeper_, lookup] {
        std::optional<std::string> token = keeper->lookUp(lookup->cancellable.get());
        const std::lock_guard lock(lookup->mutex);
        lookup->answer = std::move(token);
        lookup->answered.notify_all();
    });
    std::unique_lock lock(lookup->mutex);
    if (lookup->answered.wait_for(lock, LookupPatience, [&] { return lookup->answer.has_value(); }))
        return std::move(*lookup->answer);
    g_cancellable_cancel(lookup->cancellable.get());
    report("the keyring did not answer in time, so the game goes on without the account's token");
    return std::nullopt;
}

bool KeyringCredentials::storeToken(const std::string& token) {
    std::unique_lock lock(keeper_->mutex);
    const bool isKept = keeper_->file.storeToken(token);
    keeper_->latest = token;
    lock.unlock();
    thread_.post([keeper = keeper_, token] { keeper->moveToKeyring(token); });
    return isKept;
}

} // namespace morvane
