/*
 * Brings two file sets on disk, the common "all" set and one language, in line with the server's
 * manifests. run() compares each manifest with the ".cache" records, asks for confirmation,
 * streams missing contents into staging files, renames them into place, deletes what is no longer
 * listed and writes the ".ready" markers last. The cache is saved between these stages, so a
 * broken run can resume with what has arrived. update() turns exceptions into callback states.
 * confirm() and abort() reach a running update from other threads through two mutexes, a condition
 * and an atomic flag.
 */
#include "net/Updater.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <openssl/evp.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/thread/thread.hpp>

#include "audio/SoundsController.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "json/Pool.h"
#include "net/ABTestingManager.h"
#include "net/HttpClient.h"
#include "net/VersionsFile.h"

#ifndef EGG_ASSET_SERVICE_URL
// Both addresses can be set by the build; the development one falls back to the production one.
#define EGG_ASSET_SERVICE_URL "http://127.0.0.1:18642/asset/application"
#endif
#ifndef EGG_ASSET_SERVICE_DEV_URL
#define EGG_ASSET_SERVICE_DEV_URL EGG_ASSET_SERVICE_URL
#endif

namespace zl {

// Atomic because the updating thread stores it while others may read it. It keeps its last value
// when a manifest carries no build number.
std::atomic<int> serverGameVersion{0};

namespace {

using namespace std::chrono_literals;

// Unit of the content copy: an interruption check and a progress callback go with each piece.
constexpr std::size_t kPiece = 4096;
// Bytes received between two cache saves, tested only after a whole entry, so one large file
// causes a single save at its end.
constexpr std::uint64_t kSaveEvery = 262144;
// Appended to the final name, which keeps the staging file in the same folder as its destination,
// as rename() needs both on one file system.
const std::string kStaged = ".downloaded";

// The ".cache" archive's own shape: name -> (sha1, size).
using CacheMap = std::map<std::string, std::pair<std::string, std::uint32_t>>;

struct BaseUrls {
    std::mutex mutex;
    std::string production = EGG_ASSET_SERVICE_URL;
    std::string development = EGG_ASSET_SERVICE_DEV_URL;
};

// Built on first use, so it also works when called while other static objects are still being
// constructed.
BaseUrls& baseUrls() {
    static BaseUrls urls;
    return urls;
}

// Reads errno, so it belongs right behind the call that failed.
std::string systemError() { return std::strerror(errno); }

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A staged file has a cache entry of its own beside the installed one, so both hashes can be known
// at once.
Updater::FileKey stagedKey(const Updater::FileKey& key) { return {key.name + kStaged, key.lang}; }

void makeFolder(const std::string& path, const std::string& failure) {
    // An existing folder counts as success. mkdir() makes one level, so the parent has to exist.
    if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) throw std::runtime_error(failure);
}

std::uint64_t readU64(std::istream& in) {
    unsigned char bytes[8];
    in.read(reinterpret_cast<char*>(bytes), 8);
    if (in.gcount() != 8) throw std::runtime_error("bad bit");
    std::uint64_t value = 0;
    // Little-endian: the last byte read is the most significant. The bytes 00 10 followed by six
    // zeros give 0x1000 = 4096.
    for (int i = 7; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// 0 while nothing is known, never past the download's share of the bar.
double downloadProgress(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return 0.0;
    // The total comes from the server and may be too small, hence the clamp: 50 of 100 bytes give
    // 0.375, while 200 of 100 would give 1.5 and become 0.75.
    return std::clamp(0.75 * static_cast<double>(done) / static_cast<double>(total), 0.0, 0.75);
}

// Folds ASCII letters only, independent of the locale. Needed because hex() writes lower case and
// the server's hash may not.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Hashes content piece by piece while it is being written to disk. hex() finishes the digest, so
// it is called once, after the last add(). Copying is deleted because two objects would free the
// same context.
class Sha1Stream {
public:
    Sha1Stream() : context_(EVP_MD_CTX_new()) {
        if (!context_ || EVP_DigestInit_ex(context_, EVP_sha1(), nullptr) != 1) {
            // The destructor does not run for a constructor that throws, so the context is
            // released here; freeing null is allowed.
            EVP_MD_CTX_free(context_);
            throw std::runtime_error("SHA-1 unavailable");
        }
    }
    ~Sha1Stream() { EVP_MD_CTX_free(context_); }
    Sha1Stream(const Sha1Stream&) = delete;
    Sha1Stream& operator=(const Sha1Stream&) = delete;

    void add(const char* data, std::size_t size) { EVP_DigestUpdate(context_, data, size); }
    std::string hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context_, digest, &length);
        static const char digits[] = "0123456789abcdef";
        std::string out;
        for (unsigned int i = 0; i < length; ++i) {
            // High half first: the byte 0xAF becomes "af".
            out += digits[digest[i] >> 4];
            out += digits[digest[i] & 15];
        }
        return out;
    }

private:
    EVP_MD_CTX* context_;
};

// How far a ".cache" archive may be handed to the archive library: the
// prefix whose string lengths all fit inside the file.  A damaged or hostile
// length would otherwise make the library allocate whatever it says before
// noticing that the bytes are not there; cut before it, the library fails at
// the cut and keeps the entries read so far.
class CacheScan {
public:
    // Keeps a reference, so the text must outlive the scan.
    explicit CacheScan(const std::string& text) : text_(text) {}

