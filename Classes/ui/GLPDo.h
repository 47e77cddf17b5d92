#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/FileReader.h"

// The contents of a GLP shader file: tagged little-endian program data with
// optional attribute and uniform tables, vertex, fragment and
// shared-definition texts and an optional DirectX text.  The framework's
// reader and the animation player's reader both parse through it.
class GLPContents {
public:
    // Texts are stored shifted by this amount (mod 256) unless the plain flag
    // is set; a format constant shared with every reader and writer of GLP files.
    static constexpr std::uint8_t kTextShift = 42;

    enum Tag : std::uint8_t {
        TAG_HEADER = 0,
        TAG_SOURCES = 10,
        TAG_DIRECTX = 20,
        TAG_TABLES = 30,
        TAG_ATTRIBUTES = 31,
        TAG_UNIFORMS = 32,
    };
    enum Kind : std::uint8_t { KIND_ATTRIBUTE = 0, KIND_UNIFORM = 1 };
    enum State : std::uint8_t { STATE_SOURCES = 1, STATE_WITH_DIRECTX = 2, STATE_NO_SOURCE = 3 };

    // One table record; for a uniform, c is the location the raw-GL layer uses.
    struct Record {
        std::string name;
        std::uint32_t b = 0;
        std::uint32_t a = 0;
        std::uint32_t c = 0;
    };

    GLPContents() { setState(); }

    [[nodiscard]] const Record* getUniform(const std::string& name) const;
    [[nodiscard]] const Record* getAttribute(const std::string& name) const;
    void setState();
    [[nodiscard]] std::uint8_t getState() const { return state_; }

    [[nodiscard]] const std::string& getVertexSource() const { return vertex_; }
    [[nodiscard]] const std::string& getFragmentSource() const { return fragment_; }
    [[nodiscard]] const std::string& getDefinitionsSource() const { return definitions_; }
    [[nodiscard]] const std::string& getDxBytecode() const { return directX_; }
    [[nodiscard]] std::uint32_t getHeaderValue() const { return headerValue_; }
    [[nodiscard]] bool isPlain() const { return plain_ != 0; }
    [[nodiscard]] const std::map<std::string, Record>& getUniforms() const { return uniforms_; }
    [[nodiscard]] const std::map<std::string, Record>& getAttributes() const { return attributes_; }

protected:
    // Replaces the contents with a file's bytes; false when they are
    // malformed (the contents are then partly filled).  Every count and
    // length is checked against the bytes left before anything is allocated.
    bool parse(const std::string& bytes);

    std::string vertex_;
    std::string fragment_;
    std::string definitions_;
    std::string directX_;
    std::map<std::string, Record> uniforms_;
    std::map<std::string, Record> attributes_;
    std::uint32_t headerValue_ = 0;
    std::uint8_t plain_ = 0;
    std::uint8_t state_ = STATE_NO_SOURCE;
};

// The framework's GLP reader, on the framework's file reader.  Files are read
// from the package only.
class GLPDo : public GLPContents {
public:
    // Resolves `name` to its packaged copy and reads it; false (with a
    // printed line for a malformed file) when it cannot be read.
    bool open(const std::string& name);

    // The packaged name that `open` reads for `name`, or "" when the package
    // holds none.
    [[nodiscard]] static std::string packagedName(const std::string& name);

    // ---- writing, for our asset tools
    void setVertexSource(std::string text) { vertex_ = std::move(text); }
    void setFragmentSource(std::string text) { fragment_ = std::move(text); }
    void setDefinitionsSource(std::string text) { definitions_ = std::move(text); }
    void setDxBytecode(std::string text) { directX_ = std::move(text); }
    void setHeaderValue(std::uint32_t value) { headerValue_ = value; }
    void setPlain(bool plain) { plain_ = plain ? 1 : 0; }
    void addAttribute(const Record& record) { attributes_.emplace(record.name, record); }
    void addUniform(const Record& record) { uniforms_.emplace(record.name, record); }
    // The file's bytes; tables are written when either holds a record, the
    // DirectX text when it is not empty.
    [[nodiscard]] std::string serialize();
    // Writes the bytes to a file path (through a temporary file).
    [[nodiscard]] bool save(const std::string& path);

private:
    bool read();

    zl::FileReader file_;
};
