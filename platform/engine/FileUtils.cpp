/*
 * Resolves file names against the search paths and the package root, reads whole files, replaces
 * files atomically and converts XML property lists to and from Value trees. Name-based reads pass
 * through resolve(), which finds the path on disk, and then readWhole(), which loads it. Content
 * writers end in writeFileAtomically(), and the map and vector writers first build their XML
 * through plistDocument(). Parsing goes through parsePlist(), which recurses over the nodes and
 * reports failure as a null Value plus a reason. The search paths, package root and writable path
 * are shared state under mutex_: setters lock it exclusively, while lookups share it.
 */
#include "engine/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Property lists come from the package and from downloads; bound the nesting
// so a hostile file cannot exhaust the stack.
constexpr int kMaxPlistDepth = 256;

// Adds a slash only when one is needed, so "SD" and "SD/" both give "SD/a.png". An empty dir
// returns the name unchanged, which keeps a relative name relative.
std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Callers append file names directly to the writable path, so it must end in exactly the slash
// added here. An empty path becomes "/".
std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path.push_back('/');
    return path;
}

// The first variable that is set and not empty wins; the *dir and *home tests make an empty
// variable count as unset. Nothing is created here: getWritablePath() does that on use.
std::string defaultWritablePath() {
    if (const char* dir = std::getenv("EGG_WRITABLE_DIR"); dir && *dir) return withSlash(dir);
    if (const char* home = std::getenv("HOME"); home && *home) return withSlash(std::string(home) + "/.local/share/eggpaint");
    return "/tmp/eggpaint/";
}

std::string defaultPackageRoot() {
    if (const char* dir = std::getenv("EGG_ASSET_DIR"); dir && *dir) return dir;
#ifdef EGG_DEFAULT_PACKAGE_ROOT
    return EGG_DEFAULT_PACKAGE_ROOT;
#else
    // A relative root is taken from the process's working directory.
    return "assets";
#endif
}

// stat() follows symbolic links, so a link counts as whatever it points to. Any stat() failure, a
// missing path included, gives false, and devices, sockets and pipes match neither kind.
bool isKind(const std::string& path, bool wantDirectory) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return wantDirectory ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

// substr() clamps the length, so a string shorter than the prefix compares unequal instead of
// reading past its end.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Works for any resizable container of bytes, here std::string and std::vector<unsigned char>. The
// size is found by seeking to the end, and the container is sized once before the read.
template <typename Container>
bool readWhole(const std::string& path, Container& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg() reports failure as -1, which must be caught before the cast to size_t turns it into
    // a huge length.
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
    // If the file shrank after it was measured, the tail of the buffer was never filled; cutting
    // it to the bytes really read keeps padding zeros out of the result.
    if (in.gcount() != size) out.resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
}

// write() may accept only part of the data, so the loop advances by what was taken until nothing
// is left. A signal that interrupts the call is retried. On false, errno still holds the cause,
// which writeFileAtomically() logs.
bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// ---- property lists -------------------------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits four 6-bit digits, most significant first. A short last
// group is filled with zero bits and padded with "=". For the single byte "M" (77), n is 1 and
// chunk is 0x4D0000; the digits are 19 and 16, so the result is "TQ==".
std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t chunk = 0;
        for (size_t k = 0; k < 3; ++k)
            chunk = chunk << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (size_t k = 0; k < 4; ++k) out.push_back(k <= n ? kBase64[(chunk >> (18 - 6 * k)) & 63] : '=');
    }
    return out;
}

// Whitespace and anything outside the alphabet is skipped, as plist readers do.
std::string base64Decode(std::string_view text) {
    // Bits gather in chunk and leave as a byte once eight are there. For "TQ==", 19 and 16 give 12
    // bits with value 1232; shifting right by 4 yields 77, "M". The four spare bits are dropped at
    // the end, and "=" is skipped because it is not in the alphabet.
    std::string out;
    uint32_t chunk = 0;
    int bits = 0;
    for (char c : text) {
        // strchr() also matches the terminating zero, so without the test a NUL character would be
        // taken as digit 64.
        const char* p = c ? std::strchr(kBase64, c) : nullptr;
        if (!p) continue;
        chunk = chunk << 6 | static_cast<uint32_t>(p - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((chunk >> bits) & 0xFF));
        }
    }
    return out;
}