    // Walks the tokens in archive order without building anything. Returns the full length when
    // all of them fit, otherwise the start of the first token that does not.
    std::size_t safePrefix() {
        // Signature, library version, the map's class information, count.
        if (!string() || !number() || !number() || !number() || !number()) return cut_;
        // last_ is overwritten by the next number(), so the count is copied first.
        const std::uint64_t count = last_;
        if (!number()) return cut_;  // item version
        for (std::uint64_t i = 0; i < count; ++i) {
            // Class information for the item type, and below for the inner pair, stands in the
            // archive once only, at the first item.
            if (i == 0 && (!number() || !number())) return cut_;
            if (!string()) return cut_;
            if (i == 0 && (!number() || !number())) return cut_;
            // The hash, then the size.
            if (!string() || !number()) return cut_;
        }
        return text_.size();
    }

private:
    void skipBlanks() {
        const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (pos_ < text_.size() && blank(text_[pos_])) ++pos_;
    }
    bool number() {
        skipBlanks();
        // Remembers where the token begins, so that a cut removes it whole and not just its tail.
        cut_ = pos_;
        std::size_t digits = 0;
        // Digits accumulate with saturation: a value too large for 64 bits sticks at UINT64_MAX
        // and then fails the length test in string() instead of wrapping to a small number.
        last_ = 0;
        for (; pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; ++pos_, ++digits)
            last_ = last_ > (UINT64_MAX - 9) / 10 ? UINT64_MAX : last_ * 10 + static_cast<std::uint64_t>(text_[pos_] - '0');
        return digits > 0;
    }
    // A string is its length, one separator and that many bytes. In "5 hello" five bytes remain
    // after the blank and the position moves to the end; in "9 hello" nine do not fit, and the cut
    // falls before the 9.
    bool string() {
        if (!number()) return false;
        const std::size_t start = cut_;
        // The first test keeps the subtraction from wrapping below zero when the text ends right
        // after the length.
        if (pos_ >= text_.size() || last_ > text_.size() - pos_ - 1) {
            cut_ = start;
            return false;
        }
        pos_ += 1 + static_cast<std::size_t>(last_);
        return true;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
    std::size_t cut_ = 0;
    std::uint64_t last_ = 0;
};

// Merges one set's file into the cache under the given flag. A missing file adds nothing; a
// damaged one adds the entries read before the damage, and files without an entry are simply
// fetched again.
void loadCacheFile(const std::string& path, bool lang, Updater::FileCache& cache) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CacheMap map;
    try {
        std::istringstream in(text.substr(0, CacheScan(text).safePrefix()));
        boost::archive::text_iarchive archive(in);
        archive >> map;
    } catch (...) {
        std::cout << "Warning: can't read .cache" << std::endl;
    }
    for (auto& [name, entry] : map) cache[{name, lang}] = {entry.first, entry.second};
}

void saveCacheFile(const std::string& path, const CacheMap& map) {
    std::ostringstream out;
    {
        // The inner scope ends the archive before its text is taken, since its destructor may
        // still write.
        boost::archive::text_oarchive archive(out);
        archive << map;
    }
    // A failed write throws and so ends the run: going on would leave files on disk that no record
    // describes.
    if (!engine::FileUtils::writeFileAtomically(path, out.str())) throw std::runtime_error("Can't write to .cache");
}

// Posts the director's and the music's pause, and the resume when it goes
// out of scope, also when the pass leaves by an exception.  Never waits for
// the main thread, which may itself be waiting for this worker.
class MainThreadPause {
public:
    MainThreadPause() { post(true); }
    ~MainThreadPause() { post(false); }
    MainThreadPause(const MainThreadPause&) = delete;
    MainThreadPause& operator=(const MainThreadPause&) = delete;

private:
    static void post(bool pause);
};

void MainThreadPause::post(bool pause) {
    // The flag is captured by value because the posted function may run after the posting object
    // is gone.
    engine::Director::getInstance()->runOnMainThread([pause] {
        auto* director = engine::Director::getInstance();
        auto* sounds = SoundsController::shared();
        if (pause) {
            director->pause();
            sounds->pauseBackgroundMusic();
        } else {
            director->resume();
            sounds->resumeBackgroundMusic();
        }
    });
}

} // namespace

