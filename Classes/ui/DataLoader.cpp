/*
 * Turns an editor scene in JSON into plain lists of objects. parseJsonFile() reads the text and
 * builds the tree, and parseData() walks the scene's direct children, filling static sprites
 * itself and passing single nodes to parseAnimation(). That one reads the text in UserData for
 * type and delays, and the type picks the list. The interval helpers stand apart from this path
 * and parse comma-separated integers.
 */
#include "ui/DataLoader.h"

#include "engine/FileUtils.h"
#include "json/Array.h"
#include "json/Cast.h"
#include "json/Errors.h"
#include "json/Pool.h"
#include "json/Struct.h"
#include "json/Unmarshaller.h"
#include "json/Value.h"

#include <boost/algorithm/string.hpp>

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

float number(const json::Value& v) {
    return static_cast<float>(json::cast::Double(v));
}

// The fallback covers an absent key only; a value that is present goes through the cast and can
// still raise an error.
float numberOr(const json::Struct& s, const char* key, float fallback) {
    const json::Value* v = s.get(key);
    return v ? number(*v) : fallback;
}

const json::Struct& member(const json::Struct& s, const char* key) {
    return json::cast::Struct(s[key]);
}

// Whole-text decimal in the JSON library's own rules; anything else is 0.
float decimal(const std::string& text) {
    // The sign is taken off by hand before the digits are parsed: "-1.5" sets negative, parses
    // "1.5" and returns -1.5, while a lone "-" leaves no digits and gives 0.
    double out = 0;
    bool overflow = false;
    const char* first = text.data();
    const char* last = first + text.size();
    bool negative = false;
    if (first != last && (*first == '-' || *first == '+')) negative = *first++ == '-';
    if (first == last || !json::detail::parseDecimal(first, last, out, &overflow) || overflow) return 0.f;
    return static_cast<float>(negative ? -out : out);
}

// Each part yields its leading integer, or 0 if it has none, so "10,x,7px" becomes 10, 0, 7. An
// empty text still splits into one empty part and gives a single 0.
std::vector<long> integers(const std::string& text) {
    std::vector<std::string> parts;
    boost::split(parts, text, boost::is_any_of(","));
    std::vector<long> out;
    for (const std::string& p : parts) out.push_back(std::strtol(p.c_str(), nullptr, 10));
    return out;
}

} // namespace

DataResult DataLoader::parseJsonFile(const std::string& fileName) {
    DataResult result;
    auto* files = engine::FileUtils::getInstance();
    const std::string text = files->getStringFromFile(files->fullPathForFilename(fileName));
    std::istringstream in(text);
    if (!in) return result;
    // The pool ends with this call; the result can outlive it because it holds its own strings and
    // numbers.
    json::Pool pool;
    json::Unmarshaller reader(in);
    const json::Struct& root = reader.unmarshall(pool);
    parseData(root, result);
    return result;
}

// Appends to the result, so calls with several roots accumulate. Children of another ctype are
// skipped without an error.
void DataLoader::parseData(const json::Struct& root, DataResult& result) {
    const json::Value& children = member(member(member(root, "Content"), "Content"), "ObjectData")["Children"];
    const auto* list = dynamic_cast<const json::Array*>(&children);
    if (!list) throw json::bad_cast("Invalid cast from " + children.typeName() + " to " + "Array");
    for (const json::Value* value : *list) {
        const json::Struct& child = json::cast::Struct(*value);
        const std::string& ctype = json::cast::String(child["ctype"]);
        if (ctype == "SingleNodeObjectData") {
            parseAnimation(child, result);
        } else if (ctype == "SpriteObjectData") {
            // A missing flag counts as visible. Only sprites are filtered here; single nodes are
            // loaded whatever their flag says.
            if (const json::Value* visible = child.get("VisibleForFrame"); visible && !json::cast::Bool(*visible))
                continue;
            ObjectsData::StaticObject object;
            object.path = json::cast::String(member(child, "FileData")["Path"]);
            const json::Struct& position = member(child, "Position");
            object.x = number(position["X"]);
            object.y = number(position["Y"]);
            const json::Struct& anchor = member(child, "AnchorPoint");
            object.anchorX = numberOr(anchor, "ScaleX", 0.f);
            object.anchorY = numberOr(anchor, "ScaleY", 0.f);
            const json::Struct& scale = member(child, "Scale");
            object.scaleX = number(scale["ScaleX"]);
            object.scaleY = number(scale["ScaleY"]);
            object.rotation = numberOr(child, "RotationSkewX", 0.f);
            object.color = parseColor(member(child, "CColor"));
            const json::Value* user = child.get("UserData");
            // A sprite's UserData must be an integer, unlike that of a single node, which
            // parseAnimation() reads as a string.
            object.userData = user ? static_cast<int>(json::cast::Int(*user)) : 5;
            const json::Value* flip = child.get("FlipX");
            object.flipX = flip && json::cast::Bool(*flip);
            result.staticObjects.push_back(object);
        }
    }
}

