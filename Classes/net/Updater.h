#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>

namespace httpclient {
class HttpClient;
}

namespace zl {

// The newest app build the asset service reported ("currentBuildNumber").
extern std::atomic<int> serverGameVersion;

// Keeps two local asset sets in step with the asset service: the shared set
// "all" and the set of one language, both under one root folder.
//
// One run, `update`, runs on a worker thread and reports what it does as
// (state, progress) pairs through its callback:
//
//   STARTED -> [ASK_CONFIRMATION, waits for confirm()] -> PROGRESS 0 ... 1.0
//           -> FINISHED 1.0
//
// or ends early in SERVER_ERROR, NOTHING_AVAILABLE, FAILED, or FINISHED 0.0
// (interrupted).  FINISHED 1.0 right after STARTED means the sets were
// already current.  Progress: 0 to 0.75 downloading, 0.75 to 0.95 moving
// files into place, 0.95 to 0.99 deleting, 1.0 done.
//
// A driver stops a run from another thread with abort() followed by
// interrupting and joining the worker (a boost::thread): every wait of the
// run ends promptly then.  The downloaded files take effect at the next
// rebuild of the resource search paths (zl::Shared::initSearchPaths), which
// is the driver's job once the run ended.
//
// Local layout under the root: "all/" and "<language>/", each holding the
// installed files, "<name>.downloaded" staging copies, ".cache" (what is
// installed or staged, by SHA-1) and the ".ready" marker of a completed run.
class Updater {
public:
    enum State {
        NONE = 0,               // no report yet (what a driver resets to)
        STARTED = 1,            // the run began
        ASK_CONFIRMATION = 2,   // files must be downloaded: waits for confirm()
        PROGRESS = 3,           // working, progress 0 to 1
        FINISHED = 4,           // 1.0: up to date; 0.0: interrupted
        SERVER_ERROR = 5,       // the service refused or did not answer
        FAILED = 6,             // any other failure
        NOTHING_AVAILABLE = 7,  // neither manifest lists a file
    };
    // Called on the worker thread; drivers only store what it passes.
    using Callback = std::function<void(State state, double progress)>;

    // A file of a set: its name exactly as the manifest gives it and whether
    // it belongs to the language set (true) or to "all" (false).
    struct FileKey {
        std::string name;
        bool lang = false;
        auto operator<=>(const FileKey&) const = default;
    };
    struct CacheEntry {
        std::string sha1;
        std::uint32_t size = 0;
        bool operator==(const CacheEntry&) const = default;
    };
    using FileCache = std::map<FileKey, CacheEntry>;

    // One file entry of a manifest.
    struct ManifestFile {
        std::string name;
        std::string sha1;
    };
    struct Manifest {
        bool error = false;  // the service refused: nothing else was read
        std::optional<long long> currentBuildNumber;
        std::vector<ManifestFile> files;
    };
    // What a run has to do, built from the manifests and the cache.
    struct Plan {
        std::set<FileKey> listed;                 // every listed key and its staging key
        std::set<FileKey> renames;                // staged: only the move remains
        std::map<FileKey, std::string> downloads;  // key -> SHA-1 to fetch
    };
    // The files an answer entry feeds, by the requested SHA-1.
    using Requests = std::map<std::string, std::vector<FileKey>>;

    // `id` is GAME/LANGUAGE/PLATFORM (split at the first two slashes).
    // Makes root, root/all and root/LANGUAGE (mode 0755); throws
    // std::runtime_error for a malformed id or a folder it cannot make.
    Updater(const std::string& baseUrl, const std::string& id, const std::string& root, bool dlcMode);
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // One run (worker thread); every outcome goes through the callback.
    // `preConfirmed` skips the confirmation wait; `nested` marks the runs of
    // the all-languages pass, which a run starts instead of its own work
    // when zl::Shared::downloadAllLanguages is set.
    void update(const Callback& callback, bool preConfirmed, bool nested);
    // Main thread: lets a run waiting in ASK_CONFIRMATION download.
    void confirm();
    // Any thread: the run ends at its next network wait or interruption
    // point.  An aborted updater stays aborted.
    void abort();
    [[nodiscard]] bool isAborted() const { return aborted_.load(); }

