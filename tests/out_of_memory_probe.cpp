// Asks for more memory than there is, under the program's own start-up. It must never get to
// print anything: the allocation failure ends the process.

#include <cstddef>
#include <limits>
#include <new>

#include "platform/print.hpp"

int main() {
  void* const memory = ::operator new(std::numeric_limits<std::size_t>::max() / 2);
  static_cast<void>(platform::PrintLine({memory != nullptr ? 1 : 0}));
  ::operator delete(memory);
  return 0;
}
