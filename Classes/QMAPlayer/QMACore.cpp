/*
 * Drives playback of one animation file by keeping the timeline position, the file reader and
 * cursor_ in step. internalSeek sets all three, executeFrame draws one frame and steps past it,
 * and seek combines the two. During play, control comes through update, which waits for a full
 * period, queues the callbacks that are due, draws, applies the end action and then runs the
 * queue.
 */
#include "QMAPlayer/QMACore.h"

#include <algorithm>
#include <cstdio>

#include "QMAPlayer/QMAAnimSet.h"
#include "QMAPlayer/QMACallback.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/QMAProcessor.h"
#include "QMAPlayer/QMAVisibilitySet.h"
#include "QMAPlayer/Render/QMARenderer.h"
#include "engine/GL.h"

namespace QMA {

const std::string Core::ANIMSET_DEFAULT;
const std::string Core::ANIMSET_ANONYMOUS;
const std::string Core::VISIBILITY_SET_DEFAULT;

namespace {
// Depth units of one frame: 255 cubed.
constexpr float kDepthRange = 16581375.f;
} // namespace

// Order matters: the file supplies the sizes for the renderer, the processor is built on both, and
// stop(0) comes last because it draws through all of them. A file without frames is refused early,
// since frames - 1 would wrap.
Core::Core(const std::string& path, float multiplier) : animSetName_(ANIMSET_ANONYMOUS) {
    file_ = std::make_unique<Dao>(path);
    file_->open();
    const std::uint32_t frames = file_->getFramesCount();
    if (frames == 0) throw Exception(Exception::CODE_FORMAT);

    const auto& header = file_->getFileHeader();
    const float stageW = header[2];
    const float stageH = header[3];
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const auto limit = static_cast<float>(maxSize);
    float m = multiplier;
    // Lowers the multiplier, equally for both axes, so that the scaled stage fits the limit. A
    // 4000 by 1000 stage at 2 with a limit of 4096 gets min(1.024, 4.096) = 1.024.
    if (stageW * m > limit || stageH * m > limit) m = std::min(limit / stageW, limit / stageH);
    const vec2 bounds = file_->getBoundingSize();
    renderer_ = std::make_unique<Renderer>(m * bounds.x, m * bounds.y);
    renderer_->initialize();
    scale_ = m;
    glDepthRangef(0.f, 1.f);
    setProjection(0);

    processor_ = std::make_unique<Processor>(*this, *file_, *renderer_, RGBA(0, 0, 0, 0));
    defaultAnimSet_ = std::make_unique<AnimSet>(AnimRange{0, frames - 1});
    animSet_ = defaultAnimSet_.get();
    defaultVisibilitySet_ = std::make_unique<VisibilitySet>(VISIBILITY_SET_DEFAULT);
    visibilitySet_ = defaultVisibilitySet_.get();
    period_ = static_cast<float>(1.0 / double(header[4]));
    setEndAction(END_ACTION_PAUSE);
    palette_ = file_->getColorDataByName("");
    paletteSize_ = file_->getMainColorsCount();
    stop(0);
}

Core::~Core() {
    removeCallbacks();
    processor_.reset();
    renderer_.reset();
    file_.reset();
}

bool Core::update(float dt) {
    if (!playing_) return false;
    elapsed_ += dt;
    // Surplus time is dropped after a draw, not carried over: with a period of 0.04, a dt of 0.1
    // still makes one step.
    if (!(elapsed_ / period_ >= 1.f)) return false;

    // This equals the timeline position about to be drawn, even at position 0, where
    // getCurrentFrame wraps and the addition wraps back.
    std::uint32_t next = getCurrentFrame() + 1;
    CallbackPool& pool = CallbackPool::getInstance();
    for (Callback* c : callbacks_) {
        const std::string_view type = c->getType();
        if ((type == Callback::CALLBACK_TYPE_NORMAL && c->getFrame() == next) ||
            type == Callback::CALLBACK_TYPE_EVERYFRAME)
            pool.push(c);
    }
    // Signed, so that a one-entry timeline (last position 0) reaches its end too.
    const std::int64_t length = animSet_->getFramesCount();
    // With 10 entries the end is due at next = 9; with b_ = 5 it is due at next = 6.
    const bool atEnd = std::int64_t(next) + 1 >= length || next > b_;
    bool seekNow = false;
    bool endDue = false;
    if (atEnd) {
        for (Callback* c : callbacks_)
            if (std::string_view(c->getType()) == Callback::CALLBACK_TYPE_ENDFRAME) pool.push(c);
        if (endAction_ == END_ACTION_REPEAT) {
            // The jump back must be a forced seek, as needToSeek compares neighbouring entries and
            // cannot see it.
            next = a_;
            seekNow = true;
        } else {
            endDue = true;
            // Never past the timeline's last entry.
            if (length > 0 && std::int64_t(next) > length - 1) next = static_cast<std::uint32_t>(length - 1);
        }
    }
    try {
        // Consecutive file frames are read on without a seek. A clamped next needs no flag: the
        // position is then past the last entry, which makes needToSeek true.
        if (seekNow || animSet_->needToSeek()) internalSeek(next);
        executeFrame();
    } catch (...) {
        // Nothing queued for a frame that was not drawn may run later on
        // behalf of another core.
        pool.clear();
        throw;
    }
    if (endDue && endFunction_) {
        // The end function may replace itself (setEndAction from a callback).
        const auto end = endFunction_;
        end();
    }
    elapsed_ = 0.f;
    // May run a clip-end function that destroys this core: nothing after it.
    pool.execute(this);
    return true;
}

void Core::play(std::uint32_t a, std::uint32_t b) {
    a_ = a;
    b_ = b;
    seek(a);
    resume();
}

void Core::stop(std::uint32_t position) {
    seek(position);
    pause();
}

void Core::seek(std::uint32_t position) {
    internalSeek(position);
    executeFrame();
    elapsed_ = 0.f;
}

void Core::internalSeek(std::uint32_t position) {
    animSet_->setPosition(position);
    // A position past the end is kept by setPosition but yields NO_FRAME, which the file and the
    // cursor both clamp to the last file frame, so they still agree.
    const std::uint32_t frame = animSet_->seekTo(position);
    file_->seekToFrame(frame);
    const double last = double(file_->getFramesCount()) - 1;
    cursor_ = static_cast<std::uint32_t>(std::max(std::min(double(frame), last), 0.0));
    readerLost_ = false;
}

void Core::executeFrame() {
    const std::uint32_t frames = file_->getFramesCount();
    if (cursor_ > frames - 1) internalSeek(frames - 1);
    // The position was not advanced by the failed frame, so seeking to it starts the same entry
    // again from its beginning.
    if (readerLost_) internalSeek(animSet_->getPosition());
    if (before_) before_();
    try {
        setProjection(cursor_);
        processor_->processFrame();
    } catch (...) {
        // A failed frame still runs after_, to pair it with before_, and leaves cursor_ and the
        // position where they were.
        readerLost_ = true;
        renderer_->abort();
        if (after_) after_();
        throw;
    }
    if (after_) after_();
    ++cursor_;
    animSet_->incrementPosition();
}

void Core::setProjection(std::uint32_t frame) {
    const vec2 offset = file_->getBoundingOffset(frame);
    const vec2 size = file_->getBoundingSize();
    const float left = offset.x * 20.f;
    const float bottom = offset.y * 20.f;
    // The window keeps its size and only its origin moves from frame to frame. Offset (-10, 5) and
    // size 100 by 50 give x from -200 to 1800 and y from 100 to 1100.
    renderer_->setProjectionMatrix(ortho(left, left + size.x * 20.f, bottom, bottom + size.y * 20.f, 0.f, -kDepthRange));
}

void Core::setFps(float fps) { period_ = 1.f / fps; }

void Core::setEndAction(std::uint8_t action) {
    endAction_ = action;
    switch (action) {
    case END_ACTION_STOP: {
        endPauses_ = true;
        // Copied now: a later play or setAB does not move the stop position until setEndAction is
        // called again.
        const std::uint32_t a = a_;
        endFunction_ = [this, a] { stop(a); };
        break;
    }
    case END_ACTION_PAUSE:
        endPauses_ = true;
        endFunction_ = [this] { pause(); };
        break;
    case END_ACTION_REPEAT:
        endPauses_ = false;
        endFunction_ = nullptr;
        break;
    default: break;
    }
}

void Core::setAnimSet(AnimSet* set) {
    animSet_ = set != nullptr ? set : defaultAnimSet_.get();
    animSetName_ = ANIMSET_ANONYMOUS;
    seek(0);
}

void Core::setAnimSet(const std::string& name) {
    // An unknown name gives null and so selects the default timeline. The name is stored
    // afterwards because this call resets it.
    setAnimSet(file_->getAnimSetByName(name));
    animSetName_ = name;
}

void Core::setColorPalette(const RGBA* colours) {
    palette_ = colours;
    paletteSize_ = colours != nullptr ? file_->getColorsCount() : 0;
    if (!playing_) seek(getCurrentFrame());
}

void Core::setColorPalette(const std::string& name) {
    palette_ = file_->getColorDataByName(name);
    paletteSize_ = file_->getColorDataCountByName(name);
    if (!playing_) seek(getCurrentFrame());
}

const RGBA* Core::getColorPaletteByName(const std::string& name) const { return file_->getColorDataByName(name); }

std::uint32_t Core::getColorsCount() const { return file_->getColorsCount(); }

const RGBA& Core::getColorByIndex(std::uint32_t index) const {
    if (palette_ == nullptr || index >= paletteSize_) throw Exception(Exception::CODE_FORMAT);
    return palette_[index];
}

void Core::setVisibilitySet(VisibilitySet* set) {
    visibilitySet_ = set != nullptr ? set : defaultVisibilitySet_.get();
    seek(0);
}

void Core::setVisibilitySet(const std::string& name) { setVisibilitySet(file_->getVisibilitySetByName(name)); }

void Core::addCallback(Callback* callback) {
    if (callback == nullptr) return;
    callback->refInc();
    callbacks_.push_back(callback);
}

void Core::removeCallback(Callback* callback) {
    const auto it = std::remove(callbacks_.begin(), callbacks_.end(), callback);
    // One reference was taken per entry.
    for (auto e = it; e != callbacks_.end(); ++e) (*e)->refDec();
    callbacks_.erase(it, callbacks_.end());
}

void Core::removeCallbacks() {
    std::vector<Callback*> all;
    // Emptied before releasing: the last refDec destroys the callback's function, and whatever
    // runs then finds an empty list.
    all.swap(callbacks_);
    for (Callback* c : all) c->refDec();
}

void Core::setRenderCallbacks(Hook before, Hook after) {
    before_ = std::move(before);
    after_ = std::move(after);
}

std::uint32_t Core::getCurrentFrame() const { return animSet_->getPosition() - 1; }

// The last timeline position, not the number of entries: 10 entries give 9.
std::uint32_t Core::getFramesCount() const { return animSet_->getFramesCount() - 1; }

const std::array<std::uint16_t, 6>& Core::getFileHeader() const { return file_->getFileHeader(); }

RenderTexture& Core::getTexture() { return renderer_->getTexture(); }

void Core::clearGLResources() {
    processor_->clearGLResources();
    renderer_->clearGLResources();
}

void Core::initializeGLResources() {
    renderer_->initializeGLResources();
    processor_->initializeGLResources();
    // The redraw needs the resources of both the renderer and the processor, so it comes last.
    seek(getCurrentFrame());
}

} // namespace QMA
