// The Windows backend on its own: what an output handle is taken for, what one write hands
// over and reports, and the console control handler.

#include "backend.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <system_error>

#include "handles.hpp"
#include "platform/print_error.hpp"

namespace {

using platform::WriteResult;
using platform::win32::Output;
using platform::win32::SettleOutput;
using platform::win32::Write;

// Each Cyrillic letter takes two bytes in UTF-8, so the line is 10 + 8 + 1 = 19 bytes long. The
// counts checked below are bytes, not characters.
constexpr std::string_view kFieldLine = "\xd0\xa1\xd0\xb8\xd0\xbd\xd0\xb8\xd0\xb9 3 5 207\n";

// Error codes compare equal only when value and category both match, so the expected ones are
// built in the system category.
std::error_code SystemError(DWORD code) { return {static_cast<int>(code), std::system_category()}; }

TEST(SettleOutput, TakesOnlyAConsoleForAConsole) {
  // Windows has two ways of saying that there is no usable handle, null and INVALID_HANDLE_VALUE,
  // and both must settle to the same kind.
  EXPECT_EQ(SettleOutput(nullptr).kind, Output::Kind::kMissing);
  EXPECT_EQ(SettleOutput(INVALID_HANDLE_VALUE).kind, Output::Kind::kMissing);

  const test::Pipe pipe = test::MakePipe();
  EXPECT_EQ(SettleOutput(pipe.write.get()).kind, Output::Kind::kStream);
  const test::UniqueHandle file = test::MakeTemporaryFile();
  EXPECT_EQ(SettleOutput(file.get()).kind, Output::Kind::kStream);

  // A character device, like a console, but one that takes bytes.
  const test::UniqueHandle nul(CreateFileW(L"NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
  // If NUL were not a character device here, the check after this one would no longer show that
  // the file type alone does not make a console.
  ASSERT_EQ(GetFileType(nul.get()), static_cast<DWORD>(FILE_TYPE_CHAR));
  EXPECT_EQ(SettleOutput(nul.get()).kind, Output::Kind::kStream);
}

// What is waiting in the pipe, read without waiting for more.
std::string Waiting(HANDLE pipe) {
  DWORD waiting = 0;
  // The tests still hold the write end open, so a ReadFile on an empty pipe would block for good.
  // A failed peek also counts as nothing waiting.
  if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) == 0 || waiting == 0) {
    return {};
  }
  std::string bytes(waiting, '\0');
  DWORD read = 0;
  ReadFile(pipe, bytes.data(), waiting, &read, nullptr);
  // A failed read leaves the count at 0, and the result is then empty instead of a run of zero
  // bytes.
  bytes.resize(read);
  return bytes;
}

// The empty line shows that a count of 0 is not an error in itself: with nothing to write, Write
// must report 0 and no error.
constexpr std::array<std::string_view, 3> kLines = {kFieldLine, "15\n", ""};

TEST(Write, HandsTheBytesUnchangedToAPipe) {
  for (const std::string_view line : kLines) {
    // A fresh pipe for each line keeps one line's bytes out of the next comparison. Write and read
    // share this thread, so the line has to fit in the pipe's buffer.
    const test::Pipe pipe = test::MakePipe();
    const WriteResult result = Write(SettleOutput(pipe.write.get()), line);
    EXPECT_EQ(result.count, line.size());
    EXPECT_FALSE(result.error) << result.error.message();
    EXPECT_EQ(Waiting(pipe.read.get()), line);
  }
}

TEST(Write, HandsTheBytesUnchangedToAFile) {
  for (const std::string_view line : kLines) {
    const test::UniqueHandle file = test::MakeTemporaryFile();
    const WriteResult result = Write(SettleOutput(file.get()), line);
    EXPECT_EQ(result.count, line.size());
    EXPECT_FALSE(result.error) << result.error.message();
    // The write moved the file position that this handle keeps, so reading has to go back to the
    // start first.
    EXPECT_EQ(test::ReadFileFromStart(file.get()), line);
  }
}

TEST(Write, ReportsNothingWrittenWhenTheOutputRefuses) {
  const std::error_code invalidHandle = SystemError(ERROR_INVALID_HANDLE);
  const std::error_code accessDenied = SystemError(ERROR_ACCESS_DENIED);
  const std::error_code noReader = SystemError(ERROR_NO_DATA);

  const WriteResult missing = Write(SettleOutput(nullptr), kFieldLine);
  EXPECT_EQ(missing.count, 0U);
  EXPECT_EQ(missing.error, invalidHandle);

  test::Pipe pipe = test::MakePipe();
  // The read end is a valid handle without write access, so the refusal comes from the write
  // itself. This case has to run before the read end is closed below.
  const WriteResult readEnd = Write(SettleOutput(pipe.read.get()), kFieldLine);
  EXPECT_EQ(readEnd.count, 0U);
  EXPECT_EQ(readEnd.error, accessDenied);

  pipe.read.Close();  // the reader has gone
  const WriteResult broken = Write(SettleOutput(pipe.write.get()), kFieldLine);
  EXPECT_EQ(broken.count, 0U);
  EXPECT_EQ(broken.error, noReader);
}

TEST(Write, ReportsTheCountOfAShortWrite) {
  // A pipe in no-wait mode takes no more than fits in its buffer, and WriteFile succeeds with
  // the count it took: all that fits on Windows, nothing at all under Wine.
  const std::wstring name =
      L"\\\\.\\pipe\\item-report-short-write-" + std::to_wstring(GetCurrentProcessId());
  // The buffer is given as 8 bytes against a line of 19, and nothing reads from the server end, so
  // the line cannot go through whole.
  const test::UniqueHandle server(CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 8, 8, 0, nullptr));
  ASSERT_NE(server.get(), INVALID_HANDLE_VALUE);
  const test::UniqueHandle client(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(client.get(), INVALID_HANDLE_VALUE);
  // The wait mode belongs to each end separately, and CreateFileW opens the client end in blocking
  // mode. Without this change the write could wait forever for a reader.
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  ASSERT_NE(SetNamedPipeHandleState(client.get(), &mode, nullptr, nullptr), 0);

  const WriteResult result = Write(SettleOutput(client.get()), kFieldLine);
  EXPECT_LT(result.count, kFieldLine.size());
  EXPECT_EQ(result.error, platform::PrintError::kShortWrite);
  DWORD waiting = 0;
  ASSERT_NE(PeekNamedPipe(server.get(), nullptr, 0, nullptr, &waiting, nullptr), 0);
  // Comparing with what the pipe really holds, not with a fixed number, suits both systems: if 8
  // bytes went in, both sides are 8, and if none did, both are 0.
  EXPECT_EQ(result.count, waiting);
}

TEST(EndOnInterrupt, EndsTheProcessWithStatus2OnCtrlCAndCtrlBreak) {
  // EXPECT_EXIT runs the handler in a child process, so ending that process leaves the test run
  // alive.
  EXPECT_EXIT(platform::win32::EndOnInterrupt(CTRL_C_EVENT), testing::ExitedWithCode(2), "");
  EXPECT_EXIT(platform::win32::EndOnInterrupt(CTRL_BREAK_EVENT), testing::ExitedWithCode(2), "");
}

TEST(EndOnInterrupt, LeavesOtherEventsToTheNextHandler) {
  for (const DWORD event :
       {DWORD{CTRL_CLOSE_EVENT}, DWORD{CTRL_LOGOFF_EVENT}, DWORD{CTRL_SHUTDOWN_EVENT}}) {
    // FALSE is how a console control handler passes an event on. The call is made in the test
    // process itself, so a handler that ended the process would take the whole run with it.
    EXPECT_EQ(platform::win32::EndOnInterrupt(event), FALSE) << event;
  }
}

}  // namespace
