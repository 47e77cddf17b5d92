/*
 * Turns the achievement maps into Boost archive text and back. Reading pulls the whole file into
 * memory, decodes it through a reader that knows the file's size, and hands the map over only once
 * all of it has decoded; a decoding failure comes back as a Read value, not as an exception.
 * Writing builds the full text first and then replaces the file in one call.
 */
#include "parents/AchievementArchive.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/utility.hpp>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace zl {
namespace {

// The library's text reader, except that a string may not claim more bytes
// than the whole file holds: the stock reader sizes the string first, so one
// damaged length prefix would ask for gigabytes.
class BoundedTextIArchive : public boost::archive::text_iarchive_impl<BoundedTextIArchive> {
public:
    BoundedTextIArchive(std::istream& in, std::size_t limit)
        : boost::archive::text_iarchive_impl<BoundedTextIArchive>(in, boost::archive::no_header), limit_(limit) {
        // The header holds a string too, so it is read once the limit is set.
        init();
    }
    ~BoundedTextIArchive() = default;

protected:
    // The library's base classes call the protected load through the derived type, so they need
    // access to it.
    friend class boost::archive::detail::interface_iarchive<BoundedTextIArchive>;
    friend class boost::archive::basic_text_iarchive<BoundedTextIArchive>;
    friend class boost::archive::load_access;

    // Declaring load here hides the base class's overloads, so this template passes other types on
    // to them; a std::string takes the non-template overload below.
    template <class T>
    void load(T& t) {
        boost::archive::text_iarchive_impl<BoundedTextIArchive>::load(t);
    }
    void load(std::string& s) {
        std::size_t size = 0;
        *this->This() >> size;
        // In a 60-byte file a string length of 4000000000 is refused here, before resize asks for
        // the memory, and readMap turns the exception into Damaged.
        if (size > limit_)
            boost::serialization::throw_exception(
                boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error));
        is.get();  // the blank between length and bytes
        s.resize(size);
        if (size > 0) is.read(s.data(), static_cast<std::streamsize>(size));
    }

private:
    std::size_t limit_;
};

template <class Map>
AchievementArchive::Read readMap(const std::string& path, Map& map) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return AchievementArchive::Read::Missing;
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (...) {
        // A read that throws counts as an empty file, so the caller gets Missing and keeps its
        // entries.
        bytes.clear();
    }
    if (bytes.empty()) return AchievementArchive::Read::Missing;
    try {
        std::istringstream text(bytes);
        Map read;
        BoundedTextIArchive archive(text, bytes.size());
        archive >> read;
        map = std::move(read);
        return AchievementArchive::Read::Loaded;
    } catch (const std::exception& e) {
        engine::log("achievements: %s unreadable (%s), starting empty", path.c_str(), e.what());
    } catch (...) {
        engine::log("achievements: %s unreadable, starting empty", path.c_str());
    }
    map.clear();
    return AchievementArchive::Read::Damaged;
}

template <class Map>
std::string textOf(const Map& map) {
    std::ostringstream out;
    {
        // The archive completes its output in its destructor, so this scope must end before the
        // text is taken from the stream.
        boost::archive::text_oarchive archive(out);
        archive << map;
    }
    return out.str();
}

} // namespace

AchievementArchive::Read AchievementArchive::read(const std::string& path, QueueMap& map) { return readMap(path, map); }
AchievementArchive::Read AchievementArchive::read(const std::string& path, SendedMap& map) { return readMap(path, map); }

std::string AchievementArchive::text(const QueueMap& map) { return textOf(map); }
std::string AchievementArchive::text(const SendedMap& map) { return textOf(map); }

bool AchievementArchive::write(const std::string& path, const QueueMap& map) {
    return engine::FileUtils::writeFileAtomically(path, text(map));
}
bool AchievementArchive::write(const std::string& path, const SendedMap& map) {
    return engine::FileUtils::writeFileAtomically(path, text(map));
}

} // namespace zl

// The members of these templates are defined in the .ipp files included above, and the library is
// built only for its own archive types. Without these instantiations the custom reader would not
// link.
template class boost::archive::basic_text_iarchive<zl::BoundedTextIArchive>;
template class boost::archive::text_iarchive_impl<zl::BoundedTextIArchive>;
template class boost::archive::detail::archive_serializer_map<zl::BoundedTextIArchive>;
