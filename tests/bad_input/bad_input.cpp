/*
 * Feeds arbitrary bytes to the game's saved files, launch URLs and server replies, and throws
 * `Harmed` when a save or a user does not survive a restart. Three functions are the ways in:
 * `loadSavedFile` runs `Model`, the rules alone, while `openLaunchUrl` and `answerRequests` run
 * `Outside`, the online services on a scripted server. Each call makes its own sandbox, so no
 * files pass from one input to the next. Time moves just when the code advances a clock, and
 * replies come through that clock too.
 */
#include "bad_input.hpp"

#include "config/config.hpp"
#include "libraries/ads/ads.hpp"
#include "libraries/ads/remote_popups.hpp"
#include "libraries/ads/stand_in_sdks.hpp"
#include "libraries/analytics.hpp"
#include "libraries/display/loading_modal.hpp"
#include "libraries/library.hpp"
#include "libraries/model_helper.hpp"
#include "libraries/network/network.hpp"
#include "libraries/notification/notification.hpp"
#include "libraries/notification/stand_in_push.hpp"
#include "libraries/print.hpp"
#include "libraries/save_writer.hpp"
#include "libraries/yoyaku/yoyaku.hpp"
#include "migrations/migrations.hpp"
#include "models/fighter.hpp"
#include "models/offline_recorder.hpp"
#include "models/saved_files.hpp"
#include "models/setting.hpp"
#include "models/share.hpp"
#include "models/user.hpp"
#include "platform/core/random.hpp"
#include "platform/core/wall_clock.hpp"
#include "platform/core/worker.hpp"
#include "platform/display/display.hpp"
#include "platform/display/widgets/alerts.hpp"
#include "platform/services/credentials.hpp"
#include "platform/services/device.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/services/workers.hpp"
#include "platform/web/pictures.hpp"
#include "support/blank_graphics.hpp"
#include "support/sandbox.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <map>

namespace morvane::testing {

namespace {

// Fixed, so that the same input meets the same time of day on each run.
constexpr UnixTime StartTime = 1'715'367'840;
constexpr Milliseconds FrameTime = 16;
// The delay of an answer that must not come. The longest run here takes about 4000 ms.
constexpr Milliseconds LongerThanAnyRun = 1'000'000'000;

// Every file of the documents folder that is read before the game is on screen.
constexpr std::array SavedFiles{FighterRecord::FILE_NAME,
                                StageRecord::FILE_NAME,
                                BushoRecord::FILE_NAME,
                                KillerTechRecord::FILE_NAME,
                                ItemRecord::FILE_NAME,
                                Jingi::FILE_NAME,
                                AchievementRecord::FILE_NAME,
                                Tutorial::FILE_NAME,
                                BonusSetting::FILE_NAME,
                                AdsSettingRecord::FILE_NAME,
                                std::string_view("setting.json"),
                                std::string_view("share.json"),
                                std::string_view("offline_record.json"),
                                std::string_view("equipments.json"),
                                std::string_view("achievement.json"),
                                SaveWriter::JournalName,
                                JsonMigration::VersionFile};

using Documents = std::map<std::string, std::string>;

Documents readDocuments(const Files& files, const Folders& folders) {
    Documents documents;
    for (const auto& entry : std::filesystem::directory_iterator(folders.documents)) {
        const std::string name = entry.path().filename().string();
        // A file that cannot be read counts as empty, so it still takes part in the comparison by
        // name.
        documents[name] = files.read(name).value_or("");
    }
    return documents;
}

bool isDamaged(const std::string& name) {
    return name.find(".damaged") != name.npos;
}

// One start of the game's rules on the files there are: migrated, restored, and saved as the game goes away.
class Model {
public:
    explicit Model(Files& files) : loadsave_(files, print_) {
        modelHelper_.emplace(loadsave_);
        // The order is fixed: a save that was cut short is finished first, then the files are
        // migrated, and the fighter is built last, from files that are up to date.
        loadsave_.finishLastSave(listSavedFiles(*modelHelper_));
        migrateSaves(loadsave_);
        fighter_.emplace(
            ModelServices{clock_, wallClock_, random_, *modelHelper_, analytics_, print_, worker_});
    }

