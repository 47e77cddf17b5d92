/*
 * Keeps two tables for the current language, key to text and key to label hints, and fills them
 * from the files of each search folder. setLanguage() empties both, then visits the folders in the
 * order they were added, trying ".res", ".cfg", ".json" and, where needed, ".ini". Readers insert
 * with emplace, so the order of these calls decides which file supplies a key. Lookups copy text
 * and hints into a Result and fall back to the key itself when no text is found. Search folders
 * must be added before the language is set, as adding one loads nothing.
 */
#include "text/Translator.h"

#include <sstream>

#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "json/Cast.h"
#include "json/Errors.h"
#include "json/Marshaller.h"
#include "json/Pool.h"
#include "json/String.h"
#include "json/Struct.h"
#include "json/Unmarshaller.h"

namespace zl {

Translator tr;

// Built with the Plain constructor, which stores the text as given; the public constructors would
// look it up as a key.
const Translator::Result Translator::emptyResult(Translator::Result::Plain{}, std::string());

// A fixed set that does not depend on the locale and takes a negative char, so bytes of multi-byte
// UTF-8 characters never count as blanks.
bool isspace_(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

namespace {

// The result is a view into the caller's bytes and must not outlive them. Blank input gives an
// empty view.
std::string_view trim(std::string_view s) {
    std::size_t first = 0, last = s.size();
    while (first < last && isspace_(s[first])) ++first;
    while (last > first && isspace_(s[last - 1])) --last;
    return s.substr(first, last - first);
}

bool readBytes(const std::string& name, std::string& out) {
    return engine::FileUtils::getInstance()->readFile(name, out);
}

bool labelsMode() { return Debugger::languageOnOff && Debugger::languageText == "labels"; }

// An ".ini" text: after the first "=", one blank skipped; "\n" pairs become CR LF.
std::string iniText(std::string_view rest) {
    std::string text;
    if (rest.size() == 1) return text;
    const auto eq = rest.find('=');
    // Without a "=" the whole rest is the text. Only the first "=" separates, so "= a = b" gives
    // "a = b".
    if (eq == std::string_view::npos) {
        text.assign(rest);
    } else {
        std::string_view after = rest.substr(eq + 1);
        if (!after.empty() && after.front() == ' ') after.remove_prefix(1);
        text.assign(after);
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check leaves a backslash at the very end as it is. The extra step over the "n"
        // keeps it out of the result.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

// Goes to lookup() directly and so skips the loaded_ test of operator[]: an unknown key reads as
// itself even before a language is accepted.
Translator::Result::Result(const std::string& key) : Result(tr.lookup(key)) {}

// The argument is not used; texts arrive only through setLanguage() or the readers.
Translator::Translator(const std::string&) {}

void Translator::addSearchPath(const std::string& folder) { searchPaths_.push_back(folder); }

Translator::Result Translator::lookup(const std::string& key) const {
    Result result(Result::Plain{}, std::string());
    const auto text = texts_.find(key);
    result.text = text != texts_.end() ? text->second : key;
    const auto hints = hints_.find(key);
    // Without an entry the Result keeps its negative scale and font size. With one, all four
    // values are copied, so an entry that names only offsetX sets scale to the MetaData default of
    // 1. The "*" entry is not mixed in here; callers get it from getDefaultHints().
    if (hints != hints_.end()) {
        result.scale = hints->second.scale;
        result.fontSize = hints->second.fontSize;
        result.offsetX = hints->second.offsetX;
        result.offsetY = hints->second.offsetY;
    }
    return result;
}

Translator::Result Translator::operator[](const std::string& key) const { return lookup(loaded_ ? key : "key"); }

Translator::Result Translator::operator()(const std::string& key, const std::string& suffix) const {
    // The parts are joined by an underscore: ("menu", "title") looks up "menu_title".
    return (*this)[key + "_" + suffix];
}

bool Translator::setLanguage(const std::string& code) {
    texts_.clear();
    hints_.clear();
    // Points into hints_, so it has to be reset together with that map.
    defaultHints_ = nullptr;
    bool accepted = true;
    for (const auto& folder : searchPaths_) {
        const std::string base = folder + "/" + code;
        if (load(base + ".res")) engine::log("Translator: loaded res file (%s)", (base + ".res").c_str());
        // Neither ".res" nor ".cfg" has a say in whether the language is accepted.
        if (!loadMeta(base)) engine::log("No %s file", (base + ".cfg").c_str());
        if (loadJson(base)) {
            // A ".json" makes the ".ini" unnecessary only while no earlier folder has failed.
            // After a failure the ".ini" is tried even when the ".json" was read, and it alone
            // decides `accepted` again.
            if (accepted) continue;
        } else {
            engine::log("Translator: could not load file (%s)", (base + ".json").c_str());
        }
        accepted = loadIni(base + ".ini");
        if (!accepted) engine::log("Translator: could not load file (%s)", (base + ".ini").c_str());
    }
    // With no search folders the loop does not run and any code is accepted, with empty tables.
    if (accepted) {
        loaded_ = true;
        language_ = code;
    }
    return accepted;
}

bool Translator::load(const std::string& file) {
    std::string bytes;
    if (!readBytes(file, bytes)) return false;
    loadResText(bytes);
    return true;
}

bool Translator::loadIni(const std::string& file) {
    std::string bytes;
    if (!readBytes(file, bytes)) return false;
    loadIniText(bytes);
    return true;
}

void Translator::loadResText(std::string_view bytes) { loadLines(bytes, false); }
void Translator::loadIniText(std::string_view bytes) { loadLines(bytes, true); }

// Reads both line formats. An unindented line starts a key, and an indented one continues the text
// of the key before it. In ".ini" mode "[" lines are skipped too, and the text of a key line goes
// through iniText(); continuation lines are added without that step.
void Translator::loadLines(std::string_view bytes, bool ini) {
    std::string clean;
    clean.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\r') clean += c;

    std::string currentKey;
    bool haveKey = false;
    int blanks = 0;
    std::size_t start = 0;
    // The <= lets a last line without a newline, or an empty one at the very end, pass through
    // once; start then lies beyond the size and the loop ends.
    while (start <= clean.size()) {
        std::size_t end = clean.find('\n', start);
        if (end == std::string::npos) end = clean.size();
        const std::string_view line(clean.data() + start, end - start);
        start = end + 1;

        const std::string_view body = trim(line);
        if (body.empty()) {
            // Blank lines are only counted here. They reach the text if a continuation follows,
            // and are dropped when a new key resets the count.
            ++blanks;
            continue;
        }
        if (body.front() == '#' || body.front() == ';' || (ini && body.front() == '[')) continue;

        // front() is valid because a line with a non-empty body has at least one character.
        if (!isspace_(line.front())) {
            std::size_t k = 0;
            while (k < body.size() && !isspace_(body[k])) ++k;
            const std::string key(body.substr(0, k));
            while (k < body.size() && isspace_(body[k])) ++k;
            const std::string_view rest = body.substr(k);
            texts_.emplace(key, ini ? iniText(rest) : std::string(rest));
            currentKey = key;
            haveKey = true;
            blanks = 0;
            continue;
        }

        if (!haveKey) continue;
        const auto it = texts_.find(currentKey);
        if (it == texts_.end()) continue;
        std::string& text = it->second;
        // Adds one line break plus one for each blank line, with a space between neighbouring
        // breaks so that no two stand side by side. "a", one blank line and "b" give "a\n \nb".
        for (int i = 0; i <= blanks; ++i) {
            if (!text.empty() && text.back() == '\n') text += ' ';
            text += '\n';
        }
        text.append(body);
        blanks = 0;
    }
}

bool Translator::loadJson(const std::string& base) {
    const std::string name = base + ".json";
    std::string bytes;
    if (!readBytes(name, bytes)) return false;
    return loadJsonText(bytes, name);
}

bool Translator::loadJsonText(const std::string& bytes, const std::string& name) {
    // A downloaded pack may be cut short or damaged: such a file counts as
    // not read, and none of its members are kept.
    std::map<std::string, std::string> read;
    try {
        json::Pool pool;
        const json::Struct& root = pool.unmarshall(bytes);
        const bool keysOnly = labelsMode();
        // In labels mode each key becomes its own text and the value is not cast, so a member that
        // is not a string does not fail the file.
        for (const auto& [key, value] : root) read.emplace(key, keysOnly ? key : json::cast::String(*value));
    } catch (const json::error& e) {
        engine::log("Translator: could not load file (%s): %s", name.c_str(), e.what());
        return false;
    } catch (const json::bad_cast& e) {
        engine::log("Translator: could not load file (%s): %s", name.c_str(), e.what());
        return false;
    }
    // Runs only after the whole file was converted; keys that already have a text keep it.
    for (auto& [key, text] : read) texts_.emplace(key, std::move(text));
    return true;
}

bool Translator::loadMeta(const std::string& base) {
    const std::string name = base + ".cfg";
    std::string bytes;
    if (!readBytes(name, bytes)) return false;
    return loadMetaText(bytes, name);
}

bool Translator::loadMetaText(const std::string& bytes, const std::string& name) {
    std::map<std::string, MetaData> read;
    try {
        json::Pool pool;
        const json::Struct& root = pool.unmarshall(bytes);
        const json::Value* labels = root.get("labels");
        // Without "labels" the file counts as not read, unlike a damaged one, which is reported as
        // read below.
        if (labels == nullptr) return false;
        for (const auto& [key, value] : json::cast::Struct(*labels)) {
            const json::Struct& entry = json::cast::Struct(*value);
            MetaData hints;
            // A field that is absent keeps its MetaData default.
            if (const auto* v = entry.get("scale")) hints.scale = static_cast<float>(json::cast::Double(*v));
            if (const auto* v = entry.get("fontSize")) hints.fontSize = static_cast<float>(json::cast::Double(*v));
            if (const auto* v = entry.get("offsetX")) hints.offsetX = static_cast<float>(json::cast::Double(*v));
            if (const auto* v = entry.get("offsetY")) hints.offsetY = static_cast<float>(json::cast::Double(*v));
            read.emplace(key, hints);
        }
    } catch (const std::exception&) {
        // Counted as read, so the language still stands; its hints stay default.
        engine::log("translator: bad .cfg file: %s", name.c_str());
        return true;
    }
    for (const auto& [key, hints] : read) hints_.emplace(key, hints);
    const auto star = hints_.find("*");
    // std::map does not move its nodes on insertion, so the pointer stays good while later folders
    // add hints. It ends with the clear() in setLanguage().
    if (star != hints_.end()) defaultHints_ = &star->second;
    return true;
}

std::string Translator::getAsJson() const {
    // Written member by member, so one text that is not whole UTF-8 is left
    // out instead of failing the page that asked for all of them.
    std::ostringstream out;
    out << '{';
    bool first = true;
    for (const auto& [key, text] : texts_) {
        // A member is built in its own stream first, so an error halfway through leaves no
        // fragment in the output.
        std::ostringstream member;
        try {
            json::Marshaller writer(member);
            writer.marshall(json::String(key));
            member << ':';
            writer.marshall(json::String(text));
        } catch (const json::error& e) {
            engine::log("Translator: text of %s left out of JSON: %s", key.c_str(), e.what());
            continue;
        }
        // `first` changes only after a member was really written, so leaving out the first text
        // produces no stray comma. An empty table gives "{}".
        if (!first) out << ',';
        out << member.str();
        first = false;
    }
    out << '}';
    return out.str();
}

} // namespace zl

std::string getFont(const std::string& font, const std::string& language) {
    // The current language is taken from Shared::langString, not from the translator's own
    // language_.
    const std::string& code = language.empty() ? zl::Shared::langString : language;
    // For "vi" only names containing this piece are replaced; for "zh" and "ja" the requested font
    // is ignored.
    if (code == "vi") return font.find("DAVirIror") != std::string::npos ? "zlfonts/NotoSans-Regular.ttf" : font;
    if (code == "zh" || code == "ja") return "zlfonts/DroidSansFallback.ttf";
    return font;
}
