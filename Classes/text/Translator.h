#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zl {

// Blanks of the line-based language files: space, tab, CR and LF only.
[[nodiscard]] bool isspace_(char c);

// Key-to-text table of the current language, read from an ordered list of
// language folders; for one language every reader inserts only new keys, so
// earlier folders and earlier files win.  Main thread only.
class Translator {
public:
    // Label hints of one key, from the language's ".cfg" file.
    struct MetaData {
        float scale = 1.f;
        float fontSize = -1.f;
        float offsetX = 0.f;
        float offsetY = 0.f;
    };

    // The text of a lookup and the key's own hints; a negative scale or font
    // size keeps the caller's value.
    class Result {
    public:
        // Looks the key up in the global translator.
        explicit Result(const std::string& key);
        explicit Result(const char* key) : Result(std::string(key)) {}
        Result(const Result&) = default;
        Result(Result&&) noexcept = default;
        Result& operator=(const Result&) = default;
        Result& operator=(Result&&) noexcept = default;

        operator const char*() const { return text.c_str(); }
        operator const std::string&() const { return text; }

        std::string text;
        float scale = -1.f;
        float fontSize = -1.f;
        float offsetX = 0.f;
        float offsetY = 0.f;

    private:
        friend class Translator;
        struct Plain {};
        Result(Plain, std::string value) : text(std::move(value)) {}
    };

    // An empty text with no hints.
    static const Result emptyResult;

    explicit Translator(const std::string& language = "");
    virtual ~Translator() = default;
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    void addSearchPath(const std::string& folder);
    // True when the language was accepted: the last folder gave a ".json"
    // (every earlier one a ".json" or ".ini") or an ".ini".
    bool setLanguage(const std::string& code);

    // Before any language was accepted every key reads as "key".
    [[nodiscard]] Result operator[](const std::string& key) const;
    [[nodiscard]] Result operator()(const std::string& key, const std::string& suffix) const;

    [[nodiscard]] std::map<std::string, std::string> getData() const { return texts_; }
    // Every text as one compact JSON object.
    [[nodiscard]] std::string getAsJson() const;

    // The file readers; each tells whether its file was read.  ".res" and
    // ".ini" take the whole name, ".json" and ".cfg" the base name.
    bool load(const std::string& file);
    bool loadIni(const std::string& file);
    bool loadJson(const std::string& base);
    bool loadMeta(const std::string& base);

    // The same readers over bytes already in memory (name is for the log).
    void loadResText(std::string_view bytes);
    void loadIniText(std::string_view bytes);
    bool loadJsonText(const std::string& bytes, const std::string& name);
    bool loadMetaText(const std::string& bytes, const std::string& name);

    [[nodiscard]] bool isLoaded() const { return loaded_; }
    [[nodiscard]] const std::string& getLanguage() const { return language_; }
    // The hints of the language's "*" entry, or null.
    [[nodiscard]] const MetaData* getDefaultHints() const { return defaultHints_; }
    [[nodiscard]] const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

private:
    friend class Result;
    [[nodiscard]] Result lookup(const std::string& key) const;
    void loadLines(std::string_view bytes, bool ini);

    bool loaded_ = false;
    std::string language_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, MetaData> hints_;
    std::vector<std::string> searchPaths_;
    const MetaData* defaultHints_ = nullptr;
};

// The process's translator.
extern Translator tr;

} // namespace zl

// The font to use for the language ("" means the current one): glyphs that
// the framework fonts lack come from fonts that have them.
[[nodiscard]] std::string getFont(const std::string& font, const std::string& language = "");
