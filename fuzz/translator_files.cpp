// The translator's four language-file readers on arbitrary bytes (downloaded
// language packs are outside input).  The first byte picks the reader: 0
// ".res", 1 ".ini", 2 ".json", 3 ".cfg".  No reader may throw; a ".json"
// that is refused leaves no text behind; whatever was read must write as
// JSON.
#include "text/Translator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    zl::Translator translator;
    switch (data[0] % 4) {
        case 0:
            translator.loadResText(bytes);
            break;
        case 1:
            translator.loadIniText(bytes);
            break;
        case 2:
            if (!translator.loadJsonText(bytes, "fuzz.json") && !translator.getData().empty()) std::abort();
            break;
        default:
            (void)translator.loadMetaText(bytes, "fuzz.cfg");
            break;
    }
    // Reading files accepts no language: every lookup still reads "key".
    if (translator.isLoaded()) std::abort();
    (void)translator["anything"];
    (void)translator.getAsJson();
    return 0;
}