// XML cannot carry every byte: control characters are not allowed, a carriage
// return is turned into a line feed when read, and the text must be UTF-8.
// Such strings are stored as <data> so they come back byte for byte.
bool fitsXmlText(std::string_view s) {
    // Walks one UTF-8 sequence at a time: the lead byte sets the number of continuation bytes, and
    // each of those must look like 10xxxxxx. An empty string fits.
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 && c != '\t' && c != '\n') return false;
        size_t extra = 0;
        // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 lie
        // beyond Unicode's range, so they are refused along with stray continuation bytes.
        if (c < 0x80) extra = 0;
        else if ((c & 0xE0) == 0xC0 && c >= 0xC2) extra = 1;
        else if ((c & 0xF0) == 0xE0) extra = 2;
        else if ((c & 0xF8) == 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // A sequence cut off by the end of the string is refused before its missing bytes are
        // read. With 0xC3 as the last byte, extra is 1 and i + 1 equals the size.
        if (i + extra >= s.size()) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

Value readPlistNode(const pugi::xml_node& node, int depth);

// Pairs each key element with the next element that is not a key. A value without a key is
// skipped, a key followed by another key is forgotten, and a repeated key keeps its last value.
// The key pointer refers to text owned by the document, which parsePlist() keeps alive during the
// recursion.
ValueMap readDict(const pugi::xml_node& node, int depth) {
    ValueMap map;
    const char* key = nullptr;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            key = child.text().get();
        } else if (key) {
            map[key] = readPlistNode(child, depth + 1);
            key = nullptr;
        }
    }
    return map;
}

ValueVector readArray(const pugi::xml_node& node, int depth) {
    ValueVector vector;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) vector.push_back(readPlistNode(child, depth + 1));
    return vector;
}

// Numbers that fit 32 bits become an int, anything larger a double: 2147483647 stays an int,
// 2147483648 does not. strtoll() leaves errno alone on success, so it must be cleared first for
// the range check to mean anything.
Value readInteger(const char* text) {
    errno = 0;
    const long long v = std::strtoll(text, nullptr, 10);
    if (errno == 0 && v >= INT32_MIN && v <= INT32_MAX) return Value(static_cast<int>(v));
    // Keep large numbers rather than wrap them.
    return Value(std::strtod(text, nullptr));
}

// Recurses through readDict() and readArray(), which pass depth + 1. The root is at depth 0, so an
// element at depth 257 throws, and parsePlist() turns that into an error. An unknown element
// becomes a null Value, not a failure.
Value readPlistNode(const pugi::xml_node& node, int depth) {
    if (depth > kMaxPlistDepth) throw std::runtime_error("nested too deeply");
    const std::string_view name = node.name();
    if (name == "dict") return Value(readDict(node, depth));
    if (name == "array") return Value(readArray(node, depth));
    if (name == "string" || name == "date") return Value(std::string(node.text().get()));
    if (name == "data") return Value(base64Decode(node.text().get()));
    if (name == "integer") return readInteger(node.text().get());
    if (name == "real") return Value(std::strtod(node.text().get(), nullptr));
    if (name == "true") return Value(true);
    if (name == "false") return Value(false);
    return Value();
}

// The root value, or null (with the reason in `error`) when there is none.
Value parsePlist(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    // By default pugixml drops text made only of whitespace; parse_ws_pcdata_single keeps it when
    // it is an element's only child, so a string holding just a space survives.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        error = parsed.description();
        return Value();
    }
    pugi::xml_node root = doc.document_element();
    // The plist wrapper is optional: a document whose root is directly a dict or array is read as
    // well. Inside the wrapper, the first child element is the root value.
    if (std::strcmp(root.name(), "plist") == 0) {
        pugi::xml_node first = root.first_child();
        while (first && first.type() != pugi::node_element) first = first.next_sibling();
        root = first;
    }
    if (!root) {
        error = "no root value";
        return Value();
    }
    try {
        return readPlistNode(root, 0);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return Value();
    }
}

void writePlistNode(pugi::xml_node parent, const Value& value);

// Sorts pointers to the entries, so no value is copied and the same map gives the same text
// whatever its iteration order. Nulls must be filtered out here, because writePlistNode() writes
// nothing for them and the key would be left without a value.
void writeDict(pugi::xml_node parent, const ValueMap& map) {
    pugi::xml_node dict = parent.append_child("dict");
    std::vector<const ValueMap::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        if (!entry.second.isNull()) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
        dict.append_child("key").text().set(entry->first.c_str());
        writePlistNode(dict, entry->second);
    }
}

// Appends one value under parent. A null in an array is dropped and later items move up, so [1,
// null, 2] is written as [1, 2]. FLOAT and DOUBLE share one element, so both read back as double.
void writePlistNode(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
    case Value::Type::NONE: return;
    case Value::Type::INTEGER: parent.append_child("integer").text().set(value.asString().c_str()); return;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: parent.append_child("real").text().set(value.asString().c_str()); return;
    case Value::Type::BOOLEAN: parent.append_child(value.asBool() ? "true" : "false"); return;
    case Value::Type::STRING: {
        const std::string text = value.asString();
        // Both forms read back as a string Value, because readPlistNode() decodes data into a
        // std::string.
        if (fitsXmlText(text))
            parent.append_child("string").text().set(text.c_str());
        else
            parent.append_child("data").text().set(base64Encode(text).c_str());
        return;
    }
    case Value::Type::VECTOR: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value.asValueVector()) writePlistNode(array, item);
        return;
    }
    case Value::Type::MAP: writeDict(parent, value.asValueMap()); return;
    }
}

