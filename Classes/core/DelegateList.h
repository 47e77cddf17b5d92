#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zl {

// The prioritised receiver list both key dispatchers keep.  Sorted by
// ascending priority; a new entry goes in front before a stable sort, so a
// walk from the end meets the highest priority first and, among equals, the
// one added earliest.
//
// A receiver often removes itself or others while it is called (a dialog
// closing on the back key): dispatch walks a snapshot and skips entries that
// left meanwhile; entries added meanwhile are asked from the next key on.
template <class Delegate>
class DelegateList {
public:
    void add(Delegate* delegate, int priority) {
        delegate->priority = priority;
        delegate->enabled = true;
        entries_.insert(entries_.begin(), Entry{delegate, nextSerial_++});
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return Delegate::Compare(a.delegate, b.delegate);
        });
    }

    void remove(Delegate* delegate) {
        std::erase_if(entries_, [delegate](const Entry& e) { return e.delegate == delegate; });
    }

    // Asks receivers in order until one answers true.
    template <class Ask>
    void dispatch(Ask ask) {
        const std::vector<Entry> snapshot = entries_;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            const std::uint64_t serial = it->serial;
            const bool stillThere = std::any_of(entries_.begin(), entries_.end(),
                                                [serial](const Entry& e) { return e.serial == serial; });
            if (!stillThere || !it->delegate->enabled) continue;
            if (ask(it->delegate)) return;
        }
    }

    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Delegate* delegate;
        std::uint64_t serial;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextSerial_ = 0;
};

} // namespace zl
