#pragma once

#include <span>
#include <string_view>

namespace drelvo {

/// Where a target's compiler keeps a table that never changes, and how firmware reads it.
struct Storage {
    std::string_view name;   ///< the command line's name: avr
    std::string_view words;  ///< what stands before the element type: const PROGMEM
    std::string_view label;  ///< one line on it, for help texts
    /// The header the words need, as #include takes it: <avr/pgmspace.h>; empty for none.
    std::string_view include;
    /// What a pointer into the table points to, before the element type: const, __code. A
    /// variable attribute (PROGMEM) has no place there.
    std::string_view pointer;
    /// How the code of the index at an address is read, by the width of the codes:
    /// pgm_read_word and pgm_read_dword for flash that C cannot read directly; empty for a
    /// plain read.
    std::string_view readShortCode;
    std::string_view readLongCode;
};

/// The targets firmware writers use most; a new one is an entry here.
std::span<const Storage> StoragePresets();

/// The preset called `name`, or nullptr.
const Storage* FindStorage(std::string_view name);

/// What `words` give: the preset whose words they are, or one that puts them before the
/// element type and reads the table as plain C.
Storage StorageOfWords(std::string_view words);

}  // namespace drelvo
