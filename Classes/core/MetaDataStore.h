#pragma once

namespace zl {

// The first launch and the current session's stamp, in the user-defaults store.
class MetaDataStore {
public:
    MetaDataStore() = delete;

    static void init();
    [[nodiscard]] static int getCurrentSessionTimestamp();
    [[nodiscard]] static int getFirstSessionTimestamp();
};

} // namespace zl
