// item-report.exe run as a process, with standard output as each kind of handle that a
// Windows program can inherit.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "handles.hpp"

namespace {

constexpr std::string_view kReport =
    "\xd0\xa1\xd0\xb8\xd0\xbd\xd0\xb8\xd0\xb9 3 5 207\n"
    "15\n";
constexpr DWORD kRunTimeout = 60000;  // milliseconds

std::wstring Widen(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         wide.data(), static_cast<int>(wide.size()));
  wide.resize(static_cast<std::size_t>(length));
  return wide;
}

struct Outcome {
  DWORD status = 0;
  std::string error;  // what the program wrote to standard error
};

// Runs the program with `output` as its standard output (which may be any value, a missing
// or invalid handle included) and a pipe as its standard error, for at most kRunTimeout.
Outcome RunProgram(std::string_view program, const std::wstring& arguments, HANDLE output) {
  test::Pipe error = test::MakePipe(/*inheritWrite=*/true);
  STARTUPINFOW startUp{};
  startUp.cb = sizeof startUp;
  startUp.dwFlags = STARTF_USESTDHANDLES;
  startUp.hStdInput = nullptr;
  startUp.hStdOutput = output;
  startUp.hStdError = error.write.get();
  const std::wstring path = Widen(program);
  std::wstring commandLine = L"\"" + path + L"\"" + arguments;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                     &startUp, &process) == 0) {
    ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
    return {};
  }
  const test::UniqueHandle thread(process.hThread);
  const test::UniqueHandle child(process.hProcess);
  error.write.Close();  // so that the read below ends with the program

  Outcome run;
  if (WaitForSingleObject(child.get(), kRunTimeout) != WAIT_OBJECT_0) {
    TerminateProcess(child.get(), 1);
    ADD_FAILURE() << program << " did not end within " << kRunTimeout << " ms";
  }
  GetExitCodeProcess(child.get(), &run.status);
  run.error = test::ReadAll(error.read.get());
  return run;
}

Outcome RunReport(HANDLE output, const std::wstring& arguments = L"") {
  return RunProgram(ITEM_REPORT_EXE, arguments, output);
}

TEST(ItemReport, WritesTheReportToAPipeWhateverTheArguments) {
  const std::array<std::wstring, 3> argumentLists = {
      L"",
      L" a b c",
      L" --help -v /? \"two words\" \"\" \u0421\u0438\u043d\u0438\u0439",
  };
  for (const std::wstring& arguments : argumentLists) {
    test::Pipe pipe = test::MakePipe(/*inheritWrite=*/true);
    // The report fits in the pipe, so the program never waits for this end.
    const Outcome run = RunReport(pipe.write.get(), arguments);
    pipe.write.Close();
    EXPECT_EQ(test::ReadAll(pipe.read.get()), kReport);
    EXPECT_EQ(run.status, 0U);
    EXPECT_EQ(run.error, "");
  }
}

TEST(ItemReport, WritesTheReportToAFile) {
  const test::UniqueHandle file = test::MakeTemporaryFile(/*inherit=*/true);
  ASSERT_NE(file.get(), INVALID_HANDLE_VALUE);
  const Outcome run = RunReport(file.get());
  EXPECT_EQ(test::ReadFileFromStart(file.get()), kReport);
  EXPECT_EQ(run.status, 0U);
  EXPECT_EQ(run.error, "");
}

TEST(ItemReport, EndsWithStatus0WhenStandardOutputTakesNothing) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const test::UniqueHandle nul(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(nul.get(), INVALID_HANDLE_VALUE);
  test::Pipe abandoned = test::MakePipe(/*inheritWrite=*/true);
  abandoned.read.Close();
  test::Pipe readOnly = test::MakePipe();
  SetHandleInformation(readOnly.read.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);

  struct Case {
    const char* name;
    HANDLE output;
  };
  const std::array<Case, 5> cases = {{
      {"missing", nullptr},
      {"invalid", INVALID_HANDLE_VALUE},
      {"a handle that cannot be written", readOnly.read.get()},
      {"the NUL device", nul.get()},
      {"a pipe whose reader has gone", abandoned.write.get()},
  }};
  for (const auto& c : cases) {
    const Outcome run = RunReport(c.output);
    EXPECT_EQ(run.status, 0U) << c.name;
    EXPECT_EQ(run.error, "") << c.name;
  }
}

TEST(ItemReport, ExhaustedMemoryIsReportedOnStandardErrorWithStatus2) {
  test::Pipe output = test::MakePipe(/*inheritWrite=*/true);
  const Outcome run = RunProgram(OUT_OF_MEMORY_EXE, L"", output.write.get());
  output.write.Close();
  EXPECT_EQ(run.status, 2U);
  EXPECT_EQ(run.error, "fatal error: out of memory\n");
  EXPECT_EQ(test::ReadAll(output.read.get()), "");
}

}  // namespace
