#pragma once

// The parts of the Windows backend that its tests reach directly; the program uses only the
// platform's public headers.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <span>

#include "platform/print.hpp"

namespace platform::win32 {

// An output handle and what it was found to be when it was taken.
struct Output {
  enum class Kind : unsigned char {
    kMissing,  // no handle, or the invalid one: nothing can be written
    kConsole,  // takes text, as UTF-16
    kStream,   // a file, pipe or device: takes bytes
  };
  HANDLE handle;
  Kind kind;
};

// Settles once what the handle is. Only a console has a console mode: the NUL device, for one,
// is a character device but takes bytes like a file.
[[nodiscard]] Output SettleOutput(HANDLE handle) noexcept;

// Hands the bytes to the output in one call: to a console as UTF-16 text, to anything else
// unchanged. A console reports the line's whole byte count or nothing: the part of a line that
// reached the screen is not a count of bytes.
[[nodiscard]] WriteResult Write(const Output& output, std::span<const char> bytes) noexcept;

// The console control handler: ends the process with status 2 on Ctrl+C and Ctrl+Break, and
// leaves every other event to the handler before it.
BOOL WINAPI EndOnInterrupt(DWORD event) noexcept;

}  // namespace platform::win32
