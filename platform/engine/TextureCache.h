#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Image;
class Scheduler;
class Texture2D;

// Textures by file, one GL texture per picture.  Asynchronous loads decode on
// the cache's own thread and are handed back on the main thread by a
// per-frame callback on the scheduler current at the time of the request (so
// the main-scheduler pause holds them too).  A failed asynchronous load
// reaches its callback with null.  Removing textures drops only the cache's
// references: sprites and frames still holding a texture keep it alive, and a
// later request loads the file anew.
class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Stops the loading thread and drops every texture.
    static void destroyInstance();

    // Null when the file is missing or not a readable picture.
    Texture2D* addImage(const std::string& path);
    // Keyed by the given name.
    Texture2D* addImage(Image* image, const std::string& key);
    void addImageAsync(const std::string& path, Callback callback);
    // Callbacks of loads still pending for the path are not called.
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();

    [[nodiscard]] Texture2D* getTextureForKey(const std::string& key) const;
    void removeAllTextures();
    // Drops the textures only the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    [[nodiscard]] size_t getTextureCount() const { return textures_.size(); }

    // Runs the hand-back now (tests drive it through frames normally).
    void deliverLoadedImages();

private:
    TextureCache();
    ~TextureCache();
    struct Request {
        std::string key;    // the full path
        std::string path;   // as asked
        Callback callback;
        Image* image = nullptr;  // set by the worker; owned until delivered
        uint64_t id = 0;
    };
    void workerLoop();
    void stopWorker();
    static void stopWorkerAtExit();
    void ensureScheduled();
    [[nodiscard]] std::string keyFor(const std::string& path) const;

    std::map<std::string, Texture2D*> textures_;  // retained
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Request>> pending_;  // to the worker
    std::deque<std::shared_ptr<Request>> done_;     // back to the main thread
    std::deque<std::shared_ptr<Request>> waiting_;  // every request not yet delivered (main thread)
    bool stopping_ = false;
    Scheduler* scheduler_ = nullptr;  // the one the hand-back is on
    uint64_t nextId_ = 1;
};

} // namespace engine