    Fighter& fighter() { return *fighter_; }

    void goAway() {
        // These three are restored here and saved again below, so that their files go through the
        // same restart check as the fighter's.
        Setting setting(*modelHelper_);
        Share share(*modelHelper_);
        OfflineRecorder recorder(*modelHelper_);
        // As the frames before it would, it takes what the worker has done.
        worker_.poll();
        fighter_->settle();
        recorder.record(wallClock_.now());
        share.save();
        setting.save();
        fighter_->save();
        // `checkRestart` compares the files on disk, so everything has to be written by the time
        // this returns.
        if (!loadsave_.flush())
            throw Harmed("the save could not be written");
    }

private:
    Print print_;
    GameClock clock_;
    VirtualWallClock wallClock_{clock_, StartTime};
    Random random_;
    Analytics analytics_;
    Worker worker_{true};
    Loadsave loadsave_;
    // Optional, like the fighter, because the constructor's body builds them between the steps of
    // the restore. The fighter is declared last and so is destroyed first, before the services it
    // was given.
    std::optional<ModelHelper> modelHelper_;
    std::optional<Fighter> fighter_;
};

// What the first start saved, the next must restore and save again as it was.
void checkRestart(Files& files, const Folders& folders) {
    const Documents saved = readDocuments(files, folders);
    // The temporary model is gone at the end of this statement, before the files are read again.
    Model(files).goAway();
    const Documents again = readDocuments(files, folders);
    for (const auto& [name, text] : again) {
        // A damaged file that was there before may come from the input itself. A new one means
        // that the game could not read what it had just written.
        if (isDamaged(name) && !saved.contains(name))
            throw Harmed("the game refused its own save, now " + name + ": " + text);
    }
    for (const auto& [name, text] : saved) {
        const auto kept = again.find(name);
        // Files that were not damaged must still be there with the very same text. A file that
        // appears for the first time is let through, unless the loop above finds it damaged.
        if (!isDamaged(name) && (kept == again.end() || kept->second != text))
            throw Harmed("a restart lost or changed " + name + ", which was " + text);
    }
}

// Answers each request with the next reply, in the next frame, and the requests beyond them never.
class ScriptedHttp final : public HttpClient {
public:
    ScriptedHttp(GameClock& clock, std::vector<std::string> replies)
        : clock_(clock), replies_(std::move(replies)) {}

    Handle request(HttpRequest request, Listener listener) override {
        // The caller still gets a handle, as for a request whose server stays silent.
        if (next_ == replies_.size())
            return clock_.after(LongerThanAnyRun, [] {});
        // The reply is taken when the request is made, so two requests in one frame get two
        // replies, in the order of asking.
        const HttpResponse response{HttpResponse::Ok, replies_[next_++], request.url};
        // Even with no delay the listener waits for the clock, so it does not run before the
        // caller has its handle.
        return clock_.after(0, [response, listener = std::move(listener)] { listener(response); });
    }
    void poll() override {}

private:
    GameClock& clock_;
    std::vector<std::string> replies_;
    std::size_t next_ = 0;
};

// Pages are laid out apart from the game, which sees only whether that worked; here it never does.
class FailingWorkers final : public Workers {
public:
    explicit FailingWorkers(GameClock& clock) : clock_(clock) {}

