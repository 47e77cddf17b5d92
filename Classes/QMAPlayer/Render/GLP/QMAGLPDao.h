#pragma once

#include <string>

#include "QMAPlayer/KRT/KRTFileReader.h"
#include "ui/GLPDo.h"

namespace QMA::GLP {

// One record of a GLP file's attribute or uniform table.
using ProgramDataSource = ::GLPContents::Record;

// The player's reader of GLP shader files (the format of the framework's
// GLPDo, parsed by the same code), on the container's file reader.  Files
// come from the package only: a downloaded shader is never compiled.
class Dao : public ::GLPContents {
public:
    // False when the file is missing or malformed ("GLP error: failed to
    // open file" for the latter).
    bool open(const std::string& name);

private:
    KRT::FileReader file_;
};

} // namespace QMA::GLP
