#pragma once

// Handles for the Windows tests: closed when they go, and the few ways of getting one that
// the tests need.

#include <string>
#include <utility>

#include "backend.hpp"

namespace test {

class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~UniqueHandle() { Close(); }

  [[nodiscard]] HANDLE get() const { return handle_; }
  void Close() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

struct Pipe {
  UniqueHandle read;
  UniqueHandle write;
};

// An anonymous pipe; `inheritWrite` lets a child process have the write end.
inline Pipe MakePipe(bool inheritWrite = false) {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (CreatePipe(&read, &write, nullptr, 0) == 0) return {};
  if (inheritWrite) SetHandleInformation(write, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  return {UniqueHandle(read), UniqueHandle(write)};
}

// Everything that is in the pipe, up to the end of its last writer.
inline std::string ReadAll(HANDLE handle) {
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &read, nullptr) != 0 && read > 0) {
    bytes.append(buffer, read);
  }
  return bytes;
}

// A new empty file in the temporary directory, deleted when its last handle is closed.
inline UniqueHandle MakeTemporaryFile(bool inherit = false) {
  wchar_t directory[MAX_PATH + 1];
  wchar_t path[MAX_PATH + 1];
  if (GetTempPathW(MAX_PATH + 1, directory) == 0 ||
      GetTempFileNameW(directory, L"itr", 0, path) == 0) {
    return {};
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, inherit ? TRUE : FALSE};
  return UniqueHandle(CreateFileW(
      path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      &attributes, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
}

// What the file holds, read from its start.
inline std::string ReadFileFromStart(HANDLE file) {
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  return ReadAll(file);
}

}  // namespace test
