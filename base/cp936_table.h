#pragma once

#include <cstdint>

// Code page 936 as glibc's iconv speaks it, made into tables at build time by make-cp936-table
// (the generated cp936_table.cpp): nothing in them is written by hand.

namespace drelvo::cp936 {

inline constexpr int kFirstLead = 0x81;
inline constexpr int kLastLead = 0xFE;

/// The code point of each two-byte code: kPairs[(lead - 0x81) * 256 + trail]; 0 for a pair
/// that is no character.
extern const std::uint16_t kPairs[(kLastLead - kFirstLead + 1) * 256];

/// The code point of each single byte from 0x80 up that begins no pair (0x80 and 0xFF); 0 for
/// one that is no character. Bytes below 0x80 are ASCII.
extern const std::uint16_t kHighSingles[128];

/// The code of each code point of the Basic Multilingual Plane from 0x80 up: one byte
/// (0x0080) or two (0xCEC2); 0 for a code point that code page 936 lacks. Below 0x80 the code
/// is the code point.
extern const std::uint16_t kCodes[65536];

/// The code points beyond the Basic Multilingual Plane that iconv writes as nothing, without
/// refusing them: the tag characters. Every other one code page 936 lacks.
inline constexpr char32_t kFirstDropped = 0xE0000;
inline constexpr char32_t kLastDropped = 0xE007F;

}  // namespace drelvo::cp936
