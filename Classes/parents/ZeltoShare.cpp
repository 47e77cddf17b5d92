/*
 * Runs a share through the adult gate, a confirmation dialog and then the platform call for the
 * configured site. A Flow object, held by the dialog callbacks, keeps the share alive between
 * these steps, and the share itself keeps only a weak pointer to the Flow. Pictures, videos and
 * texts have to be set before the confirmation is answered, since they are read only then.
 */
#include "parents/ZeltoShare.h"

#include "parents/Facebook.h"
#include "parents/ShareBridge.h"
#include "parents/ShareUIHandler.h"
#include "parents/SiteConfig.h"
#include "ui/ParentalLock.h"

namespace zl {
namespace {

constexpr int kGateSection = 6;

} // namespace

// One share from the gate to the platform's call.  It holds a reference to
// the share until end(), or until the last dialog callback holding it goes.
class ZeltoShare::Flow {
public:
    // Takes over a reference that already exists and does not retain; beginFlow provides it.
    explicit Flow(ZeltoShare* share) : share_(share) {}
    ~Flow() { end(); }
    Flow(const Flow&) = delete;
    Flow& operator=(const Flow&) = delete;

    // The share while the flow runs, else null.
    [[nodiscard]] ZeltoShare* live() const { return share_; }
    // The pointer is cleared before the release, because that release may destroy the share. A
    // second call, such as the destructor's after an explicit end, finds null and does nothing.
    void end() {
        ZeltoShare* share = share_;
        share_ = nullptr;
        if (share) share->release();
    }

private:
    ZeltoShare* share_;
};

ZeltoShare* ZeltoShare::create() {
    ZeltoShare* share = engine::createAutoreleased<ZeltoShare>();
    if (share) {
        // This reference comes on top of the autoreleased one, so the object outlives the pool
        // until a flow or releaseSelfReference gives it up.
        share->retain();
        share->selfReference_ = true;
    }
    return share;
}

ZeltoShare::~ZeltoShare() {
    if (config_) config_->release();
}

void ZeltoShare::addImage(const std::string& path, bool flag) {
    imagePath_ = path;
    imageFlag_ = flag;
}

void ZeltoShare::addVideo(const std::string& path, bool flag) {
    videoPath_ = path;
    videoFlag_ = flag;
}

void ZeltoShare::releaseSelfReference() {
    if (!selfReference_) return;
    selfReference_ = false;
    release();
}

void ZeltoShare::keepConfig(ZeltoSocial::SiteConfig* config) {
    // Retaining first keeps the config alive when the same one is passed again and the share holds
    // its last reference.
    if (config) config->retain();
    if (config_) config_->release();
    config_ = config;
}

// Gives the new flow exactly one reference: the first share reuses the one from create, leaving
// the count as it is, and a second share adds its own. flow_ stays weak because a strong pointer
// would make share and flow hold each other for ever.
std::shared_ptr<ZeltoShare::Flow> ZeltoShare::beginFlow() {
    if (selfReference_)
        selfReference_ = false;  // the flow takes it over
    else
        retain();
    auto flow = std::make_shared<Flow>(this);
    flow_ = flow;
    return flow;
}

void ZeltoShare::sharePost(ZeltoSocial::SiteConfig* config) {
    keepConfig(config);
    std::shared_ptr<Flow> flow = beginFlow();
    ParentalLock* gate = ParentalLock::create(
        [flow](bool passed) {
            // Null here means that the flow has already ended, so a late or repeated answer does
            // nothing.
            if (ZeltoShare* share = flow->live()) {
                share->flow_ = flow;  // the share this answer belongs to goes on
                share->shareParentalLock(passed);
            }
            // After a pass the flow goes on in the confirmation dialog's callback; a refusal has
            // no further step, so the reference is given back at once.
            if (!passed) flow->end();
        },
        kGateSection);
    if (!gate) {
        flow->end();
        return;
    }
    gate->open();
}

void ZeltoShare::sharePostWithouthParentalLock(ZeltoSocial::SiteConfig* config) {
    keepConfig(config);
    // The local pointer matters although it looks idle: flow_ is weak and would expire before
    // shareParentalLock could lock it.
    std::shared_ptr<Flow> flow = beginFlow();
    shareParentalLock(true);
}

void ZeltoShare::shareParentalLock(bool passed) {
    if (!passed) return;
    // Joins the flow that the gate or the caller started. A direct call with none running starts
    // its own, so the dialog's callback has a reference to hold.
    std::shared_ptr<Flow> flow = flow_.lock();
    if (!flow) flow = beginFlow();
    // Only a press of the agree button answers, always with true; a dialog
    // closed otherwise drops its callback and with it the flow.
    ZeltoSocial::ShareUIHandler::getInstance()->showWillShareDialog([flow](bool confirmed) {
        // The post is sent before the flow ends, since ending it may release the last reference to
        // the share.
        if (ZeltoShare* share = flow->live()) share->sharePostCallback(confirmed);
        flow->end();
    });
}

void ZeltoShare::sharePostCallback(bool confirmed) {
    if (!confirmed || !config_) return;
    ZeltoSocial::ShareBridge* bridge = ZeltoSocial::ShareBridge::current();
    // A video wins over a picture when both paths are set. Mail is the exception: it passes both
    // paths, with the video's flag if there is a video.
    const bool video = !videoPath_.empty();
    switch (config_->getSiteType()) {
    case 0: {
        // A config of another class makes the cast null, and the post then goes out with an empty
        // app id.
        auto* facebook = dynamic_cast<ZeltoSocial::Facebook*>(config_);
        const std::string appId = facebook ? facebook->getAppId() : std::string();
        if (video)
            bridge->sendVideoFacebookPost(appId, title_, text_, videoPath_, videoFlag_);
        else
            bridge->sendRegularFacebookPost(appId, title_, text_, imagePath_, imageFlag_);
        break;
    }
    case 1:
        bridge->sendMail(title_, text_, imagePath_, videoPath_, video ? videoFlag_ : imageFlag_);
        break;
    case 2:
        if (video)
            bridge->sendVideoTwitterPost(title_, text_, videoPath_, videoFlag_);
        else
            bridge->sendRegularTwitterPost(title_, text_, imagePath_, imageFlag_);
        break;
    case 3:
        if (video)
            bridge->sendVideoWechatPost(title_, videoPath_, videoFlag_);
        else
            bridge->sendImageWechatPost(title_, imagePath_, imageFlag_);
        break;
    // Any other site type sends nothing, and the flow still ends in the caller.
    default:
        break;
    }
}

} // namespace zl
