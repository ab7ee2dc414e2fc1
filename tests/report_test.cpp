// The built program, run as a user or a script would run it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "child_process.hpp"

namespace {

using testing_support::Command;
using testing_support::Output;
using testing_support::RunToEnd;

// "Синий 3 5 207" and "15", each ended by a bare line feed.
const std::string kReport =
    "\xD0\xA1\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xB9\x20\x33\x20\x35\x20\x32\x30\x37\x0A"
    "\x31\x35\x0A";

Command Program(std::vector<std::string> arguments = {}) {
  arguments.insert(arguments.begin(), ITEM_REPORT);
  return {arguments, std::nullopt};
}

std::filesystem::path TemporaryPath(const std::string& name) {
  return std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(getpid()));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

TEST(Report, WritesExactlyTheTwoLinesToAPipe) {
  const auto outcome = RunToEnd(Program());
  EXPECT_EQ(outcome.output, kReport);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.status, 0);
}

TEST(Report, WritesExactlyTheTwoLinesToAFile) {
  const auto path = TemporaryPath("report");
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(file, 0);
  const pid_t pid = testing_support::Spawn(Program(), file, -1);
  close(file);
  EXPECT_EQ(testing_support::Wait(pid, std::chrono::seconds(10)), 0);
  EXPECT_EQ(ReadFile(path), kReport);
  std::filesystem::remove(path);
}

TEST(Report, ArgumentsAndEnvironmentChangeNothing) {
  const Command commands[] = {
      Program({"--help"}),
      Program({"-x", "", "Синий", "--", "1e+06"}),
      {{ITEM_REPORT}, std::vector<std::string>{}},  // an empty environment, as env -i gives
      {{ITEM_REPORT}, std::vector<std::string>{"LANG=C", "LC_ALL=ru_RU.KOI8-R", "TERM=dumb"}},
  };
  for (const Command& command : commands) {
    const auto outcome = RunToEnd(command);
    EXPECT_EQ(outcome.output, kReport);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.status, 0);
  }
}

TEST(Report, FailedWritesStillExitZeroInSilence) {
  for (const Output output : {Output::kClosed, Output::kDevFull, Output::kGoneReader}) {
    const auto outcome = RunToEnd(Program(), output);
    EXPECT_EQ(outcome.error, "") << static_cast<int>(output);
    EXPECT_EQ(outcome.status, 0) << static_cast<int>(output);
  }
}

// The system calls of a strace log that write, as "write(fd, count) = result" in hex.
std::vector<std::string> Writes(const std::filesystem::path& log) {
  std::ifstream file(log);
  std::vector<std::string> writes;
  for (std::string line; std::getline(file, line);) {
    // write(0x1, 0x7ffca07627e0, 0x13)        = 0x13
    const auto open = line.find('(');
    const auto firstComma = line.find(',');
    const auto lastComma = line.rfind(',');
    const auto close = line.rfind(')');
    const auto equals = line.rfind('=');
    if (open == std::string::npos || equals == std::string::npos || close < lastComma) {
      writes.push_back(line);  // not a call: the comparison shows it
      continue;
    }
    const auto count = line.substr(lastComma + 1, close - lastComma - 1);
    writes.push_back(line.substr(0, open + 1) + line.substr(open + 1, firstComma - open) + count +
                     ") = " + line.substr(line.find_first_not_of(' ', equals + 1)));
  }
  return writes;
}

// Each line leaves in one write of its own, and nothing goes to standard error.
TEST(Report, OneWritePerLine) {
  const char* const strace = "/usr/bin/strace";
  if (access(strace, X_OK) != 0) {
    GTEST_SKIP() << "strace is not installed";
  }
  const auto log = TemporaryPath("trace");
  const auto outcome =
      RunToEnd({{strace, "-o", log.string(), "-qq", "-e", "signal=none", "-e",
                 "trace=write,writev,pwrite64,pwritev,pwritev2", "-e", "raw=all", ITEM_REPORT},
                std::nullopt});
  ASSERT_EQ(outcome.status, 0) << outcome.error;
  EXPECT_EQ(outcome.output, kReport);
  EXPECT_EQ(Writes(log),
            (std::vector<std::string>{"write(0x1, 0x13) = 0x13", "write(0x1, 0x3) = 0x3"}));
  std::filesystem::remove(log);
}

// Waits, boundedly, until the process sleeps.
bool Sleeps(pid_t pid) {
  const auto stat = "/proc/" + std::to_string(pid) + "/stat";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::string state = ReadFile(stat);  // "pid (name) S ..."
    const auto end = state.rfind(')');
    if (end != std::string::npos && state.compare(end, 3, ") S") == 0) {
      return true;
    }
  }
  return false;
}

// Ctrl+C ends the run at once with status 2, leaving unwritten what was not yet written. The
// program is caught blocked on a full pipe, so the interrupt comes mid-write.
TEST(Report, InterruptEndsTheRunWithStatusTwo) {
  std::array<int, 2> fds{};
  ASSERT_EQ(pipe2(fds.data(), O_CLOEXEC | O_NONBLOCK), 0);
  const int pipeSize = fcntl(fds[1], F_SETPIPE_SZ, 4096);
  ASSERT_GT(pipeSize, 0);
  const std::string filler(static_cast<std::size_t>(pipeSize), 'x');
  ASSERT_EQ(write(fds[1], filler.data(), filler.size()), pipeSize);
  ASSERT_EQ(fcntl(fds[1], F_SETFL, 0), 0);  // the program must block, not fail

  const pid_t pid = testing_support::Spawn(Program(), fds[1], -1);
  close(fds[1]);
  EXPECT_TRUE(Sleeps(pid));  // which it does only in its first write, on the full pipe
  kill(pid, SIGINT);
  EXPECT_EQ(testing_support::Wait(pid, std::chrono::seconds(10)), 2);

  ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  std::string drained(static_cast<std::size_t>(pipeSize) + 64, '\0');
  const ssize_t n = read(fds[0], drained.data(), drained.size());
  close(fds[0]);
  EXPECT_EQ(drained.substr(0, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), filler);
}

// Memory running out in the platform is reported on standard error, and the run ends with 2.
TEST(Report, OutOfMemoryIsAFatalError) {
  const auto outcome = RunToEnd({{OUT_OF_MEMORY_PROBE}, std::nullopt});
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.error, "fatal error: out of memory\n");
  EXPECT_EQ(outcome.status, 2);
}

}  // namespace