// Builds the declaration, doctype and plist element, then calls fill once with that element to add
// the root value. Taking a callable lets maps and vectors share the same frame.
template <typename Fill>
std::string plistDocument(Fill fill) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    fill(plist);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace

// C++ runs the initialization of a local static once, even when several threads make the first
// call together.
FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : packageRoot_(defaultPackageRoot()), writablePath_(defaultWritablePath()) {}

// All three settings change under one lock, so a concurrent lookup sees either the old set or the
// defaults, never a blend.
void FileUtils::reset() {
    std::unique_lock lock(mutex_);
    searchPaths_.clear();
    packageRoot_ = defaultPackageRoot();
    writablePath_ = defaultWritablePath();
}

void FileUtils::setWritablePath(const std::string& path) {
    std::unique_lock lock(mutex_);
    writablePath_ = withSlash(path);
}

// The path is copied under the lock and the lock released before the disk is touched, so creating
// directories cannot hold up other threads. A failed creation is only logged and the path is still
// returned, so callers learn of it when their write fails.
std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::shared_lock lock(mutex_);
        path = writablePath_;
    }
    if (!isKind(path, true)) {
        std::error_code ec;
        fs::create_directories(path, ec);
        if (ec) log("FileUtils: cannot create the writable directory %s: %s", path.c_str(), ec.message().c_str());
    }
    return path;
}

void FileUtils::setPackageRoot(const std::string& dir) {
    std::unique_lock lock(mutex_);
    packageRoot_ = dir;
}

std::string FileUtils::getPackageRoot() const {
    std::shared_lock lock(mutex_);
    return packageRoot_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::unique_lock lock(mutex_);
    searchPaths_ = paths;
}

// With front set, the path is tried before the existing ones, since the first hit wins. Duplicates
// are kept.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::unique_lock lock(mutex_);
    if (front)
        searchPaths_.insert(searchPaths_.begin(), path);
    else
        searchPaths_.push_back(path);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::shared_lock lock(mutex_);
    return searchPaths_;
}

// Returns the path on disk and, if fullPath is given, stores the name the engine uses for it. On a
// miss the result is empty and fullPath is left untouched. It takes mutex_ itself, and
// std::shared_mutex is not recursive, so it must not be called with that lock held.
std::string FileUtils::resolve(const std::string& name, bool wantDirectory, std::string* fullPath) const {
    if (name.empty()) return {};
    auto hit = [&](std::string disk, std::string full) {
        if (fullPath) *fullPath = std::move(full);
        return disk;
    };
    if (isAbsolutePath(name)) return isKind(name, wantDirectory) ? hit(name, name) : std::string();

    // Absolute names return before this point because they need no shared settings. From here the
    // lock covers the whole search, so the paths and the root cannot change halfway.
    std::shared_lock lock(mutex_);
    // A name that already has the package prefix points at one place: it bypasses the search paths
    // and is not retried through them when missing.
    if (startsWith(name, kPackagePrefix)) {
        std::string disk = join(packageRoot_, name.substr(kPackagePrefix.size()));
        return isKind(disk, wantDirectory) ? hit(std::move(disk), name) : std::string();
    }
    for (const std::string& dir : searchPaths_) {
        if (isAbsolutePath(dir)) {
            std::string candidate = join(dir, name);
            if (isKind(candidate, wantDirectory)) return hit(candidate, candidate);
        } else {
            // With root "/pkg", search path "SD" and name "images/a.png", the disk path is
            // "/pkg/SD/images/a.png" and the full path "assets/SD/images/a.png".
            std::string relative = join(dir, name);
            std::string disk = join(packageRoot_, relative);
            if (isKind(disk, wantDirectory)) return hit(std::move(disk), std::string(kPackagePrefix) + relative);
        }
    }
    std::string disk = join(packageRoot_, name);
    if (isKind(disk, wantDirectory)) return hit(std::move(disk), std::string(kPackagePrefix) + name);
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::string full;
    return resolve(name, false, &full).empty() ? std::string() : full;
}

bool FileUtils::isFileExist(const std::string& name) const { return !resolve(name, false, nullptr).empty(); }

bool FileUtils::isDirectoryExist(const std::string& name) const { return !resolve(name, true, nullptr).empty(); }

