/*
 * Gathers stateless helpers: operators on engine vectors, colours and rectangles, angle and
 * scaling arithmetic, form encoding, and file deletion and copying. Most are independent of each
 * other; the colour operators share low8, and copyDir wraps the recursive copyTree.
 */
#include "core/Utils.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace zl {

engine::Vec2& operator+=(engine::Vec2& a, const engine::Vec2& b) {
    a.x += b.x;
    a.y += b.y;
    return a;
}

engine::Vec2& operator-=(engine::Vec2& a, const engine::Vec2& b) {
    a.x -= b.x;
    a.y -= b.y;
    return a;
}

bool operator!=(const engine::Color4B& a, const engine::Color4B& b) {
    return a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
}

namespace {
// Going through long long keeps negative values defined, as a direct conversion to unsigned would
// not be. Results wrap instead of clamping: 200 * 1.5 = 300 becomes 44.
uint8_t low8(float v) { return static_cast<uint8_t>(static_cast<unsigned int>(static_cast<long long>(v)) & 0xFF); }
} // namespace

engine::Color4B operator/(const engine::Color4B& c, float n) {
    return {low8(c.r / n), low8(c.g / n), low8(c.b / n), low8(c.a / n)};
}

engine::Color4B operator*(const engine::Color4B& c, float n) {
    return {low8(c.r * n), low8(c.g * n), low8(c.b * n), low8(c.a * n)};
}

bool operator==(const engine::Rect& a, const engine::Rect& b) {
    return a.size.width == b.size.width && a.size.height == b.size.height;
}

// The qualified call makes sure the size-only comparison above is used and not the engine type's
// own operator.
bool operator!=(const engine::Rect& a, const engine::Rect& b) { return !zl::operator==(a, b); }

// The x difference comes first, so 0 means a lies straight above b (greater y) and 90 means a lies
// to its right. Results run from -180 to 180.
float getAngle(const engine::Vec2& a, const engine::Vec2& b) {
    return static_cast<float>(std::atan2(a.x - b.x, a.y - b.y) * 180.0 / M_PI);
}

// Counterpart of getAngle: for a positive distance, getAngle(point, result) gives the angle back,
// up to full turns. Angle 0 puts the result straight below the point, and angle 90 to its left.
engine::Vec2 getPointByAngleAndDistance(const engine::Vec2& point, float angle, float distance) {
    const double r = (270.0 - angle) / 180.0 * M_PI;
    return {static_cast<float>(point.x + std::cos(r) * distance), static_cast<float>(point.y + std::sin(r) * distance)};
}

// With the pair initDirector sets for retina, factor 2 and retina on, the two cancel out and the
// input comes back unchanged.
engine::Vec2 scaled(float x, float y) {
    const float factor = engine::Director::getInstance()->getContentScaleFactor();
    const float retina = Shared::isRetina() ? 2.f : 1.f;
    return {x / factor * retina, y / factor * retina};
}

bool connectedToNetwork() { return true; }

std::string urlEscape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Room for the worst case, in which each byte becomes three characters.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Must be unsigned: a negative char would give a negative index into kHex. Byte 0xE9
        // becomes "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

namespace fs {

bool deleteFile(const std::string& path) {
    engine::log("TRY DELETE %s", path.c_str());
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true;
    engine::log("DO DELETE %s", path.c_str());
    // The error_code overload reports a failed removal as false instead of throwing.
    return std::filesystem::remove(path, error);
}

namespace {

bool copyTree(const std::filesystem::path& source, const std::filesystem::path& destination) {
    namespace stdfs = std::filesystem;
    if (!stdfs::exists(source) || !stdfs::is_directory(source)) {
        std::cerr << "Source directory " << source.string() << " does not exist or is not a directory." << '\n';
        return false;
    }
    if (stdfs::exists(destination)) {
        std::cerr << "Destination directory " << destination.string() << " already exists." << '\n';
        return false;
    }
    // Creates a single level, so the destination's parent must already exist. The recursion meets
    // this by creating each folder before its contents.
    if (!stdfs::create_directory(destination)) {
        std::cerr << "Unable to create destination directory" << destination.string() << '\n';
        return false;
    }
    for (const auto& entry : stdfs::directory_iterator(source)) {
        // An entry that throws is printed and passed over while its siblings are still copied,
        // whereas a nested copyTree that returns false ends the whole copy.
        try {
            const stdfs::path target = destination / entry.path().filename();
            if (stdfs::is_directory(entry.status())) {
                if (!copyTree(entry.path(), target)) return false;
            } else {
                stdfs::copy_file(entry.path(), target);
            }
        } catch (const stdfs::filesystem_error& e) {
            std::cerr << e.what() << '\n';
        }
    }
    return true;
}

} // namespace

// Exceptions from nested folders are caught in the parent's loop, so only those from the top
// folder's own checks, creation or listing arrive here and become false.
bool copyDir(const std::string& source, const std::string& destination) {
    try {
        return copyTree(source, destination);
    } catch (const std::filesystem::filesystem_error& e) {
        engine::log("COPY ERROR %s", e.what());
        return false;
    }
}

} // namespace fs

} // namespace zl
