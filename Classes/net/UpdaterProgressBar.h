#pragma once

#include <cstdint>
#include <vector>

#include "QMAPlayer/QMAMath.h"
#include "engine/GL.h"
#include "engine/Node.h"
#include "ui/CustomRenderCommand.h"

namespace engine {
class RenderTexture;
class Texture2D;
} // namespace engine

namespace zl {

class Label;

// The shader texts of the download bar.
extern const char* vertexShader;
extern const char* fragmentShader;

// The updater's download bar: a rounded bar filled with a repeating pattern
// that grows from one end as the progress goes from 0 to 1, drawn with its
// own GL program into a render texture every frame, and a label below with
// the percentage and the word for "completed".  Right-to-left layouts get
// the mirrored form, growing from the right.
class UpdaterProgressBar : public engine::Node {
public:
    // Null when it cannot be built.
    [[nodiscard]] static UpdaterProgressBar* create(bool mirrored);
    ~UpdaterProgressBar() override;
    bool init(bool mirrored);

    // 0 to 1; anything outside is clamped and NaN counts as 0, so the moving
    // end never leaves the bar.
    void setProgress(float progress);
    // Stops the per-frame update and every action.
    void close();

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;

    void drawProgressBar();
    // Builds the program every bar shares, once per process; never deleted.
    static bool compileShader();
    // The shared program, -1 until the first bar builds it.
    static GLint _shader;

    [[nodiscard]] Label* getLabel() const { return label_; }
    [[nodiscard]] engine::RenderTexture* getRenderTexture() const { return target_; }
    [[nodiscard]] float getProgress() const { return progress_; }

private:
    bool mirrored_ = false;
    float ratio_[2] = {1, 1};
    QMA::mat4 fixed_;
    QMA::mat4 moving_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    CustomRenderCommand command_;
    engine::Texture2D* pattern_ = nullptr;  // retained
    engine::RenderTexture* target_ = nullptr;  // retained
    Label* label_ = nullptr;
    std::vector<uint32_t> indices_;
    float progress_ = 0;
};

} // namespace zl
