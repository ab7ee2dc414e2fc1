#pragma once

#include <system_error>
#include <type_traits>

namespace platform {

// Failures of the line printing that the operating system does not report with a code.
enum class PrintError {
  kShortWrite = 1,  // standard output took only part of the line
  kLineTooLong,     // the line does not fit the line buffer; nothing was written
};

const std::error_category& PrintErrorCategory() noexcept;

inline std::error_code make_error_code(PrintError error) noexcept {  // NOLINT: found by ADL
  return {static_cast<int>(error), PrintErrorCategory()};
}

}  // namespace platform

template <>
struct std::is_error_code_enum<platform::PrintError> : std::true_type {};