void DataLoader::parseAnimation(const json::Struct& child, DataResult& result) {
    ObjectsData::AnimatedObject object;
    object.name = json::cast::String(child["Name"]);
    const json::Struct& position = member(child, "Position");
    object.x = number(position["X"]);
    object.y = number(position["Y"]);
    object.rotation = numberOr(child, "RotationSkewX", 0.f);
    const json::Struct& scale = member(child, "Scale");
    object.scaleX = number(scale["ScaleX"]);
    object.scaleY = number(scale["ScaleY"]);
    // Runs after the node's Name is stored, since a "path" entry replaces it, and before the
    // switch, which needs the parsed type.
    parseUserData(json::cast::String(child["UserData"]), object);
    switch (object.type) {
    case 1: result.idleTouchObjects.push_back(object); break;
    case 2: result.idleDelayTouchObjects.push_back(object); break;
    case 3: result.delayTouchObjects.push_back(object); break;
    default: result.idleObjects.push_back(object); break;
    }
}

// Drops all whitespace, even inside values, then splits at semicolons and at the first colon of
// each piece. "type: DELAY_TOUCH; delay: 1.5; path:" sets type 3 and delay 1.5; the last piece has
// no value, so the name stays.
void DataLoader::parseUserData(const std::string& text, ObjectsData::AnimatedObject& object) {
    std::string compact;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact.push_back(c);
    std::vector<std::string> pieces;
    boost::split(pieces, compact, boost::is_any_of(";"), boost::token_compress_on);
    for (const std::string& piece : pieces) {
        const auto colon = piece.find(':');
        if (colon == std::string::npos || colon + 1 >= piece.size()) continue;
        parseValue(piece.substr(0, colon), piece.substr(colon + 1), object);
    }
}

// Unknown keys are ignored, and for a repeated key the last value wins.
void DataLoader::parseValue(const std::string& key, const std::string& value, ObjectsData::AnimatedObject& object) {
    if (key == "path") object.name = value;
    else if (key == "type") object.type = getType(value);
    else if (key == "delay") object.delay = decimal(value);
    else if (key == "delay_delta") object.delayDelta = decimal(value);
}

engine::Color3B DataLoader::parseColor(const json::Struct& color) {
    if (!color.hasKey("R")) return {255, 255, 255};
    // Keeps the low eight bits, so 300 becomes 44 rather than 255. Once R is present, G and B are
    // required too.
    auto byte = [&](const char* key) { return static_cast<std::uint8_t>(json::cast::Int(color[key]) & 0xFF); };
    return {byte("R"), byte("G"), byte("B")};
}

// The match is exact and case-sensitive; any other text falls back to plain idle.
int DataLoader::getType(const std::string& text) {
    if (text == "IDLE_TOUCH") return 1;
    if (text == "IDLE_DELAY_TOUCH") return 2;
    if (text == "DELAY_TOUCH") return 3;
    return 0;
}

// A missing second number becomes 0, so "5" gives (5, 0); numbers after the second are ignored.
engine::Vec2 DataLoader::parseInterval(const std::string& text) {
    const auto n = integers(text);
    return {static_cast<float>(n.empty() ? 0 : n[0]), static_cast<float>(n.size() < 2 ? 0 : n[1])};
}

std::vector<engine::Vec2> DataLoader::parseIntervals(const std::string& text) {
    const auto n = integers(text);
    std::vector<engine::Vec2> out;
    // Takes the numbers in pairs and drops an odd one at the end: "1,2,3" gives only (1, 2).
    for (std::size_t i = 0; i + 1 < n.size(); i += 2)
        out.emplace_back(static_cast<float>(n[i]), static_cast<float>(n[i + 1]));
    return out;
}
