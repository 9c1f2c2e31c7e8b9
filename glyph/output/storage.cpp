/*
 * Finds a storage preset in one constant table by exact, case-sensitive comparison, either by its
 * name or by its declaration words.
 */
#include "glyph/output/storage.h"

#include <algorithm>
#include <array>

namespace drelvo {
namespace {

constexpr std::array kStoragePresets{
    Storage{"const", "const", "read-only data: flash on ARM GCC and most other compilers", "",
            "const", "", ""},
    Storage{"avr", "const PROGMEM", "avr-gcc: flash, read with pgm_read_byte", "<avr/pgmspace.h>",
            "const", "pgm_read_word", "pgm_read_dword"},
    Storage{"sdcc", "__code", "SDCC for the 8051: code memory", "", "const __code", "", ""},
};

}  // namespace

std::span<const Storage> StoragePresets() { return kStoragePresets; }

// The result points into the static table, so it stays valid and the caller must not free it.
const Storage* FindStorage(std::string_view name) {
    const auto found = std::ranges::find(kStoragePresets, name, &Storage::name);
    return found == kStoragePresets.end() ? nullptr : &*found;
}

Storage StorageOfWords(std::string_view words) {
    const auto found = std::ranges::find(kStoragePresets, words, &Storage::words);
    if (found != kStoragePresets.end()) return *found;
    // Both fields view the caller's characters, which must outlive the returned Storage.
    return {"", words, "", "", words, "", ""};
}

}  // namespace drelvo
