#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/value.hpp"

namespace platform {

// The printed forms of values. Each function writes into a buffer that the caller owns and
// returns the number of characters written; nothing is terminated or allocated.

// Longest form of a double: "-1.7976931348623157e+308".
inline constexpr std::size_t kMaxNumberLength = 24;

// Writes a double with the fewest significant digits that read back as the same double (of
// equally short candidates the nearest, ties to even). With x the decimal exponent of the first
// digit, the number is written plainly for x from -4 to 5 and for zero, in exponent form with
// a sign and at least two exponent digits otherwise:
//   3 -> "3"          123456.7 -> "123456.7"    999999 -> "999999"    1000000 -> "1e+06"
//   0.0001 -> "0.0001"    0.00001 -> "1e-05"    1250000 -> "1.25e+06"    1e100 -> "1e+100"
//   -0.0 -> "-0"      NaN -> "NaN"      infinity -> "+Inf"    -infinity -> "-Inf"
// `out` must have room for kMaxNumberLength characters.
std::size_t FormatNumber(double number, char* out) noexcept;

// Longest form of an integer: "-9223372036854775808".
inline constexpr std::size_t kMaxIntegerLength = 20;

// Writes an integer in decimal: a minus sign when negative, no grouping, no leading zeros.
// `out` must have room for kMaxIntegerLength characters.
std::size_t FormatInteger(std::int64_t integer, char* out) noexcept;

// Lays the values out as one line: each in the form of its kind (text as its bytes, unchanged),
// one blank between neighbours, a line feed at the end. Returns the line's length, or 0 when
// the line does not fit in `line` (every line that fits has at least its line feed).
std::size_t LayOutLine(std::span<const Value> values, std::span<char> line) noexcept;

}  // namespace platform
