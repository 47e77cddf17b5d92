// The page's data documents on arbitrary texts, lists and maps (plist texts,
// game ids and language codes reach them): each document is one JSON value
// that parses whole, holds nothing that ends a line inside a script, and
// gives back the key path and the values it was made from.
#include "parents/WebViewUtils.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

void require(bool condition) {
    if (!condition) std::abort();
}

std::string asString(const rapidjson::Value& value) {
    require(value.IsString());
    return std::string(value.GetString(), value.GetStringLength());
}

// Walks the key path down to the value; every level is a one-member object.
const rapidjson::Value& valueAt(const rapidjson::Value& root, const std::string& key) {
    const rapidjson::Value* at = &root;
    for (const std::string& part : split(key, '.')) {
        require(at->IsObject() && at->MemberCount() == 1);
        const auto& member = *at->MemberBegin();
        require(asString(member.name) == part);
        at = &member.value;
    }
    return *at;
}

const rapidjson::Value& parsed(rapidjson::Document& document, const std::string& json) {
    // Raw line ends would end the statement's line inside the page's script.
    for (size_t i = 0; i < json.size(); ++i) {
        require(static_cast<unsigned char>(json[i]) >= 0x20);
        require(json.compare(i, 3, "\xE2\x80\xA8") != 0 && json.compare(i, 3, "\xE2\x80\xA9") != 0);
    }
    document.Parse(json.data(), json.size());
    require(!document.HasParseError());
    return document;
}

} // namespace

// Input: a form byte, then the key path and the values separated by NUL
// bytes (texts with NUL bytes are cut there, as C strings from a plist are).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int form = data[0] % 3;
    const std::vector<std::string> fields = split(std::string(reinterpret_cast<const char*>(data + 1), size - 1), '\0');
    const std::string& key = fields[0];
    const std::vector<std::string> values(fields.begin() + 1, fields.end());
    rapidjson::Document document;

    if (form == 0) {
        const std::string text = values.empty() ? std::string() : values[0];
        const rapidjson::Value& value = valueAt(parsed(document, zl::WebViewUtils::createJSON(key, text, true)), key);
        require(asString(value) == text);
    } else if (form == 1) {
        const rapidjson::Value& value = valueAt(parsed(document, zl::WebViewUtils::createJSON(key, values)), key);
        require(value.IsArray() && value.Size() == values.size());
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) require(asString(value[i]) == values[i]);
    } else {
        std::map<std::string, std::string> map;
        for (size_t i = 0; i + 1 < values.size(); i += 2) map.emplace(values[i], values[i + 1]);
        const rapidjson::Value& value = valueAt(parsed(document, zl::WebViewUtils::createJSON(key, map)), key);
        require(value.IsObject() && value.MemberCount() == map.size());
        auto expected = map.begin();
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member, ++expected) {
            require(asString(member->name) == expected->first);
            require(asString(member->value) == expected->second);
        }
    }
    return 0;
}