    Handle run(Work /*work*/, Listener listener) override {
        // An empty result stands for work that failed, and it too arrives through the clock.
        return clock_.after(0, [listener = std::move(listener)] { listener(std::nullopt); });
    }
    void poll() override {}

private:
    GameClock& clock_;
};

// Holds the token in memory, so a second `User` made from the same object finds what the first one
// stored.
struct KeptCredentials final : Credentials {
    std::optional<std::string> loadToken() override { return token; }
    bool storeToken(const std::string& given) override {
        token = given;
        return true;
    }
    std::optional<std::string> token;
};

// Reports that no app handles a scheme, yet that each launch worked, so callers go on without
// leaving the program.
struct NoBrowser final : UrlOpener {
    bool hasAppFor(const std::string& /*scheme*/) const override { return false; }
    bool launch(const std::string& /*url*/) override { return true; }
};

// The online services as the game builds them, on a display that draws nothing and a server that says what
// it is told to.
class Outside {
public:
    // The body runs when all members exist, which the last save needs: finishing it takes both
    // `loadsave` and `modelHelper`.
    explicit Outside(std::vector<std::string> replies = {}) : http_(clock_, std::move(replies)) {
        config_.keys.one_signal_application_key = "application";
        config_.keys.google_product_number = "sender";
        credentials.token = "token";
        loadsave.finishLastSave(listSavedFiles(modelHelper));
    }

    void run(Milliseconds duration) {
        // Whole frames of 16 ms, so the time is rounded up: `run(1000)` makes 63 steps, or 1008
        // ms.
        for (Milliseconds time = 0; time < duration; time += FrameTime) {
            clock_.advance(FrameTime);
            // Polled after the clock, so work that a reply set off can be collected in the same
            // frame.
            worker_.poll();
        }
    }

    Sandbox sandbox;
    Files files{sandbox.folders()};

private:
    // Members are built in the order they are declared, and many take references to earlier ones.
    // That is why private and public sections alternate; moving one can hand out an object that is
    // not built yet.
    GameClock clock_;
    Random random_;
    BlankGraphics graphics_;
    Print print_;
    VirtualWallClock wallClock_{clock_, StartTime};
    Analytics analytics_;
    Config config_{.platformName = "Android", .server = "http://server.invalid"};
    DeviceFacts device_{.language = "ja", .pixelHeight = 1920};
    ScriptedHttp http_;
    FailingWorkers workers_{clock_};
    Worker worker_{true};
    NoBrowser browser_;

public:
    KeptCredentials credentials;
    Display display{clock_, random_, files, graphics_, {640, 1136}};
    Loadsave loadsave{files, print_};
    ModelHelper modelHelper{loadsave};
    PictureBudget pictures{graphics_};
    Web web{http_, workers_, pictures};
    Network network{http_, worker_, clock_, wallClock_};
    Alerts alerts{display, ""};
    LoadingModal loadingModal{display};
    StandInSdks sdks{display};
    StandInPush push{clock_};
    AdServices services{config_, device_, print_,       display,    web,
                        network, alerts,  loadingModal, analytics_, browser_};
    Ads ads{services, sdks.all()};
    RemotePopups popups{services, ads};
    Notification notification{{config_, device_, print_, loadsave, network, push, alerts}};
    Yoyaku yoyaku{config_, network, alerts, loadingModal};

