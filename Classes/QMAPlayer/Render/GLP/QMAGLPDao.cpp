#include "QMAPlayer/Render/GLP/QMAGLPDao.h"

#include <cstdio>

#include "ui/GLPDo.h"

namespace QMA::GLP {

bool Dao::open(const std::string& name) {
    // The framework's rule: a packaged hit loses its "assets/" prefix, and
    // anything outside the package is looked up in the packaged folders only.
    const std::string packaged = GLPDo::packagedName(name);
    if (packaged.empty() || !file_.open(packaged)) return false;
    std::string bytes;
    const std::uint64_t size = file_.size();
    if (size > 64u << 20) {
        file_.close();
        std::printf("GLP error: failed to open file\n");
        return false;
    }
    bytes.resize(size);
    const bool complete = size == 0 || file_.read(bytes.data(), static_cast<std::uint32_t>(size)) == size;
    file_.close();
    const bool ok = complete && parse(bytes);
    if (!ok) std::printf("GLP error: failed to open file\n");
    return ok;
}

} // namespace QMA::GLP
