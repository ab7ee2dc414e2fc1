/*
 * Starts a child with chosen standard streams, collects what it writes and reaps it, with
 * deadlines on reading and waiting. RunToEnd shows the order: make the pipes, pass write ends to
 * Spawn, close the parent's copies, read to end of file, then Wait. Each Pipe closes its remaining
 * ends, also when a step throws.
 */
#include "child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace testing_support {
namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// The posix_spawn family returns its error number instead of setting errno, so the result goes
// into errno for Fail to read.
void Check(int result, const char* what) {
  if (result != 0) {
    errno = result;
    Fail(what);
  }
}

// The pointers borrow the strings' storage, so the strings must outlive the result unchanged; the
// closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (const std::string& s : strings) {
    pointers.push_back(const_cast<char*>(s.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

struct Pipe {
  std::array<int, 2> fds{-1, -1};
  Pipe() {
    // Close-on-exec keeps the child from inheriting stray ends: a read end of its own would stop
    // kGoneReader's pipe from being broken. The dup2 copies made in Spawn do not carry the flag.
    if (pipe2(fds.data(), O_CLOEXEC) != 0) {
      Fail("pipe2");
    }
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  void closeRead() {
    if (fds[0] >= 0) {
      close(fds[0]);
    }
    // Marking the end closed keeps the destructor from closing a descriptor number that has since
    // been reused.
    fds[0] = -1;
  }
  void closeWrite() {
    if (fds[1] >= 0) {
      close(fds[1]);
    }
    fds[1] = -1;
  }
};

}  // namespace

pid_t Spawn(const Command& command, int standardOutput, int standardError) {
  posix_spawn_file_actions_t actions;
  Check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init");
  const auto place = [&actions](int from, int to) {
    Check(from < 0 ? posix_spawn_file_actions_addclose(&actions, to)
                   : posix_spawn_file_actions_adddup2(&actions, from, to),
          "posix_spawn_file_actions");
  };
  place(standardOutput, STDOUT_FILENO);
  place(standardError, STDERR_FILENO);

  posix_spawnattr_t attributes;
  Check(posix_spawnattr_init(&attributes), "posix_spawnattr_init");
  // Ignored signals and the signal mask pass through exec, so without this reset the child would
  // depend on how the test itself was started.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  sigset_t none;
  sigemptyset(&none);
  Check(posix_spawnattr_setsigdefault(&attributes, &defaults), "posix_spawnattr_setsigdefault");
  Check(posix_spawnattr_setsigmask(&attributes, &none), "posix_spawnattr_setsigmask");
  Check(posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK),
        "posix_spawnattr_setflags");

  const std::vector<char*> argv = Pointers(command.argv);
  const std::vector<char*> envp =
      command.environ ? Pointers(*command.environ) : std::vector<char*>{};
  pid_t pid = 0;
  const int result = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(),
                                 command.environ ? envp.data() : ::environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  Check(result, "posix_spawn");
  return pid;
}

std::optional<int> Wait(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      // A child that exits with 2 gives 2; one killed by SIGPIPE, signal 13, gives 141.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (ended < 0) {
      Fail("waitpid");
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

std::string ReadAll(int fd, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string bytes;
  std::array<char, 4096> buffer{};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd request{fd, POLLIN, 0};
    // The check on the time left comes first because a negative timeout would make poll wait
    // without limit.
    if (left.count() <= 0 || poll(&request, 1, static_cast<int>(left.count())) == 0) {
      throw std::runtime_error("timed out reading from the child");
    }
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      Fail("read");
    }
    if (n == 0) {
      return bytes;
    }
    bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

Outcome RunToEnd(const Command& command, Output output) {
  constexpr std::chrono::seconds kTimeout(10);
  Pipe out;
  Pipe err;
  int childOutput = out.fds[1];
  int devFull = -1;
  switch (output) {
    case Output::kPipe:
      break;
    case Output::kClosed:
      childOutput = -1;
      break;
    case Output::kDevFull:
      devFull = open("/dev/full", O_WRONLY | O_CLOEXEC);
      if (devFull < 0) {
        Fail("open /dev/full");
      }
      childOutput = devFull;
      break;
    case Output::kGoneReader:
      out.closeRead();
      break;
  }
  const pid_t pid = Spawn(command, childOutput, err.fds[1]);
  if (devFull >= 0) {
    close(devFull);
  }
  // While the parent holds a write end, ReadAll can see no end of file and would time out.
  out.closeWrite();
  err.closeWrite();

  Outcome outcome;
  // With kClosed and kDevFull nobody holds the write end by now, so this reads an empty string at
  // once; with kGoneReader there is no end to read.
  if (out.fds[0] >= 0) {
    outcome.output = ReadAll(out.fds[0], kTimeout);
  }
  outcome.error = ReadAll(err.fds[0], kTimeout);
  const std::optional<int> status = Wait(pid, kTimeout);
  if (!status) {
    throw std::runtime_error("the child did not end in time");
  }
  outcome.status = *status;
  return outcome;
}

}  // namespace testing_support
