/*
 * Bakes a text with its stroke and shade into one texture when the label is created, so later
 * frames draw a plain sprite. The text is first rendered into raw_, then copied with a clear
 * margin into expanded_, and then the label draws itself through the effect programs into effect_.
 * The label's current texture tells draw() which stage it is in: the expanded one runs the
 * programs, the effect one is simply drawn. Both programs sit in process-wide slots shared by the
 * labels.
 */
#include "ui/LabelTTF.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/GLStateCache.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "ui/Function.h"

#include <cmath>
#include <cstddef>

namespace zl {

namespace {

// Returned by reference so that initLabel() can fill an empty slot for later labels to share.
std::unique_ptr<MCGLProgram>& strokeSlot() {
    static auto* slot = new std::unique_ptr<MCGLProgram>();  // outlives every label
    return *slot;
}

std::unique_ptr<MCGLProgram>& shadeSlot() {
    static auto* slot = new std::unique_ptr<MCGLProgram>();
    return *slot;
}

// Runs what was queued so far: the label is baked at creation, not in a frame.
void renderNow() {
    if (auto* renderer = engine::Director::getInstance()->getRenderer()) renderer->render();
}

} // namespace

// --- MCGLProgram ---

std::unique_ptr<MCGLProgram> MCGLProgram::create(const std::string& fragmentFile,
                                                 std::initializer_list<const char*> uniforms) {
    const std::string fragment = engine::FileUtils::getInstance()->getStringFromFile(fragmentFile);
    if (fragment.empty()) {
        engine::log("LabelTTF: cannot read \"%s\"", fragmentFile.c_str());
        return nullptr;
    }
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(
        engine::GLProgramCache::positionTextureColorVertexSource(), fragment.c_str());
    if (!program) {
        engine::log("LabelTTF: \"%s\" does not compile", fragmentFile.c_str());
        return nullptr;
    }
    // GL applies attribute bindings at link time, so these must come before link(). They are the
    // same indices that drawQuadWith() points its vertex data at.
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION, engine::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR, engine::GLProgram::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    if (!program->link()) {
        engine::log("LabelTTF: \"%s\" does not link", fragmentFile.c_str());
        return nullptr;
    }
    program->updateUniforms();
    auto made = std::make_unique<MCGLProgram>(program);
    // Locations exist once the program is linked, so they are looked up here and kept by name for
    // the draw calls.
    for (const char* name : uniforms) made->uniforms_[name] = program->getUniformLocation(name);
    return made;
}

// Takes a reference of its own, given back in the destructor, so the program lives as long as this
// wrapper.
MCGLProgram::MCGLProgram(engine::GLProgram* program) : program_(program) { program_->retain(); }

MCGLProgram::~MCGLProgram() { program_->release(); }

GLint MCGLProgram::location(const std::string& name) const {
    auto it = uniforms_.find(name);
    // An unlisted name gives -1, the value GL itself uses for a uniform that is not there.
    return it == uniforms_.end() ? -1 : it->second;
}

// --- LabelTTF ---

MCGLProgram* LabelTTF::program_stroke() { return strokeSlot().get(); }
MCGLProgram* LabelTTF::program_shade() { return shadeSlot().get(); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           float strokeRadius) {
    auto* label = new LabelTTF();
    label->initLabel(text, fontName, fontSize, strokeRadius);
    label->autorelease();
    return label;
}

LabelTTF::~LabelTTF() {
    // The baked sprites are not children of the label, so it holds its own references. Each may be
    // null, because baking can stop at an earlier stage.
    if (raw_) raw_->release();
    if (expanded_) expanded_->release();
    if (effect_) effect_->release();
}

// Clear border on each side of the text, in whole units: a radius of 2.5 rounds up to 3 and gives
// 5, and a radius of 0 still gives 2.
int LabelTTF::getMargin() const { return static_cast<int>(std::ceil(strokeRadius_)) + 2; }

bool LabelTTF::initLabel(const std::string& text, const std::string& fontName, float fontSize, float strokeRadius) {
    // Stored before baking, since the steps below read the text and font, and both the margin and
    // draw() depend on the radius.
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    strokeRadius_ = strokeRadius;
    // A program whose file could not be read is tried again by the next label.
    if (!strokeSlot()) strokeSlot() = MCGLProgram::create("zlother/stroke.fsh", {"texSize", "r_stroke", "strokeColor"});
    if (!shadeSlot()) {
        shadeSlot() = MCGLProgram::create("zlother/shade.fsh",
                                          {"texSize", "r_shade", "shadeDir", "shadeColor", "fontColor"});
    }
    if (!Sprite::init()) return false;
    // The order matters: each step draws from the sprite made by the one before, and
    // bakeExpanded() uses raw_ without a null check. A step whose input is missing returns early
    // and leaves its own sprite null.
    bakeRaw();
    bakeExpanded();
    bakeEffect();
    if (effect_) Function::setTexAndUseTheRect(this, effect_->getTexture());
    return true;
}

void LabelTTF::bakeRaw() {
    engine::Label* label = engine::Label::createWithTTF(text_, fontName_, fontSize_, engine::Size::ZERO,
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // A font that is not a file (the default "Arial.ttf") falls back to the system font.
    if (!label) {
        label = engine::Label::createWithSystemFont(text_, fontName_, fontSize_, engine::Size::ZERO,
                                                    engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    }
    // Made even when no label could be created, so that bakeExpanded() can ask it for a texture
    // and stop there.
    raw_ = engine::Sprite::create();
    raw_->retain();
    if (label && label->getTexture()) {
        Function::setTexAndUseTheRect(raw_, label->getTexture());
        raw_->getTexture()->setAntiAliasTexParameters();
    }
}

void LabelTTF::bakeExpanded() {
    if (!raw_->getTexture()) return;
    const engine::Size size = raw_->getContentSize();
    const float m = static_cast<float>(getMargin());
    // The margin is added on both sides: text of 100 x 30 with margin 5 needs 110 x 40, and its
    // centre goes to (55, 20).
    auto* target = engine::RenderTexture::create(static_cast<int>(size.width + 2 * m),
                                                 static_cast<int>(size.height + 2 * m));
    if (!target) return;
    // Drawn mirrored, so a sprite of the bare texture shows it upright.
    raw_->setPosition(size.width * 0.5f + m, size.height * 0.5f + m);
    const float scaleY = raw_->getScaleY();
    raw_->setScaleY(-scaleY);
    target->beginWithClear(0, 0, 0, 0);
    raw_->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, 0);
    target->end();
    renderNow();
    // The flip was for the drawing alone; raw_ is kept, so it gets its old scale back.
    raw_->setScaleY(scaleY);

    expanded_ = engine::Sprite::createWithTexture(target->getTexture());
    expanded_->retain();
    Function::setTexAndUseTheRect(expanded_, target->getTexture());
    target->getTexture()->setAntiAliasTexParameters();
}

void LabelTTF::bakeEffect() {
    if (!expanded_) return;
    // Wearing the expanded texture is what sends draw() into the branch that runs the effect
    // programs. It also gives the label the expanded size, which the target and the texSize
    // uniform then take. If no target can be made, the label stays at this stage.
    Function::setTexAndUseTheRect(this, expanded_->getTexture());
    const engine::Size size = getContentSize();
    auto* target = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) return;
    // The label itself is moved and flipped to fill the target, so its own position and scale are
    // saved here and restored after rendering.
    const engine::Vec2 position = getPosition();
    const float scaleY = getScaleY();
    setPosition(size.width * 0.5f, size.height * 0.5f);
    setScaleY(-scaleY);
    target->beginWithClear(0, 0, 0, 0);
    visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, 0);
    target->end();
    // The queued effect commands read texture_, the quad and the content size when they run, not
    // when they are queued. They must therefore run now, before initLabel() switches the label to
    // the effect texture.
    renderNow();
    setPosition(position);
    setScaleY(scaleY);

