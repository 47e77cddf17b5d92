#pragma once

namespace zl {

// The installation's A/B test id, sent with every manifest request.
class ABTestingManager {
public:
    // The stored "ABTestingID"; on first use (or when -1 is stored) a new id
    // in [0, 3628800) is drawn, stored and flushed.  Safe from any thread:
    // two updater threads always see the same id.
    [[nodiscard]] static int getID();
};

} // namespace zl