// --- construction and base URLs ----------------------------------------------

Updater::Updater(const std::string& baseUrl, const std::string& id, const std::string& root, bool dlcMode)
    : baseUrl_(baseUrl), root_(root), dlcMode_(dlcMode) {
    // Splits at the first two slashes. In "vorn/es_MX/ios" they stand at 4 and 10, which gives
    // "vorn", five characters "es_MX" and "ios". Further slashes would stay in the platform part.
    const auto first = id.find('/');
    const auto second = first == std::string::npos ? std::string::npos : id.find('/', first + 1);
    if (second == std::string::npos)
        throw std::runtime_error("Invalid id (use id in form GAME/LANGUAGE/PLATFORM, eg. vorn/es_MX/ios)");
    idGame_ = id.substr(0, first);
    idLanguage_ = id.substr(first + 1, second - first - 1);
    idPlatform_ = id.substr(second + 1);
    // The root comes first, since each call makes a single level.
    makeFolder(root_, "Can't create directory " + root_);
    makeFolder(root_ + "/all", "Can't create /all directory");
    makeFolder(root_ + "/" + idLanguage_, "Can't create /" + idLanguage_ + " directory");
}

Updater::~Updater() = default;

std::string Updater::baseUrl() {
    auto& urls = baseUrls();
    std::lock_guard lock(urls.mutex);
    // Returns a copy taken under the lock. A running update does not come here; it uses the
    // address given to its constructor.
    return Debugger::flag8 ? urls.development : urls.production;
}

void Updater::setBaseUrls(const std::string& production, const std::string& development) {
    auto& urls = baseUrls();
    std::lock_guard lock(urls.mutex);
    urls.production = production;
    urls.development = development;
}

std::string Updater::defaultBaseUrl() { return EGG_ASSET_SERVICE_URL; }

// --- confirmation and abort ----------------------------------------------------

void Updater::confirm() {
    {
        // Set under the mutex that run() holds between testing the flag and waiting, so the
        // notification cannot fall into that gap. update() resets the flag at its start, so a
        // confirmation given earlier is lost.
        boost::lock_guard<boost::mutex> lock(mutex_);
        confirmed_ = true;
    }
    condition_.notify_all();
}

void Updater::abort() {
    // The flag is set before the client is touched. download() tests it under clientMutex_ while
    // installing a new client, so either that test sees the flag or the client is already there to
    // be aborted below.
    aborted_.store(true);
    {
        std::lock_guard lock(clientMutex_);
        if (client_) client_->abort();
    }
    // A run waiting for confirmation ends as if interrupted.
    {
        // The empty locked section matters: run() tests aborted_ while holding this mutex. Without
        // it the notification could come between that test and the wait, and the run would sleep
        // on.
        boost::lock_guard<boost::mutex> lock(mutex_);
    }
    condition_.notify_all();
}

// --- markers and folders ---------------------------------------------------------

bool Updater::ready(const std::string& language, const std::string& root) {
    // Existence alone counts, and both sets need their marker.
    return std::ifstream(root + "/all/.ready").is_open() && std::ifstream(root + "/" + language + "/.ready").is_open();
}

void Updater::writeMarker(const std::string& language) const {
    const std::string path = root_ + "/" + language + "/.ready";
    std::ofstream marker(path, std::ios::binary | std::ios::trunc);
    // Closed before the test, so an error while flushing shows in the stream's state.
    marker.close();
    if (!marker) throw std::runtime_error("Can't write file " + path);
}

void Updater::createParentDirectories(const std::string& path) {
    // Starting at 1 skips a leading slash, and the last component is never made, as no slash
    // follows it: "/a/b/c.png" makes "/a" and "/a/b".
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
            throw std::runtime_error("Can't create directory " + prefix + ": " + systemError());
    }
}

std::string Updater::pathOf(const FileKey& key) const {
    // The name may begin with a slash or not; "/x.png" and "x.png" lead to the same path.
    return root_ + "/" + setFolder(key.lang) + (!key.name.empty() && key.name[0] == '/' ? "" : "/") + key.name;
}

// --- the file cache --------------------------------------------------------------

void Updater::loadFileCache() {
    // idLanguage_ changes between the runs of an all-languages pass, so entries of the previous
    // language must not stay behind.
    fileCache_.clear();
    loadCacheFile(root_ + "/all/.cache", false, fileCache_);
    loadCacheFile(root_ + "/" + idLanguage_ + "/.cache", true, fileCache_);
}

