// What PrintLine reports for each way standard output can take or refuse a line.

#include "platform/print.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <string>
#include <string_view>

#include "platform/print_error.hpp"

namespace {

using namespace std::string_view_literals;
using platform::PrintLine;
using platform::WriteResult;

// Prints one line with the descriptor in place of standard output (-1: closed), and puts the
// real one back before anything is checked, so that test failures reach the log.
WriteResult PrintTo(int fd, std::initializer_list<platform::Value> values) {
  const int saved = dup(STDOUT_FILENO);
  if (fd < 0) {
    close(STDOUT_FILENO);
  } else {
    dup2(fd, STDOUT_FILENO);
    close(fd);
  }
  const WriteResult result = PrintLine(values);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  return result;
}

std::string Drain(int fd) {
  std::array<char, 8192> buffer{};
  const ssize_t n = read(fd, buffer.data(), buffer.size());
  return {buffer.data(), static_cast<std::size_t>(std::max<ssize_t>(n, 0))};
}

TEST(PrintLine, WholeLineInOneWrite) {
  std::array<int, 2> fds{};
  ASSERT_EQ(pipe(fds.data()), 0);
  const WriteResult result = PrintTo(fds[1], {"Синий"sv, 3.0, 5, 207});
  EXPECT_EQ(result.count, 19U);
  EXPECT_FALSE(result.error);
  EXPECT_EQ(Drain(fds[0]), "Синий 3 5 207\n");
  close(fds[0]);
}

TEST(PrintLine, RefusedWriteGivesNoCountAndTheSystemError) {
  struct Case {
    int fd;
    std::errc error;
  };
  const Case cases[] = {
      {-1, std::errc::bad_file_descriptor},                          // closed
      {open("/dev/full", O_WRONLY), std::errc::no_space_on_device},  // a full disk
  };
  for (const Case& c : cases) {
    const WriteResult result = PrintTo(c.fd, {15.0});
    EXPECT_EQ(result.count, 0U);
    EXPECT_EQ(result.error, c.error) << result.error.message();
  }
}

TEST(PrintLine, ReaderGoneGivesBrokenPipe) {
  std::array<int, 2> fds{};
  ASSERT_EQ(pipe(fds.data()), 0);
  close(fds[0]);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);  // as the program's start-up does
  const WriteResult result = PrintTo(fds[1], {15.0});
  std::signal(SIGPIPE, previous);
  EXPECT_EQ(result.count, 0U);
  EXPECT_EQ(result.error, std::errc::broken_pipe);
}

TEST(PrintLine, ShortWriteGivesItsCount) {
  const std::string path = testing::TempDir() + "short-write-" + std::to_string(getpid());
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  // The file may grow to 10 bytes only; past that a write takes what fits.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limit = saved;
  limit.rlim_cur = 10;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const WriteResult result = PrintTo(file, {"Синий"sv, 3.0, 5, 207});
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  unlink(path.c_str());
  EXPECT_EQ(result.count, 10U);
  EXPECT_EQ(result.error, platform::PrintError::kShortWrite);
}

TEST(PrintLine, LineTooLongIsNotWrittenAtAll) {
  std::array<int, 2> fds{};
  ASSERT_EQ(pipe2(fds.data(), O_NONBLOCK), 0);
  const std::string text(platform::kLineCapacity, 'x');  // no room left for the line feed
  const WriteResult result = PrintTo(dup(fds[1]), {std::string_view(text)});
  EXPECT_EQ(result.count, 0U);
  EXPECT_EQ(result.error, platform::PrintError::kLineTooLong);
  const std::string longest(platform::kLineCapacity - 1, 'x');
  EXPECT_EQ(PrintTo(fds[1], {std::string_view(longest)}).count, platform::kLineCapacity);
  EXPECT_EQ(Drain(fds[0]), longest + "\n");
  close(fds[0]);
}

}  // namespace
