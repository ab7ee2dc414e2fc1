#pragma once

// Runs a program as a child process with its standard streams set up for a test, and waits a
// bounded time for it: a test that drives a process must never hang.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct Command {
  std::vector<std::string> argv;                    // argv[0] is the program's path
  std::optional<std::vector<std::string>> environ;  // none: the test's own environment
};

// Starts the command with the given descriptors as its standard output and error (-1 closes
// that stream in the child), SIGINT and SIGPIPE at their default actions and no signal blocked.
pid_t Spawn(const Command& command, int standardOutput, int standardError);

// The child's end: its exit status, or 128 + the signal that killed it. Kills the child and
// returns nothing when it has not ended within the timeout.
std::optional<int> Wait(pid_t pid, std::chrono::milliseconds timeout);

struct Outcome {
  int status = -1;
  std::string output;  // what reached the pipe on standard output, if there was one
  std::string error;   // what reached standard error
};

// How the child's standard output is set up.
enum class Output { kPipe, kClosed, kDevFull, kGoneReader };

// Runs the command to its end and collects what it writes, within ten seconds.
Outcome RunToEnd(const Command& command, Output output = Output::kPipe);

// Reads everything from a descriptor until end of file, within the timeout.
std::string ReadAll(int fd, std::chrono::milliseconds timeout);

}  // namespace testing_support
