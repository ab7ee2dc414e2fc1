#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <system_error>

#include "platform/value.hpp"

namespace platform {

// What one write to standard output reports: the bytes it took and why it took no more.
struct WriteResult {
  std::size_t count;
  std::error_code error;
};

// The longest line that can be printed, line feed included. A pipe takes a line of up to this
// size in one piece.
inline constexpr std::size_t kLineCapacity = 4096;

// Prints the values as one line (see LayOutLine) on standard output, handing the whole line
// over in one write. Returns what that write reports; nothing is retried. A line longer than
// kLineCapacity is not written at all and gives PrintError::kLineTooLong.
[[nodiscard]] WriteResult PrintLine(std::span<const Value> values) noexcept;

[[nodiscard]] inline WriteResult PrintLine(std::initializer_list<Value> values) noexcept {
  return PrintLine(std::span<const Value>(values.begin(), values.size()));
}

}  // namespace platform