    effect_ = engine::Sprite::createWithTexture(target->getTexture());
    effect_->retain();
    Function::setTexAndUseTheRect(effect_, target->getTexture());
    target->getTexture()->setAntiAliasTexParameters();
}

void LabelTTF::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (!texture_) return;
    // Compares textures rather than keeping a stage flag, so whatever changes the label's texture
    // also changes what is drawn; a texture that is neither of the two baked ones draws nothing.
    if (expanded_ && texture_ == expanded_->getTexture()) {
        // Kept in a member because the commands run after this call has returned and
        // drawQuadWith() needs the transform then.
        effectTransform_ = transform;
        // The stroke is queued first, so that the shade pass or plain sprite queued after it can
        // cover it. A zero radius or a program that failed to load skips the pass.
        if (strokeRadius_ != 0.f && program_stroke()) {
            strokeCommand_.init(globalZOrder_);
            // The command is a member and its function holds this, so the label must still exist
            // when the renderer runs it.
            strokeCommand_.func = [this] { drawStroke(); };
            renderer->addCommand(&strokeCommand_);
        }
        // The shade pass takes the place of the plain sprite, which is why it is given the font
        // colour too; one or the other is queued, not both.
        if (shadeRadius_ != 0.f && program_shade()) {
            shadeCommand_.init(globalZOrder_);
            shadeCommand_.func = [this] { drawShade(); };
            renderer->addCommand(&shadeCommand_);
        } else {
            Sprite::draw(renderer, transform, flags);
        }
    } else if (effect_ && texture_ == effect_->getTexture()) {
        Sprite::draw(renderer, transform, flags);
    }
}

