/*
 * Keeps one program-wide pointer to the share calls in use and falls back to an instance that does
 * nothing, so users of current() need no null check.
 */
#include "parents/ShareBridge.h"

namespace ZeltoSocial {
namespace {

// Returns a reference, so current() reads and setCurrent() writes the same slot. As a local static
// it is ready on first use, even during the start-up of other statics.
ShareBridge*& installed() {
    static ShareBridge* bridge = nullptr;
    return bridge;
}

} // namespace

void ShareBridge::sendMail(const std::string&, const std::string&, const std::string&, const std::string&, bool) {}
void ShareBridge::sendRegularFacebookPost(const std::string&, const std::string&, const std::string&,
                                          const std::string&, bool) {}
void ShareBridge::sendVideoFacebookPost(const std::string&, const std::string&, const std::string&,
                                        const std::string&, bool) {}
void ShareBridge::sendRegularTwitterPost(const std::string&, const std::string&, const std::string&, bool) {}
void ShareBridge::sendVideoTwitterPost(const std::string&, const std::string&, const std::string&, bool) {}
void ShareBridge::sendVideoWechatPost(const std::string&, const std::string&, bool) {}
void ShareBridge::sendImageWechatPost(const std::string&, const std::string&, bool) {}
void ShareBridge::isFBGranted(const std::string&, std::function<void(bool)>) {}

ShareBridge* ShareBridge::current() {
    static ShareBridge none;
    return installed() ? installed() : &none;
}

void ShareBridge::setCurrent(ShareBridge* bridge) { installed() = bridge; }

} // namespace ZeltoSocial
