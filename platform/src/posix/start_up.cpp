// Start-up of the process, before main runs. Standard output needs no settling here: it is
// descriptor 1 as inherited, and the program opens nothing that could take its place.

#include <csignal>
#include <new>

#include "platform/system.hpp"

namespace platform {
namespace {

// Ctrl+C ends the run at once: what is not yet written stays unwritten.
void EndOnInterrupt(int /*signal*/) { EndProcess(2); }

void OutOfMemory() { FatalError("out of memory"); }

struct StartUp {
  StartUp() noexcept {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);

    // A reader that has gone makes a write fail with EPIPE instead of killing the process.
    action.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &action, nullptr);

    // A shell that started us in the background with Ctrl+C ignored keeps it ignored.
    struct sigaction inherited {};
    sigaction(SIGINT, nullptr, &inherited);
    if (inherited.sa_handler != SIG_IGN) {
      action.sa_handler = EndOnInterrupt;
      sigaction(SIGINT, &action, nullptr);
    }

    std::set_new_handler(OutOfMemory);
  }
};

const StartUp startUp;

}  // namespace
}  // namespace platform
