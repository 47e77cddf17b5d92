#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Value.h"

namespace ZeltoSocial {
class SiteConfig;
}

namespace zl {

// A post (title, text, picture or video) shared behind the adult gate and a
// confirmation through the platform's share calls.
//
// `create` gives an object that holds one reference to itself, so a caller
// may drop it at once; a share takes that reference over and releases it
// when its flow ends, however it ends (shared, refused at the gate or
// cancelled, or its dialog gone without an answer).  Each further share
// holds its own reference the same way, and an answer that arrives after its
// flow ended is ignored.
class ZeltoShare : public engine::Ref {
public:
    [[nodiscard]] static ZeltoShare* create();
    ~ZeltoShare() override;
    bool init() { return true; }

    void addImage(const std::string& path, bool flag);
    void addVideo(const std::string& path, bool flag);
    void setText(const std::string& text) { text_ = text; }
    void setTitle(const std::string& title) { title_ = title; }
    void addContent(const engine::ValueMap&) {}

    void sharePost(ZeltoSocial::SiteConfig* config);
    // Shares without the gate; nothing may call it.
    void sharePostWithouthParentalLock(ZeltoSocial::SiteConfig* config);
    void shareParentalLock(bool passed);
    void sharePostCallback(bool confirmed);

    // For an owner that keeps the object itself: gives up create's own
    // reference unless a share already took it over.
    void releaseSelfReference();

    [[nodiscard]] const std::string& getImagePath() const { return imagePath_; }
    [[nodiscard]] bool getImageFlag() const { return imageFlag_; }
    [[nodiscard]] const std::string& getVideoPath() const { return videoPath_; }
    [[nodiscard]] bool getVideoFlag() const { return videoFlag_; }
    [[nodiscard]] const std::string& getText() const { return text_; }
    [[nodiscard]] const std::string& getTitle() const { return title_; }
    [[nodiscard]] ZeltoSocial::SiteConfig* getConfig() const { return config_; }
    [[nodiscard]] bool holdsSelfReference() const { return selfReference_; }

private:
    class Flow;
    std::shared_ptr<Flow> beginFlow();
    void keepConfig(ZeltoSocial::SiteConfig* config);

    std::string imagePath_;
    bool imageFlag_ = false;
    std::string videoPath_;
    bool videoFlag_ = false;
    std::string title_;
    std::string text_;
    ZeltoSocial::SiteConfig* config_ = nullptr;  // retained
    bool selfReference_ = false;
    std::weak_ptr<Flow> flow_;  // the share running now
};

} // namespace zl
