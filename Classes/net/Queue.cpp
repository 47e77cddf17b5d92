#include "net/Queue.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/string.hpp>

#include "core/DataStorage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/AsyncURLRequest.h"

namespace zl {
namespace {

// Fewest characters an item takes in the archive ("0 0 0 0" and blanks):
// a count claiming more items than the text could hold is damage.
constexpr std::size_t kSmallestItem = 8;

// The library's text reader, except that no length may claim more than the
// text holds: the stock reader sizes lists and strings first, so one damaged
// prefix would ask for gigabytes.
class QueueTextIArchive : public boost::archive::text_iarchive_impl<QueueTextIArchive> {
public:
    QueueTextIArchive(std::istream& in, std::size_t limit)
        : boost::archive::text_iarchive_impl<QueueTextIArchive>(in, boost::archive::no_header), limit_(limit) {
        // The header holds a string too, so it is read once the limit is set.
        init();
    }
    ~QueueTextIArchive() = default;

protected:
    friend class boost::archive::detail::interface_iarchive<QueueTextIArchive>;
    friend class boost::archive::basic_text_iarchive<QueueTextIArchive>;
    friend class boost::archive::load_access;

    template <class T>
    void load(T& t) {
        boost::archive::text_iarchive_impl<QueueTextIArchive>::load(t);
    }
    void load(boost::serialization::collection_size_type& count) {
        boost::archive::text_iarchive_impl<QueueTextIArchive>::load(count);
        if (static_cast<std::size_t>(count) > limit_ / kSmallestItem) damaged();
    }
    void load(std::string& s) {
        std::size_t size = 0;
        *this->This() >> size;
        if (size > limit_) damaged();
        is.get();  // the blank between length and bytes
        s.resize(size);
        if (size > 0) is.read(s.data(), static_cast<std::streamsize>(size));
        if (!is) damaged();
    }

private:
    [[noreturn]] static void damaged() {
        boost::serialization::throw_exception(
            boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
    }

    std::size_t limit_;
};

} // namespace

Queue* Queue::shared() {
    static Queue* queue = [] {
        auto* q = new Queue();
        if (std::ifstream(path()).is_open()) q->load();
        return q;
    }();
    return queue;
}

std::string Queue::path() { return DataStorage::getWritablePath() + kFileName; }

void Queue::add(QueueItem item) {
    for (const auto& queued : items_)
        if (queued == item) return;
    item.id = static_cast<int>(items_.size());
    items_.push_back(std::move(item));
    save();
}

QueueItem Queue::get() {
    // Nothing to take is the caller's mistake, never a read past the list.
    if (items_.empty()) throw std::runtime_error("Queue is empty");
    QueueItem first = std::move(items_.front());
    items_.pop_front();
    save();
    return first;
}

void Queue::remove(const QueueItem& item) {
    items_.remove(item);
    save();
}

void Queue::clear() {
    items_.clear();
    save();
}

void Queue::processQueue() {
    for (std::size_t n = items_.size(); n > 0; --n) {
        const QueueItem item = get();
        AsyncURLRequest* request = AsyncURLRequest::create({}, item.url, item.id, item.method, item.body, true);
        // Nobody else holds the request: it goes once it has delivered.
        if (request) request->releaseWhenDelivered();
    }
}

void Queue::print() const {
    for (const auto& item : items_)
        engine::log("queue: %d, %s, %s, %s", item.id, item.method.c_str(), item.url.c_str(), item.body.c_str());
}

std::string Queue::text(const std::list<QueueItem>& items) {
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        archive << items;
    }
    return out.str();
}

bool Queue::parse(const std::string& text, std::list<QueueItem>& items) {
    try {
        std::istringstream in(text);
        std::list<QueueItem> read;
        QueueTextIArchive archive(in, text.size());
        archive >> read;
        items = std::move(read);
        return true;
    } catch (const std::exception& e) {
        // Also std::bad_alloc and std::length_error.
        engine::log("queue: %s unreadable (%s), starting empty", kFileName, e.what());
    } catch (...) {
        engine::log("queue: %s unreadable, starting empty", kFileName);
    }
    return false;
}

bool Queue::save() const {
    if (engine::FileUtils::writeFileAtomically(path(), text(items_))) return true;
    engine::log("queue: cannot write %s", kFileName);
    return false;
}

void Queue::load() {
    std::list<QueueItem> read;
    std::ifstream in(path(), std::ios::binary);
    if (in.is_open()) {
        std::string bytes;
        try {
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (...) {
            bytes.clear();
        }
        if (!bytes.empty() && !parse(bytes, read)) read.clear();
    }
    items_ = std::move(read);
}

} // namespace zl

template class boost::archive::basic_text_iarchive<zl::QueueTextIArchive>;
template class boost::archive::text_iarchive_impl<zl::QueueTextIArchive>;
template class boost::archive::detail::archive_serializer_map<zl::QueueTextIArchive>;
