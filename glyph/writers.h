#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace drelvo {

/// A text format for laid-out glyph bytes, to paste into firmware.
struct Writer {
    std::string_view name;   ///< the command line's name: c
    std::string_view label;  ///< one line on what it gives, for help texts
    /// The text of `bytes` under a comment that holds `comment` byte for byte. Line breaks are
    /// "\r\n", as the firmware tools on Windows that these texts go to expect.
    std::string (*write)(std::string_view comment, std::span<const std::uint8_t> bytes);
};

/// Every writer; a new one is an entry here.
std::span<const Writer> Writers();

/// The writer called `name`, or nullptr.
const Writer* FindWriter(std::string_view name);

}  // namespace drelvo
