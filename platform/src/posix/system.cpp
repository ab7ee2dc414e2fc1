/*
 * Makes one unbuffered write call per request, returning standard output's failures and dropping
 * standard error's.
 */
#include "platform/system.hpp"

#include <unistd.h>

#include <cerrno>

#include "platform/print_error.hpp"

namespace platform {

WriteResult WriteStandardOutput(std::span<const char> bytes) noexcept {
  const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
  if (written < 0) {
    return {0, std::error_code(errno, std::system_category())};
  }
  const auto count = static_cast<std::size_t>(written);
  if (count < bytes.size()) {
    return {count, PrintError::kShortWrite};
  }
  return {count, {}};
}

void WriteStandardError(std::span<const char> bytes) noexcept {
  static_cast<void>(::write(STDERR_FILENO, bytes.data(), bytes.size()));
}

// _exit skips atexit handlers and static destructors and is async-signal-safe, so the SIGINT
// handler may call it.
void EndProcess(int status) noexcept { ::_exit(status); }

}  // namespace platform
