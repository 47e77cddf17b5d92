#pragma once

#include <cstddef>
#include <list>
#include <string>

namespace zl {

// One request kept for a later resend.
struct QueueItem {
    int id = 0;
    std::string method;
    std::string url;
    std::string body;

    bool operator==(const QueueItem& other) const = default;

    template <class Archive>
    void serialize(Archive& archive, unsigned /*version*/) {
        archive & id & method & url & body;
    }
};

// Requests that failed in a way worth retrying, kept in "queue.dat" of the
// writable folder (a Boost text archive of the whole list) until
// processQueue sends them again.  Process-wide; main thread only.
class Queue {
public:
    static constexpr const char* kFileName = "queue.dat";

    // Loads "queue.dat" on first use.
    static Queue* shared();

    // Appends the item with its id set to the number of items before it,
    // unless an equal item (all four fields) is queued already.
    void add(QueueItem item);
    // Takes the first item off the queue; a runtime error when it is empty.
    QueueItem get();
    // Drops every item equal to the given one.
    void remove(const QueueItem& item);
    void clear();
    [[nodiscard]] std::size_t getSize() const { return items_.size(); }
    [[nodiscard]] const std::list<QueueItem>& items() const { return items_; }

    // Sends every item queued now once more, with retry set; each request
    // releases itself once it has been delivered.
    void processQueue();
    // Logs each item as "queue: id, method, URL, body".
    void print() const;

    // Replaces the file through a temporary one, so a crash never leaves half
    // a queue; false when it could not be written.
    bool save() const;
    // The list becomes what the file holds: empty when it is missing, empty
    // or unreadable in any way.
    void load();

    // The archive text itself (the file's bytes).
    [[nodiscard]] static std::string text(const std::list<QueueItem>& items);
    // Reads archive text; false (and `items` untouched) when it is damaged.
    [[nodiscard]] static bool parse(const std::string& text, std::list<QueueItem>& items);

private:
    Queue() = default;
    [[nodiscard]] static std::string path();

    std::list<QueueItem> items_;
};

} // namespace zl
