// Start-up of the process, before main runs. Standard output is taken and settled by the
// backend as the program is loaded (system.cpp).

#include <new>

#include "backend.hpp"
#include "platform/system.hpp"

namespace platform {
namespace {

void OutOfMemory() { FatalError("out of memory"); }

struct StartUp {
  StartUp() noexcept {
    // Ctrl+C and Ctrl+Break end the run at once, with status 2: what is not yet written stays
    // unwritten. A process started with Ctrl+C disabled never sees that event.
    SetConsoleCtrlHandler(win32::EndOnInterrupt, TRUE);
    std::set_new_handler(OutOfMemory);
  }
};

const StartUp startUp;

}  // namespace
}  // namespace platform