// Clears out first, so a missing file never leaves old contents behind. A read that fails midway
// can leave partial data with a false result, which is why getStringFromFile() clears again.
bool FileUtils::readFile(const std::string& name, std::string& out) const {
    out.clear();
    const std::string disk = resolve(name, false, nullptr);
    return !disk.empty() && readWhole(disk, out);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string out;
    if (!readFile(name, out)) out.clear();
    return out;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<unsigned char> out;
    const std::string disk = resolve(name, false, nullptr);
    if (disk.empty() || !readWhole(disk, out)) out.clear();
    return out;
}

// Writes a temporary file, syncs it and renames it over the target. The target's directory must
// already exist, or mkstemp() fails.
bool FileUtils::writeFileAtomically(const std::string& path, std::string_view data) {
    if (!isAbsolutePath(path)) {
        log("FileUtils: refusing to write %s: not an absolute path", path.c_str());
        return false;
    }
    const fs::path target(path);
    const std::string dir = target.parent_path().string();
    // The temporary file sits beside the target because rename() works only within one file
    // system. mkstemp() replaces the X's in place, so temp then holds the real name.
    std::string temp = path + ".tmp.XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp() creates the file readable by its owner only, hence the fchmod(). The fsync() must
    // come before the rename, or a crash could leave the new name pointing at contents that never
    // reached the disk.
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    // close() may overwrite errno, so the cause of a failed write step is saved first.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    // The rename runs only after everything before it succeeded; otherwise the old target stays as
    // it was and the temporary file is removed.
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(written && closed ? errno : savedErrno));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (const int dirFd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // The new contents are in place once the rename succeeds; the directory sync does not affect
    // the result.
    return true;
}

bool FileUtils::writeStringToFile(std::string_view data, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, data);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (!isAbsolutePath(path)) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // An existing directory is not an error for create_directories(), so asking for one that is
    // already there succeeds.
    return !ec && isKind(path, true);
}

bool FileUtils::removeDirectory(const std::string& path) const {
    // The directory check is needed because remove_all() would also delete a plain file, and
    // reports no error for a missing path.
    if (!isAbsolutePath(path) || !isKind(path, true)) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

bool FileUtils::removeFile(const std::string& path) const {
    return isAbsolutePath(path) && ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const {
    if (!isAbsolutePath(oldFullPath) || !isAbsolutePath(newFullPath)) return false;
    // rename() cannot move between file systems; that case returns false and nothing is copied.
    return ::rename(oldFullPath.c_str(), newFullPath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& dir, const std::string& oldName, const std::string& newName) const {
    return renameFile(join(dir, oldName), join(dir, newName));
}

bool FileUtils::parseValueMap(std::string_view xml, ValueMap& out, std::string* error) {
    std::string reason;
    Value root = parsePlist(xml, reason);
    // A failed parse gives a null root, so this one test covers both broken XML and a root of
    // another kind. An empty reason means the document parsed but was not a dictionary.
    if (root.getType() != Value::Type::MAP) {
        if (error) *error = reason.empty() ? "not a dictionary" : reason;
        out.clear();
        return false;
    }
    out = std::move(root.asValueMap());
    return true;
}

ValueMap FileUtils::getValueMapFromData(std::string_view xml) {
    ValueMap map;
    std::string error;
    if (!parseValueMap(xml, map, &error)) log("FileUtils: property list is not a dictionary: %s", error.c_str());
    return map;
}

ValueVector FileUtils::getValueVectorFromData(std::string_view xml) {
    std::string error;
    Value root = parsePlist(xml, error);
    if (root.getType() != Value::Type::VECTOR) {
        log("FileUtils: property list is not an array%s%s", error.empty() ? "" : ": ", error.c_str());
        return {};
    }
    return std::move(root.asValueVector());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::string text;
    // Read failures are logged here with the name; parse failures are logged by
    // getValueMapFromData(), so each failure gives one line.
    if (!readFile(name, text)) {
        log("FileUtils: cannot read property list %s", name.c_str());
        return {};
    }
    return getValueMapFromData(text);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    std::string text;
    if (!readFile(name, text)) {
        log("FileUtils: cannot read property list %s", name.c_str());
        return {};
    }
    return getValueVectorFromData(text);
}

std::string FileUtils::valueMapToXml(const ValueMap& map) {
    return plistDocument([&](pugi::xml_node plist) { writeDict(plist, map); });
}

std::string FileUtils::valueVectorToXml(const ValueVector& vector) {
    return plistDocument([&](pugi::xml_node plist) {
        pugi::xml_node array = plist.append_child("array");
        for (const Value& item : vector) writePlistNode(array, item);
    });
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, valueMapToXml(map));
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const {
    return writeFileAtomically(fullPath, valueVectorToXml(vector));
}

} // namespace engine
