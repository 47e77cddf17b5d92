// The account client's readers of outside text.  The first byte picks one:
// 0 a sign-in answer through parseData, 1 the cached account document through
// getKidStructForUUID, 2 a child object through getKidStructFromJson, 3 a
// colour text against a model of the pairwise base-16 reading, 4 the file-name
// check on an e-mail or uuid.  Nothing may throw; records stay bounded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <rapidjson/document.h>

#include "AccountFuzz.h"
#include "parents/AccountFileName.h"
#include "parents/AccountRequest.h"
#include "parents/ZeltoAccountController.h"
#include "platform/NativeManager.h"

namespace {

constexpr const char* kEmail = "fuzz@example.com";

// Value of the hexadecimal digits at `at`, two at most. Reading stops at the first other
// character, so "7g" gives 7, while "g7" and a position past the end give 0.
std::uint32_t modelPair(const std::string& text, std::size_t at) {
    if (at >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[at]))) return 0;
    std::uint32_t value = 0;
    for (std::size_t i = at; i < text.size() && i < at + 2 && std::isxdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 16 + static_cast<std::uint32_t>(std::stoi(std::string(1, text[i]), nullptr, 16));
    return value;
}

// The input size bounds each string because the fields are read out of that input, and a JSON
// escape is longer than the UTF-8 it decodes to.
void checkKid(const zl::Kid& kid, std::size_t inputSize) {
    if (kid.uuid.size() > inputSize || kid.name.size() > inputSize || kid.avatarUrl.size() > inputSize ||
        kid.birthDay.size() > inputSize || kid.gender.size() > inputSize)
        std::abort();
    // A record with an empty uuid is exempt; any other must have a fully opaque colour, with 0xFF
    // in the top byte.
    if (!kid.uuid.empty() && kid.color >> 24 != 0xFF) std::abort();
}

void signIn(const std::string& text) {
    zl::AccountRequest* request = engine::createAutoreleasedWith<zl::AccountRequest>([&](zl::AccountRequest* r) {
        if (!r->prepare({}, zl::AccountRequest::LOGIN)) return false;
        r->setTyped(kEmail, "pw");
        r->setTransport([text] {
            return std::make_unique<fuzzing::MemoryConnection>("HTTP/1.1 200 OK\r\nContent-Length: " +
                                                               std::to_string(text.size()) + "\r\n\r\n" + text);
        });
        return true;
    });
    // The status is read straight after this call, so the exchange has to be complete when it
    // returns. Content-Length matches the text exactly, so the body must come back unchanged, even
    // when empty.
    request->updateThred();
    if (request->getStatus() != 200 || request->getResponse() != text) std::abort();
    request->parseData();
    // Drops the autoreleased request, which would otherwise pile up from input to input; the
    // pointer must not be used after this.
    engine::AutoreleasePool::current().clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string dir = fuzzing::accountWritable();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0:
        signIn(text);
        break;
    case 1: {
        // Stored once per process; the cached document below is named after the same address.
        static const bool stored = zl::NativeManager::shared()->setLoginEmail(kEmail);
        (void)stored;
        // The temporary stream closes at the end of this statement, so the whole text is in the
        // file before the lookups read it.
        std::ofstream(dir + kEmail + ".dat", std::ios::binary | std::ios::trunc) << text;
        const std::string uuid = text.substr(0, std::min<std::size_t>(text.size(), 8));
        checkKid(zl::ZeltoAccountController::getKidStructForUUID(uuid), text.size());
        checkKid(zl::ZeltoAccountController::getKidStructForUUID(""), text.size());
        break;
    }
    case 2: {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        // Any JSON value parses, so the reader may be handed a number or an array instead of an
        // object.
        if (!document.HasParseError()) checkKid(zl::ZeltoAccountController::getKidStructFromJson(document, true), text.size());
        break;
    }
    case 3: {
        const std::uint32_t got = zl::ZeltoAccountController::stringColorToUint32(text);
        // The first pair lands in the lowest byte: "FF8000" gives 0xFF0080FF.
        const std::uint32_t want = 0xFF000000u | modelPair(text, 4) << 16 | modelPair(text, 2) << 8 | modelPair(text, 0);
        if (got != want) std::abort();
        break;
    }
    default: {
        const std::string path = zl::AccountFileName::dataFile(text);
        // An empty path means the name was refused.
        if (path.empty()) break;
        namespace fs = std::filesystem;
        // Normalising resolves any "..", so an accepted "../x" would show a different parent
        // folder and abort.
        const fs::path built = fs::path(path).lexically_normal();
        if (built.parent_path() != fs::path(dir).lexically_normal().parent_path() ||
            built.filename().string() != text + ".dat")
            std::abort();
        break;
    }
    }
    return 0;
}
