#include "platform/system.hpp"

#include <array>
#include <cfloat>

#include "backend.hpp"
#include "platform/print_error.hpp"

// Cost multiplies in double precision and rounds once; x87 code would keep 80-bit
// intermediates. The toolchain file asks for SSE2 arithmetic.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must not use excess precision");

namespace platform {
namespace win32 {
namespace {

std::error_code LastError() noexcept {
  return {static_cast<int>(GetLastError()), std::system_category()};
}

WriteResult WriteText(HANDLE console, std::span<const char> bytes) noexcept {
  if (bytes.empty()) {
    return {0, {}};
  }
  // Each UTF-8 byte gives at most one UTF-16 unit (four bytes give two), so a line that fits
  // the line buffer fits here too.
  std::array<wchar_t, kLineCapacity> text;
  if (bytes.size() > text.size()) {
    return {0, PrintError::kLineTooLong};
  }
  const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()),
                                         text.data(), static_cast<int>(text.size()));
  if (length == 0) {
    return {0, LastError()};
  }
  DWORD written = 0;
  if (WriteConsoleW(console, text.data(), static_cast<DWORD>(length), &written, nullptr) == 0) {
    return {0, LastError()};
  }
  if (written != static_cast<DWORD>(length)) {
    return {0, PrintError::kShortWrite};
  }
  return {bytes.size(), {}};
}

WriteResult WriteBytes(HANDLE stream, std::span<const char> bytes) noexcept {
  DWORD written = 0;
  if (WriteFile(stream, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0) {
    return {0, LastError()};
  }
  if (written < bytes.size()) {
    return {written, PrintError::kShortWrite};
  }
  return {written, {}};
}

}  // namespace

Output SettleOutput(HANDLE handle) noexcept {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
    return {handle, Output::Kind::kMissing};
  }
  DWORD mode = 0;
  return {handle,
          GetConsoleMode(handle, &mode) != 0 ? Output::Kind::kConsole : Output::Kind::kStream};
}

WriteResult Write(const Output& output, std::span<const char> bytes) noexcept {
  switch (output.kind) {
    case Output::Kind::kConsole:
      return WriteText(output.handle, bytes);
    case Output::Kind::kStream:
      return WriteBytes(output.handle, bytes);
    case Output::Kind::kMissing:
      break;
  }
  return {0, std::error_code(ERROR_INVALID_HANDLE, std::system_category())};
}

BOOL WINAPI EndOnInterrupt(DWORD event) noexcept {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    EndProcess(2);
  }
  return FALSE;
}

}  // namespace win32

namespace {

// Taken once, as the program is loaded and before main runs: the program never reopens it.
const win32::Output standardOutput = win32::SettleOutput(GetStdHandle(STD_OUTPUT_HANDLE));

}  // namespace

WriteResult WriteStandardOutput(std::span<const char> bytes) noexcept {
  return win32::Write(standardOutput, bytes);
}

void WriteStandardError(std::span<const char> bytes) noexcept {
  // WriteFile rather than the C runtime, which holds back what it is given on a pipe.
  DWORD written = 0;
  static_cast<void>(WriteFile(GetStdHandle(STD_ERROR_HANDLE), bytes.data(),
                              static_cast<DWORD>(bytes.size()), &written, nullptr));
}

void EndProcess(int status) noexcept {
  // ExitProcess would run the C runtime's exit work and flush its buffers; TerminateProcess
  // ends the process where it stands and does not return when it succeeds.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace platform
