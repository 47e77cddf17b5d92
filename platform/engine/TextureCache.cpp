/*
 * Keeps one retained texture per key and loads files either at once or through a worker thread. An
 * asynchronous request goes into waiting_ and pending_, the worker decodes it and moves it to
 * done_, and deliverLoadedImages() turns the image into a texture and calls back. mutex_ guards
 * pending_, done_, stopping_ and the worker's write of a request's image; textures_, waiting_ and
 * scheduler_ are used without it and belong to the main thread.
 */
#include "engine/TextureCache.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// A plain pointer, so nothing deletes the cache at exit; destroyInstance() has to be called for
// that.
TextureCache*& slot() {
    static TextureCache* instance = nullptr;
    return instance;
}

constexpr const char* kHandBackKey = "engine.TextureCache.handBack";

} // namespace

TextureCache* TextureCache::getInstance() {
    if (!slot()) slot() = new TextureCache();
    return slot();
}

void TextureCache::destroyInstance() {
    delete slot();
    slot() = nullptr;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // The worker must be joined first, since it uses the queues and the requests. After that
    // waiting_ leads to every decoded image not yet delivered; those are released here without
    // calling back.
    stopWorker();
    if (scheduler_) {
        scheduler_->unschedule(kHandBackKey, this);
        scheduler_->release();
    }
    for (auto& r : waiting_) {
        if (r->image) r->image->release();
    }
    for (auto& [key, texture] : textures_) texture->release();
}

void TextureCache::stopWorker() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot test the flag, miss the notification and then
        // sleep for good. A decode already running is finished before join() returns; queued ones
        // are not started.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void TextureCache::stopWorkerAtExit() {
    if (slot()) slot()->stopWorker();
}

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    // Keys are full paths, so different spellings that resolve to the same file share one texture.
    const std::string key = keyFor(path);
    if (key.empty()) {
        log("TextureCache: \"%s\" not found", path.c_str());
        return nullptr;
    }
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    auto* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageFile(key)) {
        texture = new Texture2D();
        if (texture->initWithImage(image)) {
            textures_[key] = texture;  // the cache keeps the creating reference
        } else {
            texture->release();
            texture = nullptr;
        }
    }
    image->release();
    return texture;
}

// An existing texture under the key wins, and the image is then ignored. The returned pointer is
// the cache's own reference; a caller that keeps it must retain it.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    auto request = std::make_shared<Request>();
    request->path = path;
    request->key = keyFor(path);
    request->callback = std::move(callback);
    request->id = nextId_++;
    waiting_.push_back(request);
    // Only finished textures count here. A file still being decoded for an earlier request is
    // queued again, and delivery settles on one texture.
    if (!request->key.empty() && textures_.count(request->key) == 0) {
        {
            std::lock_guard lock(mutex_);
            pending_.push_back(request);
        }
        if (!worker_.joinable()) {
            // The instance is never destroyed at exit, but the file helpers it
            // decodes through are: a load still running then would read freed
            // paths. Registered after those helpers exist, so it runs first.
            static const bool stopsAtExit = (std::atexit(&TextureCache::stopWorkerAtExit), true);
            (void)stopsAtExit;
            worker_ = std::thread([this] { workerLoop(); });
        }
        wake_.notify_one();
    } else {
        // Already loaded or missing: answered on a later frame all the same.
        std::lock_guard lock(mutex_);
        done_.push_back(request);
    }
    ensureScheduled();
}

void TextureCache::ensureScheduled() {
    Scheduler* current = Director::getInstance()->getScheduler();
    // Moves the callback if the director's scheduler has changed since the last request; otherwise
    // the existing one serves all requests.
    if (scheduler_ == current && scheduler_) return;
    if (scheduler_) {
        scheduler_->unschedule(kHandBackKey, this);
        scheduler_->release();
    }
    scheduler_ = current;
    if (scheduler_) {
        scheduler_->retain();  // a fresh scheduler of a main-scheduler pause may go before us
        scheduler_->schedule([this](float) { deliverLoadedImages(); }, this, 0.f, false, kHandBackKey);
    }
}

void TextureCache::workerLoop() {
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested again after each wake-up, which covers spurious ones and
            // work queued before the wait began. Stopping takes precedence over pending work.
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_) return;
            request = pending_.front();
            pending_.pop_front();
        }
        // Decoding only: GL objects are made on the main thread.
        auto* image = new Image();
        if (!image->initWithImageFile(request->key)) {
            delete image;
            image = nullptr;
        }
        // The lock is taken again only after decoding, so the main thread can queue requests
        // meanwhile. The image is stored before the request becomes visible in done_.
        std::lock_guard lock(mutex_);
        request->image = image;
        done_.push_back(request);
    }
}

void TextureCache::deliverLoadedImages() {
    std::deque<std::shared_ptr<Request>> ready;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue lets callbacks run without the lock, so they may request more
        // loads. Those are answered by a later delivery.
        ready.swap(done_);
    }
    for (auto& request : ready) {
        auto it = std::find(waiting_.begin(), waiting_.end(), request);
        const bool stillWanted = it != waiting_.end();
        // Removed before its callback runs. Later requests of this batch are still in waiting_, so
        // a callback can unbind them.
        if (stillWanted) waiting_.erase(it);
        Texture2D* texture = nullptr;
        if (!request->key.empty()) {
            // If two requests decoded the same file, the first stores the texture and the second
            // finds it here, dropping its own image below.
            if (auto found = textures_.find(request->key); found != textures_.end()) {
                texture = found->second;
            } else if (request->image) {
                texture = addImage(request->image, request->key);
            }
        }
        if (request->image) {
            request->image->release();
            request->image = nullptr;
        }
        if (!texture) log("TextureCache: asynchronous load of \"%s\" failed", request->path.c_str());
        if (stillWanted && request->callback) request->callback(texture);
    }
    // Checked after the callbacks, so a load requested inside one keeps the hand-back scheduled.
    if (waiting_.empty() && scheduler_) {
        scheduler_->unschedule(kHandBackKey, this);
        // Released on the next frame's tick rather than inside it.
        Scheduler* done = scheduler_;
        scheduler_ = nullptr;
        done->autorelease();
    }
}

// Only the callback is cleared: the load goes on and its texture is still cached. Comparing the
// path as asked also catches requests for missing files, whose key is empty.
void TextureCache::unbindImageAsync(const std::string& path) {
    const std::string key = keyFor(path);
    for (auto& r : waiting_) {
        if (r->path == path || (!key.empty() && r->key == key)) r->callback = nullptr;
    }
}

void TextureCache::unbindAllImageAsync() {
    for (auto& r : waiting_) r->callback = nullptr;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    // The key is tried as given first, for images added under a name, and then as a file name
    // resolved to its full path.
    if (it == textures_.end()) it = textures_.find(FileUtils::getInstance()->fullPathForFilename(key));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the first release, so no entry points to a texture already let go.
    auto all = std::move(textures_);
    textures_.clear();
    for (auto& [key, texture] : all) texture->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so nobody else has retained the texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Searches by pointer because the key is not known. A texture the cache does not hold is left
// alone, without a release.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            texture->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(FileUtils::getInstance()->fullPathForFilename(key));
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

} // namespace engine
