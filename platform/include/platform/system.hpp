#pragma once

#include <span>
#include <string_view>

#include "platform/print.hpp"

// What each operating system's backend provides; the rest of the platform is written once.
namespace platform {

// Hands the bytes to standard output, as settled at start-up, in one call. A console gets them
// as text whatever its code page; a file or pipe gets the bytes unchanged.
[[nodiscard]] WriteResult WriteStandardOutput(std::span<const char> bytes) noexcept;

// Hands the bytes to standard error in one call; there is no one left to tell if that fails.
void WriteStandardError(std::span<const char> bytes) noexcept;

// Ends the process at once with the status, running no exit handlers and flushing nothing.
[[noreturn]] void EndProcess(int status) noexcept;

// Reports "fatal error: <reason>" as one line on standard error and ends the process with
// status 2. For failures of the platform's own that it cannot recover from.
[[noreturn]] void FatalError(std::string_view reason) noexcept;

}  // namespace platform
