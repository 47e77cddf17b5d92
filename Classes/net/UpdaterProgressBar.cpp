/*
 * Draws a rounded, patterned progress bar with OpenGL into a texture and shows that texture as a
 * sprite, with a percentage label. init() builds the render target, the sprite and the GL buffers;
 * setProgress() only changes a matrix and the label text. visit() queues the drawing into the
 * target before the children are visited. The mesh itself stays constant: the shader places each
 * vertex by a fixed or a moving matrix, depending on the sign of its x. The program is shared
 * between bars through the static _shader.
 */
#include "net/UpdaterProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Shared.h"
#include "engine/BlendFunc.h"
#include "engine/Director.h"
#include "engine/GLStateCache.h"
#include "engine/Renderer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/GLPShader.h"
#include "ui/Label.h"

namespace zl {

// With u_mirror 1, side is 1 for x > 0 (u_matrix2, moving) and 0 for x < 0 (u_matrix1, fixed); -1
// swaps them. An x of exactly 0 would mix both matrices, so the mesh must not contain one. Texture
// coordinates come from the final position, so the pattern stays in place while the bar grows over
// it.
const char* vertexShader = R"(
attribute vec2 a_position;
uniform mat4 u_matrix1;
uniform mat4 u_matrix2;
uniform vec2 u_ratio;
uniform float u_mirror;
varying vec2 v_texCoord;
void main() {
    vec4 p = vec4(a_position, 0.0, 1.0);
    float side = (u_mirror * sign(a_position.x) + 1.0) / 2.0;
    vec4 position = u_matrix2 * p * side + u_matrix1 * p * (1.0 - side);
    v_texCoord = (position.xy + 1.0) / 2.0 * u_ratio;
    gl_Position = position;
}
)";

const char* fragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// -1 means that no program has been created yet.
GLint UpdaterProgressBar::_shader = -1;

namespace {

constexpr int kWidth = 1130;
constexpr int kHeight = 58;
// Slightly less than the full width of 2, so an empty bar keeps a visible stub: at progress 0 the
// right tip moves from 1 to -0.85 while the left tip stays at -1.
constexpr float kTravel = 1.85f;
const engine::Color3B kTeal(0, 167, 181);

// Two caps of eleven points each on a half circle, each with its fan centre.
std::vector<float> barVertices() {
    std::vector<float> v;
    const auto cap = [&v](float direction) {
        v.push_back(0.95f);
        v.push_back(0.f);
        // Steps of 18 degrees: for direction 1, k = 0 gives (0.95, 1), k = 5 gives (1, 0) and k =
        // 10 gives (0.95, -1). On the 1130 x 58 target the radii are 28.25 and 29 pixels, so the
        // ends look round.
        for (int k = 0; k <= 10; ++k) {
            const float angle = static_cast<float>(k) * 18.f * 3.14159265f / 180.f;
            v.push_back(direction * (0.95f + 0.05f * std::sin(angle)));
            v.push_back(std::cos(angle));
        }
    };
    cap(-1.f);
    cap(1.f);
    return v;
}

// Each cap has 12 points, 0 to 11 and 12 to 23, the first being the hub of its fan. The last two
// triangles join the cap edges 1, 11, 13 and 23. That makes 22 triangles, or 66 indices; a change
// in barVertices must be matched here.
std::vector<uint32_t> barIndices() {
    std::vector<uint32_t> out;
    for (uint32_t k = 1; k <= 10; ++k) out.insert(out.end(), {0u, k, k + 1});
    for (uint32_t k = 13; k <= 22; ++k) out.insert(out.end(), {12u, k, k + 1});
    out.insert(out.end(), {1u, 11u, 13u, 11u, 13u, 23u});
    return out;
}

std::string labelText(int percent) {
    const std::string word = tr["UPDATER_COMPLETED_PROGRESS"];
    if (Shared::rtlActive) return word + " " + std::to_string(percent) + "%";
    return std::to_string(percent) + "% " + word;
}

} // namespace