void Updater::saveFileCache() const {
    CacheMap sets[2];
    // Index 1 collects the language set, 0 the common one. Each file is replaced atomically, but
    // the two are written one after the other.
    for (const auto& [key, entry] : fileCache_) sets[key.lang ? 1 : 0][key.name] = {entry.sha1, entry.size};
    saveCacheFile(root_ + "/all/.cache", sets[0]);
    saveCacheFile(root_ + "/" + idLanguage_ + "/.cache", sets[1]);
}

// --- requests ----------------------------------------------------------------------

void Updater::resetClient() {
    // Closing the connection joins its I/O thread; the run's failure handling
    // calls this, and a pending interruption must not leave from there.
    boost::this_thread::disable_interruption noInterruption;
    // The client is moved out under the lock and destroyed after it is released, so a slow close
    // does not hold up abort(). Being declared after noInterruption, it is also destroyed before
    // interruptions are allowed again.
    std::unique_ptr<httpclient::HttpClient> old;
    {
        std::lock_guard lock(clientMutex_);
        old = std::move(client_);
    }
    // With no client left there is no connection to reuse.
    keepAlive_.reset();
}

// Sends a GET for an empty body, otherwise a POST of JSON. Returns null for any status but OK and
// throws when the connection fails. The stream reads through client_'s own buffer, so it is valid
// only until the next download() or resetClient().
std::shared_ptr<std::istream> Updater::download(const std::string& url, const std::string& body) {
    using httpclient::HttpClient;
    using httpclient::Method;
    std::unique_ptr<HttpClient> previous;
    {
        boost::this_thread::disable_interruption noInterruption;
        const Method method = body.empty() ? Method::GET : Method::POST;
        std::lock_guard lock(clientMutex_);
        std::unique_ptr<HttpClient> next;
        // The old connection is handed on only when the last answer said exactly "keep-alive";
        // anything else, also a first request, opens a new one.
        if (client_ && keepAlive_ && *keepAlive_ == "keep-alive")
            next = std::make_unique<HttpClient>(method, url, *client_);
        else
            next = std::make_unique<HttpClient>(method, url, 5000ms, 5000ms, 5000ms, 65536);
        // An abort that came before this client existed still reaches it.
        if (aborted_.load()) next->abort();
        // The old client leaves the locked section alive and is destroyed after it, so closing it
        // does not block abort().
        previous = std::move(client_);
        client_ = std::move(next);
    }
    previous.reset();
    // Used without the lock from here on: abort() reaches the client but does not replace it, and
    // the updating thread alone does that.
    HttpClient& client = *client_;
    // A failed connect or write must leave as its own exception (an
    // interruption above all), not as a quiet bad bit.
    client.exceptions(std::ios::badbit);
    client.headersOut().set("Connection", "keep-alive");
    if (!body.empty()) {
        client.headersOut().set("Content-Type", "application/json");
        client.write(body.data(), static_cast<std::streamsize>(body.size()));
        client.flush();
    }
    client.finishRequest();
    if (client.status() != httpclient::Status::OK) {
        resetClient();
        return nullptr;
    }
    // Decides at the next call whether this connection may serve again.
    keepAlive_ = client.headersIn().get("Connection");
    auto in = std::make_shared<std::istream>(client.rdbuf());
    // The socket's own exception (an interruption above all) must leave the
    // reads, not turn into a quiet bad bit.
    in->exceptions(std::ios::badbit);
    return in;
}

// --- manifests -------------------------------------------------------------------------

std::string Updater::checkName(const std::string& name, bool staged) {
    // Returns the reason for a refusal, or an empty string for an acceptable name. Two dots are
    // refused wherever they stand, also inside a name such as "a..b".
    if (name.find("..") != std::string::npos) return "contains ..";
    std::string base = name;
    // Cache keys may be staging names: with `staged` set, "x.png.downloaded" is judged as "x.png".
    // A second suffix is still there afterwards and is refused below.
    if (staged && endsWith(base, kStaged)) base.resize(base.size() - kStaged.size());
    if (base.empty()) return "empty";
    // The unsigned type matters: bytes of 0x80 and above, as in UTF-8 names, would be negative in
    // a signed char and fail the test.
    for (unsigned char c : base)
        if (c < 0x20) return "control character";
    // Such a file would share its path with the staging copy of another one: "a.downloaded" is
    // where "a" is staged.
    if (endsWith(base, kStaged)) return "staging name";
    // Its path would be a folder, which no download or deletion may take for a file.
    if (base.back() == '/' || base == "." || endsWith(base, "/.")) return "names a folder";
    // The set's own files, also as a folder on the way ("/.ready/x" would
    // make a folder that reads as the marker).
    const std::string first = base.substr(base[0] == '/' ? 1 : 0, base.find('/', 1) - (base[0] == '/' ? 1 : 0));
    // Only the first component is compared: "/.ready/x" gives ".ready" and is refused, while
    // "x/.ready" passes.
    if (first == ".cache" || first == ".ready") return "reserved name";
    return {};
}