    // Both ".ready" markers of `language` exist under `root`.
    [[nodiscard]] static bool ready(const std::string& language, const std::string& root);
    [[nodiscard]] bool ready(const std::string& language) const { return ready(language, root_); }

    [[nodiscard]] const std::string& root() const { return root_; }
    [[nodiscard]] const std::string& idGame() const { return idGame_; }
    [[nodiscard]] const std::string& idLanguage() const { return idLanguage_; }
    [[nodiscard]] const std::string& idPlatform() const { return idPlatform_; }
    [[nodiscard]] const FileCache& fileCache() const { return fileCache_; }

    // --- the asset service's base URL ---------------------------------------
    // The production service, or the development one while
    // zl::Debugger::flag8 is set.  Both are build settings
    // (EGG_ASSET_SERVICE_URL, EGG_ASSET_SERVICE_DEV_URL) that a launcher or a
    // test may replace; safe from any thread.
    [[nodiscard]] static std::string baseUrl();
    static void setBaseUrls(const std::string& production, const std::string& development);
    [[nodiscard]] static std::string defaultBaseUrl();

    // --- the steps of a run (public for tests and fuzzing) -------------------
    // Sends one request over the kept-alive connection when the last answer
    // allowed it (GET for an empty body, else a JSON POST).  The answer body,
    // or nothing for a status other than 200.
    std::shared_ptr<std::istream> download(const std::string& url, const std::string& body);
    // Reads both ".cache" files; an unreadable one keeps what was read before
    // the damage (and says so on standard output).
    void loadFileCache();
    // Replaces both ".cache" files ("all" first); throws std::runtime_error
    // "Can't write to .cache".
    void saveFileCache() const;
    // Makes every folder of `path` but its last element (mode 0755).
    static void createParentDirectories(const std::string& path);

    // A manifest body as JSON; throws the json exceptions for a malformed
    // one and std::runtime_error "Invalid filename (...)" for a name that
    // must not choose a path.
    [[nodiscard]] static Manifest parseManifest(const std::string& body);
    // Empty when `name` may name a file of a set, else why not ("contains
    // ..", ...).  `staged` also admits a staging key ("<name>.downloaded").
    [[nodiscard]] static std::string checkName(const std::string& name, bool staged = false);
    // Sorts a manifest's files into the plan against the cache.
    static void classify(const std::vector<ManifestFile>& files, bool lang, const FileCache& cache, Plan& plan);
    // The cache keys no manifest of the run listed.
    [[nodiscard]] static std::set<FileKey> removals(const FileCache& cache, const Plan& plan);
    // The multiget request body: the SHA-1 texts, sorted and unique.
    [[nodiscard]] static std::string multigetBody(const Requests& requests);
    // Streams one multiget answer into the staging files of the requested
    // keys, checking each entry's content against its SHA-1; records each
    // completed staging file in the cache and in `delivered`.  Throws on a
    // short stream, a failed write or a hash mismatch.
    void receiveMultiget(std::istream& in, const Requests& requests, const Callback& callback,
                         std::set<FileKey>& renames, std::set<std::string>& delivered);

    // "<root>/<set>/<name>" (a "/" between set and name unless the name
    // starts with one).
    [[nodiscard]] std::string pathOf(const FileKey& key) const;
    [[nodiscard]] std::string setFolder(bool lang) const { return lang ? idLanguage_ : "all"; }

private:
    void allLanguagesPass(const Callback& callback);
    void run(const Callback& callback);
    // False when the run ended on the way (the state was reported).
    bool fetchManifest(int pass, const Callback& callback, Plan& plan, bool& allEmpty);
    void resetClient();
    void writeMarker(const std::string& language) const;

    std::string baseUrl_;
    std::string root_;
    bool dlcMode_;
    std::string idGame_;
    std::string idLanguage_;
    std::string idPlatform_;
    FileCache fileCache_;

    std::mutex clientMutex_;  // the client pointer, as abort() reaches it from another thread
    std::unique_ptr<httpclient::HttpClient> client_;
    std::optional<std::string> keepAlive_;

    boost::mutex mutex_;
    boost::condition_variable condition_;
    bool confirmed_ = false;
    std::atomic<bool> aborted_{false};
};

} // namespace zl
