/*
 * Both functions start from a packaged file: one compiles its texts and drops the parsed contents,
 * the other returns a GLPShader that keeps them.
 */
#include "ui/GLPFactory.h"

#include "engine/GLProgram.h"
#include "ui/GLPDo.h"
#include "ui/GLPShader.h"

engine::GLProgram* GLPFactory::createGLPCCProgram(const std::string& path) {
    GLPDo glp;
    if (!glp.open(path)) return nullptr;
    // The newline stops the last definition from running into the source's first line.
    const std::string vertex = glp.getDefinitionsSource() + "\n" + glp.getVertexSource();
    const std::string fragment = glp.getDefinitionsSource() + "\n" + glp.getFragmentSource();
    return engine::GLProgram::createWithByteArrays(vertex.c_str(), fragment.c_str());
}

std::unique_ptr<GLPShader> GLPFactory::createGLPProgram(const std::string& name) {
    return std::make_unique<GLPShader>(name);
}