Updater::Manifest Updater::parseManifest(const std::string& body) {
    // The parsed document belongs to the pool, so references into it end with this function; the
    // manifest carries its own strings.
    json::Pool pool;
    const json::Struct& document = pool.unmarshall(body);
    Manifest manifest;
    // The key's presence is enough, whatever its value, and "files" is then not read.
    if (document.hasKey("error")) {
        manifest.error = true;
        return manifest;
    }
    if (const json::Value* build = document.get("currentBuildNumber"))
        manifest.currentBuildNumber = json::cast::Int(*build);
    const json::Value& files = document["files"];
    // The static_cast below does no check of its own, so the type is tested first.
    if (files.type() != json::ArrayType)
        throw json::bad_cast("Invalid cast from " + files.typeName() + " to Array");
    for (const json::Value* item : static_cast<const json::Array&>(files)) {
        const json::Struct& entry = json::cast::Struct(*item);
        ManifestFile file;
        file.name = json::cast::String(entry["filename"]);
        file.sha1 = json::cast::String(entry["sha1"]);
        (void)json::cast::Int(entry["size"]);
        // One bad name rejects the whole manifest, before anything has been downloaded or deleted.
        if (const std::string why = checkName(file.name); !why.empty())
            throw std::runtime_error("Invalid filename (" + why + ")");
        manifest.files.push_back(std::move(file));
    }
    return manifest;
}

// Sorts each listed file into one of three cases. With the wanted hash recorded under its final
// name there is nothing to do; with it under the staging name, left by an earlier run, a rename is
// enough; otherwise it is downloaded. The comparison uses the cache records and does not open the
// files.
void Updater::classify(const std::vector<ManifestFile>& files, bool lang, const FileCache& cache, Plan& plan) {
    for (const ManifestFile& file : files) {
        const FileKey key{file.name, lang};
        const FileKey staged = stagedKey(key);
        plan.listed.insert(key);
        // Listing the staging name as well keeps removals() from dropping a copy that is still
        // wanted.
        plan.listed.insert(staged);
        if (const auto it = cache.find(key); it != cache.end() && it->second.sha1 == file.sha1) continue;
        if (const auto it = cache.find(staged); it != cache.end() && it->second.sha1 == file.sha1) {
            plan.renames.insert(key);
            continue;
        }
        plan.downloads[key] = file.sha1;
    }
}

// Cached keys that the plan does not list. A leftover "x.png.downloaded" goes too, once "x.png" is
// no longer listed.
std::set<Updater::FileKey> Updater::removals(const FileCache& cache, const Plan& plan) {
    std::set<FileKey> out;
    for (const auto& [key, entry] : cache)
        if (!plan.listed.count(key)) out.insert(key);
    return out;
}

std::string Updater::multigetBody(const Requests& requests) {
    json::Pool pool;
    json::Struct& document = pool.Struct();
    json::Array& files = pool.Array();
    // Each hash is asked for once, however many files share it. Without requests the body is still
    // a document with an empty list, so download() sends a POST even when only renames are due.
    for (const auto& [sha1, keys] : requests) files.push_back_(pool.String(sha1), boost::true_type());
    document.append_("files", files, boost::true_type());
    return pool.marshall(document);
}

