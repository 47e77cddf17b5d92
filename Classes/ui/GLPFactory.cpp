#include "ui/GLPFactory.h"

#include "engine/GLProgram.h"
#include "ui/GLPDo.h"

engine::GLProgram* GLPFactory::createGLPCCProgram(const std::string& path) {
    GLPDo glp;
    if (!glp.open(path)) return nullptr;
    const std::string vertex = glp.getDefinitionsSource() + "\n" + glp.getVertexSource();
    const std::string fragment = glp.getDefinitionsSource() + "\n" + glp.getFragmentSource();
    return engine::GLProgram::createWithByteArrays(vertex.c_str(), fragment.c_str());
}
