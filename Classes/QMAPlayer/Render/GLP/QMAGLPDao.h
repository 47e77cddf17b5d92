#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "QMAPlayer/KRT/KRTFileReader.h"

namespace QMA::GLP {

// One record of a GLP file's attribute or uniform table.
struct ProgramDataSource {
    std::string name;
    std::uint32_t b = 0;
    std::uint32_t a = 0;
    std::uint32_t c = 0;
};

// The player's reader of GLP shader files (the format of the framework's
// GLPDo), on the container's file reader.  Files come from the package only:
// a downloaded shader is never compiled.
class Dao {
public:
    enum State : std::uint8_t { STATE_SOURCES = 1, STATE_WITH_DIRECTX = 2, STATE_NO_SOURCE = 3 };

    Dao() { setState(); }

    // False when the file is missing or malformed ("GLP error: failed to
    // open file" for the latter).
    bool open(const std::string& name);

    [[nodiscard]] const std::string& getVertexSource() const { return vertex_; }
    [[nodiscard]] const std::string& getFragmentSource() const { return fragment_; }
    [[nodiscard]] const std::string& getDefinitionsSource() const { return definitions_; }
    [[nodiscard]] const std::string& getDxBytecode() const { return directX_; }
    [[nodiscard]] std::uint8_t getState() const { return state_; }
    void setState();
    [[nodiscard]] const ProgramDataSource* getUniform(const std::string& name) const;
    [[nodiscard]] const ProgramDataSource* getAttribute(const std::string& name) const;

private:
    bool read(const std::string& bytes);

    KRT::FileReader file_;
    std::string vertex_, fragment_, definitions_, directX_;
    std::map<std::string, ProgramDataSource> attributes_, uniforms_;
    std::uint32_t headerValue_ = 0;
    std::uint8_t plain_ = 0;
    std::uint8_t state_ = STATE_NO_SOURCE;
};

} // namespace QMA::GLP
