#include <algorithm>
#include <array>
#include <string_view>

#include "platform/system.hpp"

namespace platform {

void FatalError(std::string_view reason) noexcept {
  constexpr std::string_view kPrefix = "fatal error: ";
  std::array<char, 256> line;
  // A reason too long for the line is cut rather than dropped.
  reason = reason.substr(0, line.size() - kPrefix.size() - 1);
  char* out = std::copy(kPrefix.begin(), kPrefix.end(), line.begin());
  out = std::copy(reason.begin(), reason.end(), out);
  *out++ = '\n';
  WriteStandardError(std::span<const char>(line.data(), out));
  EndProcess(2);
}

}  // namespace platform