    User newUser() { return User(config_, device_, modelHelper, credentials, network); }
};

std::vector<std::string> cutReplies(std::string_view text) {
    std::vector<std::string> replies;
    // Cuts at each separator and keeps empty pieces, so two separators in a row give an empty
    // reply between them. Text with no separator is one reply, even if it is empty.
    for (std::size_t end = text.find('\x1e'); end != text.npos; end = text.find('\x1e')) {
        replies.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    replies.emplace_back(text);
    return replies;
}

// The ad configuration tunes the fighter, which must then save what it can restore.
void configureAds(Outside& outside) {
    // Optional, so that it can be ended before the restart check. It works on the files of
    // `outside`, and the listener below reaches it by reference.
    std::optional<Model> model(outside.files);
    const Handle listening = outside.ads.addEventListener<AdsInit>([&](const AdsInit& event) {
        if (event.data)
            model->fighter().tune(event.data);
    });
    // The listener has to be in place first, or the event could pass unheard. An event without
    // data tunes nothing.
    outside.ads.init();
    outside.run(1000);
    model->goAway();
    // The first game must be gone before another starts on the same files. The clock of `outside`
    // does not run after this, so the listener does not meet the empty model.
    model.reset();
    checkRestart(outside.files, outside.sandbox.folders());
}

// The user that the reply makes must be the one that the next start restores.
void registerUser(Outside& outside, bool isKnown) {
    // For a known user the id is saved before the `User` is made, so that `get` can find it.
    if (isKnown)
        outside.loadsave.saveTable({{"uid", 123}}, User::FILE_NAME);
    User user = outside.newUser();
    user.get();
    outside.run(1000);
    user.save();
    // Made from the same `loadsave` and credentials as the first, so it sees what that one saved.
    // No time runs after its `get`, so replies that come through the clock cannot change it.
    User restored = outside.newUser();
    restored.get();
    // A token without an id names nobody, and the next start registers again.
    if (restored.uid() != user.uid() || (!user.uid().empty() && restored.token() != user.token()))
        throw Harmed("the user " + user.uid() + " came back as " + restored.uid());
}

} // namespace

// The first byte picks the file, the second the version of the save, and the rest is the file's
// text. With 17 names, a first byte of 20 picks place 3, the `KillerTechRecord` file. Shorter
// input cannot make both choices and is ignored.
void loadSavedFile(std::string_view input) {
    if (input.size() < 2)
        return;
    const auto migrations = listMigrations();
    const std::string_view file = SavedFiles[static_cast<unsigned char>(input[0]) % SavedFiles.size()];
    // One more choice than there are migrations: the highest leaves the version file unwritten.
    const std::size_t version = static_cast<unsigned char>(input[1]) % (migrations.size() + 1);

    const Sandbox sandbox;
    Files files(sandbox.folders());
    if (version < migrations.size())
        files.write(JsonMigration::VersionFile,
                    encodeJson(std::next(migrations.begin(), static_cast<std::ptrdiff_t>(version))->first));
    // Written after the version, so that input meant for the version file itself replaces the one
    // above.
    files.write(file, input.substr(2));
    Model(files).goAway();
    checkRestart(files, sandbox.folders());
}

void openLaunchUrl(std::string_view input) {
    const std::string url(input);
    // One reply is scripted, so a second request would stay unanswered for the whole run.
    Outside outside({R"({"result": "success"})"});
    writeText(outside.files, "session_id.txt", "session");
    outside.yoyaku.init({url, "123", "token", [] {}});
    // The same URL goes to both services that take one.
    outside.ads.onOpenUrl(url);
    outside.run(500);
}

void answerRequests(std::string_view input) {
    if (input.empty())
        return;
    const char asker = input[0];
    Outside outside(cutReplies(input.substr(1)));
    // The first byte picks who asks and the rest becomes the replies. The characters "0" to "5"
    // have the codes 48 to 53 and so pick the cases in order. The cast keeps bytes above 127 from
    // depending on whether `char` is signed.
    switch (static_cast<unsigned char>(asker) % 6) {
    case 0:
        // The first three cases return at once, as they run the clock and check the outcome
        // themselves. The others have no check of their own and share the run at the end.
        return configureAds(outside);
    case 1:
        return registerUser(outside, false);
    case 2:
        return registerUser(outside, true);
    case 3:
        outside.yoyaku.init({"morvane://open?fcode=abc123", "123", "token", [] {}});
        break;
    case 4:
        outside.notification.init();
        outside.run(1000);
        // Starts again after the first round has had a second for its replies; requests made now
        // get those that are left.
        outside.notification.init();
        break;
    default:
        outside.popups.showRemotePopup("http://server.invalid/popup");
        break;
    }
    // Gives replies and what follows from them time to arrive, while `outside` still exists.
    outside.run(3000);
}

} // namespace morvane::testing
