/*
 * Hands out shaders by name from one map that owns them; entries are never erased, so a returned
 * pointer stays valid as names are added.
 */
#include "ui/GLPShaderCache.h"

#include "ui/GLPFactory.h"
#include "ui/GLPShader.h"

GLPShaderCache& GLPShaderCache::make() {
    static auto* cache = new GLPShaderCache();
    return *cache;
}

GLPShaderCache& GLPShaderCache::instance = GLPShaderCache::make();

GLPShader* GLPShaderCache::getProgram(const std::string& name) {
    auto found = shaders_.find(name);
    if (found != shaders_.end()) return found->second.get();
    return shaders_.emplace(name, GLPFactory::createGLPProgram(name)).first->second.get();
}
