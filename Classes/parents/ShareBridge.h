#pragma once

#include <functional>
#include <string>

namespace ZeltoSocial {

// The platform's share calls.  This platform has none: every call of this
// base does nothing, and isFBGranted never answers.  A platform (or a test)
// installs its own calls with setCurrent.
class ShareBridge {
public:
    virtual ~ShareBridge() = default;

    virtual void sendMail(const std::string& title, const std::string& text, const std::string& imagePath,
                          const std::string& videoPath, bool flag);
    virtual void sendRegularFacebookPost(const std::string& appId, const std::string& title, const std::string& text,
                                         const std::string& imagePath, bool flag);
    virtual void sendVideoFacebookPost(const std::string& appId, const std::string& title, const std::string& text,
                                       const std::string& videoPath, bool flag);
    virtual void sendRegularTwitterPost(const std::string& title, const std::string& text,
                                        const std::string& imagePath, bool flag);
    virtual void sendVideoTwitterPost(const std::string& title, const std::string& text, const std::string& videoPath,
                                      bool flag);
    virtual void sendVideoWechatPost(const std::string& title, const std::string& videoPath, bool flag);
    virtual void sendImageWechatPost(const std::string& title, const std::string& imagePath, bool flag);
    virtual void isFBGranted(const std::string& appId, std::function<void(bool)> callback);

    // The calls in use; never null.  The caller keeps ownership of calls it
    // sets and sets null (back to none) before they go.
    static ShareBridge* current();
    static void setCurrent(ShareBridge* bridge);
};

} // namespace ZeltoSocial
