#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "net/certificates.h"
#include "support/AccountService.h"
#include "support/DialogStage.h"
#include "support/TempDir.h"

namespace engine {
class Node;
}

// A dialog stage with the account service on loopback (over TLS, trusted
// through the test PKI), the Java side fresh, and a go-to-menu callback that
// counts.  Requests still in flight are settled before the service stops.
class AccountDialogStage : public support::DialogStageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // 320 dpi makes the 1366 x 768 frame a phone, 100 dpi a tablet.
    static void device(bool phone);
    // Frames until every account request is delivered (each exchange is
    // bounded by the client's own time-outs); false when they never were.
    bool settle();
    // Frames until `done`, within the same bound.
    bool framesUntil(const std::function<bool()>& done);
    // A tap at the centre of `node` on screen, through the GL view.
    void tap(engine::Node* node);
    static void signIn(const std::string& email, const std::string& password);
    // A picture of the running scene as drawn, kept under
    // Testing/Temporary/<folder>/<name>.png for a look.
    void screenshot(const std::string& folder, const std::string& name);

    std::unique_ptr<support::AccountService> service;
    int menuCalls = 0;

private:
    support::TempDir pkiPackage_;
    support::TempDir pkiCopies_;
    certificates::Locations previousCertificates_;
};