UpdaterProgressBar* UpdaterProgressBar::create(bool mirrored) {
    auto* bar = new UpdaterProgressBar();
    if (!bar->init(mirrored)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

UpdaterProgressBar::~UpdaterProgressBar() {
    // The checks matter because create() also deletes a bar whose init() stopped halfway.
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (pattern_) pattern_->release();
    if (target_) target_->release();
}

bool UpdaterProgressBar::init(bool mirrored) {
    if (!engine::Node::init()) return false;
    pattern_ = engine::Director::getInstance()->getTextureCache()->addImage("images/dialogs/update_texture.png");
    if (!pattern_) return false;
    pattern_->retain();
    // Repeat is needed when ratio_ exceeds 1. OpenGL ES 2 supports it only for textures with
    // power-of-two sides.
    pattern_->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});

    if (engine::Sprite* background = engine::Sprite::create("images/dialogs/download_bar_background.png")) {
        background->setPosition(engine::Vec2::ZERO);
        addChild(background);
    }

    const float fontSize = NativeManager::shared()->isPhone() ? 40.f : 33.f;
    label_ = Label::create(labelText(0), getFont("zlfonts/DAVirIror-Bold.ttf"), fontSize, engine::Size::ZERO,
                           engine::TextHAlignment::CENTER);
    if (label_) {
        label_->setColor(kTeal);
        label_->setPosition(engine::Vec2(0, -50));
        addChild(label_);
    }

    target_ = engine::RenderTexture::create(kWidth, kHeight);
    if (!target_) return false;
    target_->retain();
    target_->getTexture()->setAntiAliasTexParameters();

    const float scale = Shared::isRetina() ? 1.f : 0.5f;
    // The number of pattern repeats across the target: a pattern 565 pixels wide repeats 1130 /
    // 565 = 2 times on retina and once otherwise.
    ratio_[0] = static_cast<float>(kWidth) / static_cast<float>(pattern_->getPixelsWide()) * scale;
    ratio_[1] = static_cast<float>(kHeight) / static_cast<float>(pattern_->getPixelsHigh()) * scale;
    fixed_ = QMA::mat4();
    mirrored_ = mirrored;
    // Must follow fixed_ and mirrored_, since the moving matrix is computed from both.
    setProgress(0);

    engine::Sprite* shown = engine::Sprite::createWithTexture(target_->getTexture());
    if (!shown) return false;
    // A framebuffer's first row is its bottom.
    shown->setFlippedY(true);
    shown->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    shown->setScale(0.5f);
    shown->setPosition(engine::Vec2::ZERO);
    addChild(shown);

    const std::vector<float> vertices = barVertices();
    indices_ = barIndices();
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    command_.init([this](const engine::Mat4&) { drawProgressBar(); }, getNodeToParentTransform(), 1);
    if (_shader == -1) compileShader();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void UpdaterProgressBar::setProgress(float progress) {
    // A division upstream may hand over anything; the end stays on the bar.
    if (!(progress >= 0.f)) progress = 0.f;
    progress = std::min(progress, 1.f);
    progress_ = progress;
    // At 0.5 the offset is -0.925, or 0.925 when mirrored; at 1 it is 0 and the bar is full.
    const float x = mirrored_ ? kTravel - progress * kTravel : progress * kTravel - kTravel;
    moving_ = fixed_ * QMA::translate(x, 0, 0);
    // Truncates, so 0.999 still shows 99 and 100 appears only at the very end.
    const int percent = static_cast<int>(progress * 100.f);
    if (label_) label_->setString(labelText(percent));
    if (progress >= 1.f) unscheduleUpdate();
}

void UpdaterProgressBar::close() {
    unscheduleUpdate();
    stopAllActions();
}

void UpdaterProgressBar::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
}

void UpdaterProgressBar::onExit() {
    unscheduleUpdate();
    engine::Node::onExit();
}

void UpdaterProgressBar::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    target_->beginWithClear(0, 0, 0, 0);
    // Hands over the address of a member, so the bar must live until the renderer has run the
    // command.
    engine::Director::getInstance()->getRenderer()->addCommand(&command_);
    target_->end();
    engine::Node::visit(renderer, parentTransform, parentFlags);
}

void UpdaterProgressBar::drawProgressBar() {
    // Covers both -1, not created, and 0, which glCreateProgram returns on failure; the bar then
    // stays blank.
    if (_shader <= 0) return;
    const auto program = static_cast<GLuint>(_shader);
    engine::GLStateCache::enableVertexAttribs(1u << 0);
    engine::GLStateCache::useProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_matrix1"), 1, GL_FALSE, &fixed_);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_matrix2"), 1, GL_FALSE, &moving_);
    glUniform2f(glGetUniformLocation(program, "u_ratio"), ratio_[0], ratio_[1]);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glUniform1f(glGetUniformLocation(program, "u_mirror"), mirrored_ ? -1.f : 1.f);
    engine::GLStateCache::bindTexture2DN(0, pattern_->getName());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    // With a buffer bound, the null pointer is an offset into it, so the binds above must come
    // first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool UpdaterProgressBar::compileShader() {
    const GLuint program = glCreateProgram();
    _shader = static_cast<GLint>(program);
    const GLuint vertex = buildShader(vertexShader, GL_VERTEX_SHADER);
    const GLuint fragment = buildShader(fragmentShader, GL_FRAGMENT_SHADER);
    if (vertex == 0 || fragment == 0) return false;
    // Attribute locations take effect at link time, so this must precede glLinkProgram. Location 0
    // is the one drawProgressBar enables.
    glBindAttribLocation(program, 0, "a_position");
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    return true;
}

} // namespace zl