// Pass 0 fetches the common set, pass 1 the language. Before returning false it has already given
// the callback the final state, so run() only has to clean up. allEmpty is carried from one pass
// to the next.
bool Updater::fetchManifest(int pass, const Callback& callback, Plan& plan, bool& allEmpty) {
    const bool lang = pass == 1;
    boost::this_thread::interruption_point();
    const VersionsFile::Numbers versions = VersionsFile::read();
    std::string query = "?appBuildNumber=" + std::to_string(versions.build) +
                        "&zlkitBuildNumber=" + std::to_string(versions.zlkit) +
                        "&ab=" + std::to_string(ABTestingManager::getID());
    std::vector<std::string> packages;
    {
        boost::lock_guard<boost::mutex> lock(mutex_);
        // Copied under the lock, so the query is put together without holding it.
        packages = Shared::getPackages();
    }
    // An empty package name keeps its index but gets no value: {"a", ""} gives
    // "&packages[0]=a&packages[1]".
    for (std::size_t i = 0; i < packages.size(); ++i) {
        query += "&packages[" + std::to_string(i) + "]";
        if (!packages[i].empty()) query += "=" + packages[i];
    }
    engine::log("build versions=%s", query.c_str());
    const std::string url = baseUrl_ + "/" + idGame_ + "/" + setFolder(lang) + "/" + idPlatform_ + query;

    const std::shared_ptr<std::istream> in = download(url, "");
    if (!in) {
        callback(SERVER_ERROR, 0.0);
        return false;
    }
    boost::this_thread::interruption_point();
    const std::string body((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
    engine::log("json=%s", body.c_str());
    const Manifest manifest = parseManifest(body);
    if (manifest.error) {
        callback(SERVER_ERROR, 0.0);
        return false;
    }
    if (manifest.currentBuildNumber) serverGameVersion.store(static_cast<int>(*manifest.currentBuildNumber));
    if (manifest.files.empty()) {
        // One empty set is a valid answer and lets its cached files be removed later. When both
        // are empty the run stops here, before any deletion.
        if (lang && allEmpty) {
            callback(NOTHING_AVAILABLE, 0.0);
            return false;
        }
    } else {
        allEmpty = false;
    }
    classify(manifest.files, lang, fileCache_, plan);
    return true;
}

// --- the multiget answer ------------------------------------------------------------------

void Updater::receiveMultiget(std::istream& in, const Requests& requests, const Callback& callback,
                              std::set<FileKey>& renames, std::set<std::string>& delivered) {
    // The answer is the total of content bytes and the number of entries, then for each entry 40
    // characters of hash, a size and the content. The numbers are 8 bytes each.
    const std::uint64_t total = readU64(in);
    const std::uint64_t count = readU64(in);
    std::uint64_t done = 0;
    std::uint64_t sinceSave = 0;
    // Stands in for the targets of a hash that was not requested. Its content is still read and
    // dropped, since the next entry begins right behind it.
    static const std::vector<FileKey> none;
    char piece[kPiece];

    for (std::uint64_t entry = 0; entry < count; ++entry) {
        boost::this_thread::interruption_point();
        char sha1Bytes[40];
        in.read(sha1Bytes, 40);
        if (in.gcount() != 40) throw std::runtime_error("bad bit");
        const std::string sha1(sha1Bytes, 40);
        const std::uint64_t size = readU64(in);
        const auto found = requests.find(sha1);
        const std::vector<FileKey>& keys = found == requests.end() ? none : found->second;

        // Forget a key's earlier staging before its file is truncated, so no
        // save in between can vouch for a half-written file.
        std::vector<std::string> paths;
        // Runs parallel to `paths`, index by index. One content may belong to several files, and
        // their staging copies are written together.
        std::vector<std::ofstream> files;
        for (const FileKey& key : keys) {
            fileCache_.erase(stagedKey(key));
            const std::string path = pathOf(key) + kStaged;
            createParentDirectories(path);
            files.emplace_back(path, std::ios::binary | std::ios::trunc);
            if (!files.back()) throw std::runtime_error("Can't write file " + path);
            paths.push_back(path);
        }
        Sha1Stream hash;
        // A size of 10000 is read as 4096, 4096 and 1808. A size of 0 skips the loop and leaves an
        // empty file that is still checked against its hash.
        for (std::uint64_t left = size; left > 0;) {
            boost::this_thread::interruption_point();
            const auto want = static_cast<std::streamsize>(std::min<std::uint64_t>(left, kPiece));
            in.read(piece, want);
            if (in.gcount() != want) throw std::runtime_error("bad bit");
            for (std::size_t i = 0; i < files.size(); ++i) {
                files[i].write(piece, want);
                if (!files[i]) throw std::runtime_error("Can't write file " + paths[i]);
            }
            if (!keys.empty()) hash.add(piece, static_cast<std::size_t>(want));
            left -= static_cast<std::uint64_t>(want);
            done += static_cast<std::uint64_t>(want);
            sinceSave += static_cast<std::uint64_t>(want);
            callback(PROGRESS, downloadProgress(done, total));
        }
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Closed before the content is recorded, because buffered data may fail to reach the
            // disk only now.
            files[i].close();
            if (!files[i]) throw std::runtime_error("Can't write file " + paths[i]);
        }
        if (keys.empty()) continue;
        // On a mismatch the staging file stays on disk without a cache entry, so nothing installs
        // it, and the exception starts another attempt in run().
        if (!equalsIgnoringCase(hash.hex(), sha1)) throw std::runtime_error("Content does not match SHA-1 " + sha1);
        for (const FileKey& key : keys) {
            // The rename list serves this run; the cache entry lets a later run find the staged
            // copy if this one breaks off.
            renames.insert(key);
            fileCache_[stagedKey(key)] = {sha1, static_cast<std::uint32_t>(size)};
        }
        // Collects hashes, not files, to be compared with the number of requests; a hash sent
        // twice counts once.
        delivered.insert(sha1);
        if (sinceSave > kSaveEvery) {
            // Saving between entries means that the records describe completed staging files only.
            saveFileCache();
            sinceSave = 0;
        }
    }
}

// --- the run ---------------------------------------------------------------------------------

void Updater::allLanguagesPass(const Callback& callback) {
    // Holds the pause for the whole pass; each way out of the function posts the resume.
    MainThreadPause pause;
    // The nested runs take their language from the member, so the original is kept here and put
    // back afterwards.
    const std::string language = idLanguage_;
    try {
        for (const std::string& code : Shared::getAllLanguages()) {
            if (code == "en") continue;
            idLanguage_ = code;
            // Already confirmed, so nobody is asked for each language, and marked nested, so it
            // does not start another pass. A nested run reports its own failure and the loop goes
            // on.
            update(callback, true, true);
            // A nested run swallows the interruption: the pass must see the
            // abort itself, or the main thread's join waits for every language.
            if (aborted_.load()) break;
        }
    } catch (const std::exception& e) {
        idLanguage_ = language;
        engine::log("Updater: %s", e.what());
        callback(FAILED, 0.0);
        return;
    }
    idLanguage_ = language;
    callback(FINISHED, 1.0);
}

void Updater::update(const Callback& callback, bool preConfirmed, bool nested) {
    if (Shared::downloadAllLanguages && !preConfirmed && !nested) {
        allLanguagesPass(callback);
        return;
    }
    {
        boost::lock_guard<boost::mutex> lock(mutex_);
        // Each run starts with a fresh answer; one given for an earlier run does not count.
        confirmed_ = preConfirmed;
    }
    callback(STARTED, 0.0);
    try {
        loadFileCache();
        run(callback);
    } catch (const boost::thread_interrupted&) {
        // boost::thread_interrupted does not derive from std::exception, hence its own handler.
        // The progress of 0.0 sets this end apart from a completed run, which reports FINISHED
        // with 1.0.
        resetClient();
        callback(FINISHED, 0.0);
    } catch (const std::exception& e) {
        // The connection may hold the unread rest of an answer, so it is dropped and not reused.
        resetClient();
        // A failure that follows an abort ends without a further callback.
        if (aborted_.load()) return;
        engine::log("Updater: %s", e.what());
        callback(FAILED, 0.0);
    } catch (...) {
        resetClient();
        callback(FAILED, 0.0);
    }
}

void Updater::run(const Callback& callback) {
    Plan plan;
    bool allEmpty = true;
    for (int pass = 0; pass < 2; ++pass) {
        // In DLC mode the language set joins only when ready() finds it marked; until then the
        // common set alone is updated.
        if (pass == 1 && dlcMode_ && !ready(idLanguage_)) break;
        if (!fetchManifest(pass, callback, plan, allEmpty)) {
            resetClient();
            return;
        }
    }
    // Taken before downloads and renames change the cache.
    const std::set<FileKey> removalSet = removals(fileCache_, plan);

    if (!plan.downloads.empty()) {
        // Only downloads need consent; renames and deletions alone go ahead unasked.
        callback(ASK_CONFIRMATION, 0.0);
        boost::unique_lock<boost::mutex> lock(mutex_);
        // The loop covers wake-ups without cause as well as the one from abort(). A run confirmed
        // in advance does not wait at all.
        while (!confirmed_) {
            if (aborted_.load()) throw boost::thread_interrupted();
            condition_.wait(lock);
        }
    }
    if (plan.downloads.empty() && plan.renames.empty() && removalSet.empty()) {
        resetClient();
        callback(FINISHED, 1.0);
        return;
    }

    callback(PROGRESS, 0.0);
    Requests requests;
    // Turns file -> hash into hash -> files: two names with the same content become one request
    // with two targets.
    for (const auto& [key, sha1] : plan.downloads) requests[sha1].push_back(key);
    const std::string body = multigetBody(requests);
    std::set<std::string> delivered;
    // Allows six attempts, and only exceptions use them up: the sixth brings the counter to 0 and
    // is thrown on. A refused request ends the run at once. Each attempt asks for the full list
    // again, while `delivered` and the renames carry over.
    for (int retries = 6;;) {
        try {
            boost::this_thread::interruption_point();
            const std::shared_ptr<std::istream> in = download(baseUrl_ + "/file/multiget", body);
            if (!in) {
                callback(SERVER_ERROR, 0.0);
                return;
            }
            receiveMultiget(*in, requests, callback, plan.renames, delivered);
            saveFileCache();
            break;
        } catch (const boost::thread_interrupted&) {
            throw;
        } catch (const std::exception& e) {
            // Makes the next attempt open a new connection, since the old one may have stopped in
            // the middle of an answer.
            keepAlive_.reset();
            if (aborted_.load() || --retries == 0) throw;
            engine::log("Updater: multiget attempt failed: %s", e.what());
        }
    }
    callback(PROGRESS, 0.75);

    // Anything short of every requested file leaves the sets unmarked and the
    // run failed; what did arrive is installed, and the next run fetches
    // only the rest.
    bool incomplete = delivered.size() != requests.size();
    std::size_t i = 0;
    for (const FileKey& key : plan.renames) {
        const auto staged = fileCache_.find(stagedKey(key));
        if (staged == fileCache_.end()) {
            std::cerr << "Warning: inconsistent .cache:" << std::endl
                      << "Couldn't find file " << key.name << kStaged << " for " << setFolder(key.lang) << std::endl;
            ++i;
            continue;
        }
        const std::string destination = pathOf(key);
        const std::string source = destination + kStaged;
        createParentDirectories(destination);
        // rename() replaces an existing file in one step, so the destination holds either the old
        // content or the complete new one.
        if (std::rename(source.c_str(), destination.c_str()) != 0) {
            if (errno != ENOENT)
                throw std::runtime_error("Can't rename file " + source + " to " + destination + ": " + systemError());
            // The staging copy is gone: forget it, so the next run fetches it
            // again instead of failing this rename for ever.
            engine::log("Updater: %s is missing", source.c_str());
            fileCache_.erase(staged);
            incomplete = true;
        } else {
            // The record moves to the final name first; erasing the staged entry ends the
            // iterator's use.
            fileCache_[key] = staged->second;
            fileCache_.erase(staged);
        }
        // With four files the second one, i = 1, reports 0.75 + 0.2 * 1 / 4 = 0.80.
        callback(PROGRESS, 0.75 + 0.2 * static_cast<double>(i) / static_cast<double>(plan.renames.size()));
        ++i;
    }
    // Saved before the deletions, so a failure there does not lose track of what was installed.
    saveFileCache();
    callback(PROGRESS, 0.95);

    i = 0;
    const std::size_t rootLength = root_.size();
    for (const FileKey& key : removalSet) {
        const double progress = 0.95 + 0.04 * static_cast<double>(i++) / static_cast<double>(removalSet.size());
        // A key from disk, not from this run's manifests: it must not choose
        // a path outside the set either.
        if (const std::string why = checkName(key.name, true); !why.empty()) {
            engine::log("Updater: dropping the invalid cache key %s (%s)", key.name.c_str(), why.c_str());
            fileCache_.erase(key);
            callback(PROGRESS, progress);
            continue;
        }
        const std::string path = root_ + (root_.empty() || root_.back() != '/' ? "/" : "") + setFolder(key.lang) +
                                 (!key.name.empty() && key.name[0] == '/' ? "" : "/") + key.name;
        // A file that is already gone, or whose folder is, counts as removed.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
            throw std::runtime_error("Can't remove file " + path + ": " + systemError());
        // Folders already gone, or named through "." (another name of a folder
        // nearer the root), are no failure.
        for (std::size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
             slash = path.rfind('/', slash - 1)) {
            // Stops the climb at the root. With root "/d" and "/d/all/x/y.png" it tries "/d/all/x"
            // and "/d/all", then breaks at the slash behind "/d". The set's folder holds the
            // ".cache" saved above, so rmdir() finds it not empty and leaves it.
            if (slash - 1 <= rootLength) break;
            const std::string folder = path.substr(0, slash);
            // rmdir() takes empty folders only; "not empty" just means that other files still live
            // there.
            if (::rmdir(folder.c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST && errno != ENOENT &&
                errno != ENOTDIR && errno != EINVAL)
                throw std::runtime_error("Can't remove directory " + folder + ": " + systemError());
        }
        // Forgotten only after the deletion succeeded; a file that could not be removed keeps its
        // record, and the next run tries again.
        fileCache_.erase(key);
        callback(PROGRESS, progress);
    }
    saveFileCache();
    callback(PROGRESS, 1.0);

    if (incomplete) {
        resetClient();
        engine::log("Updater: files are missing, the sets stay unmarked");
        callback(FAILED, 0.0);
        return;
    }
    // Markers come last, when the files are in place and the cache is saved. In DLC mode the
    // language is marked only if ready() already accepts it, as its set may have been left out
    // above.
    writeMarker("all");
    if (!dlcMode_ || ready(idLanguage_)) writeMarker(idLanguage_);
    resetClient();
    engine::log("Updater: %s up to date, %zu file(s) put in place", idLanguage_.c_str(), plan.renames.size());
    // During an all-languages pass this language is only one part of the work, and
    // allLanguagesPass() reports the end of the whole.
    if (!Shared::downloadAllLanguages) callback(FINISHED, 1.0);
}

} // namespace zl
