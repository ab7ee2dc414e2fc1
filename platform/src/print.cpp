#include "platform/print.hpp"

#include <array>

#include "platform/format.hpp"
#include "platform/print_error.hpp"
#include "platform/system.hpp"

namespace platform {

WriteResult PrintLine(std::span<const Value> values) noexcept {
  std::array<char, kLineCapacity> line;  // filled by LayOutLine up to the length it returns
  const std::size_t length = LayOutLine(values, line);
  if (length == 0) {
    return {0, PrintError::kLineTooLong};
  }
  return WriteStandardOutput(std::span(line).first(length));
}

}  // namespace platform