// Colours go to the shaders as their bytes, 0 to 255.
void LabelTTF::drawStroke() {
    // Not checked for null here: draw() queues this command just when the program exists.
    const MCGLProgram& p = *program_stroke();
    engine::GLProgram* program = p.program();
    // The program has to be current before its uniforms are set, as GL uploads go to the program
    // in use.
    program->use();
    // The size includes the margin, since the label wears the expanded texture at this point.
    const engine::Size size = getContentSize();
    program->setUniformLocationWith2f(p.location("texSize"), size.width, size.height);
    program->setUniformLocationWith1f(p.location("r_stroke"), strokeRadius_);
    program->setUniformLocationWith4f(p.location("strokeColor"), strokeColor_.r, strokeColor_.g, strokeColor_.b,
                                      strokeColor_.a);
    drawQuadWith(p);
}

void LabelTTF::drawShade() {
    const MCGLProgram& p = *program_shade();
    engine::GLProgram* program = p.program();
    program->use();
    const engine::Size size = getContentSize();
    program->setUniformLocationWith2f(p.location("texSize"), size.width, size.height);
    program->setUniformLocationWith1f(p.location("r_shade"), shadeRadius_);
    program->setUniformLocationWith2f(p.location("shadeDir"), shadeDir_.x, shadeDir_.y);
    program->setUniformLocationWith4f(p.location("shadeColor"), shadeColor_.r, shadeColor_.g, shadeColor_.b,
                                      shadeColor_.a);
    program->setUniformLocationWith4f(p.location("fontColor"), fontColor_.r, fontColor_.g, fontColor_.b,
                                      fontColor_.a);
    drawQuadWith(p);
}

void LabelTTF::drawQuadWith(const MCGLProgram& p) {
    using engine::GLStateCache;
    engine::GLProgram* program = p.program();
    program->use();
    // Uses the transform saved by draw(), so the quad lands where the sprite itself would have
    // been drawn.
    program->setUniformsForBuiltins(effectTransform_);
    GLStateCache::bindTexture2DN(0, texture_->getName());
    GLStateCache::blendFunc(blend_.src, blend_.dst);
    // With no vertex array and no array buffer bound, GL reads the pointers below as addresses in
    // client memory. With a buffer bound it would take them as offsets into that buffer.
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLStateCache::enableVertexAttribs(GLStateCache::kPosColorTex);
    // Points at the first of four vertices that must lie one after another in quad_; the stride
    // steps from one to the next and offsetof picks the field within each.
    const auto* base = reinterpret_cast<const char*>(&quad_.tl);
    constexpr GLsizei stride = sizeof(engine::V3F_C4B_T2F);
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(engine::V3F_C4B_T2F, vertices));
    // GL_TRUE scales the vertex colour bytes to the range 0 to 1, so 255 arrives as 1.0, unlike
    // the colour uniforms, which keep their byte values.
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(engine::V3F_C4B_T2F, colors));
    glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(engine::V3F_C4B_T2F, texCoords));
    // tl, bl, tr, br make a strip.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace zl
