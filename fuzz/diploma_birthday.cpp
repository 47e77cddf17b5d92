// Arbitrary birthday texts: a text the diploma reads gives a real month and
// day, an age only for another year, and never a negative age on a later day.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parents/DiplomaScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int year = 0, month = 0, day = 0;
    const bool read = zl::DiplomaScene::parseBirthday(text, year, month, day);
    if (read && (month < 1 || month > 12 || day < 1 || day > 31 || year < 0 || year > 9999)) std::abort();

    const auto age = zl::DiplomaScene::ageOn(text, 2026, 6, 20);
    if (age.has_value() != (read && year != 2026)) std::abort();
    if (age && year < 2026 && *age < 0) std::abort();
    return 0;
}
