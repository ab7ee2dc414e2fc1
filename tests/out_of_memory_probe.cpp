// Asks for nearly the whole address space, under the program's own start-up, as item-report
// would if it ran out of memory. The allocation failure must end the process with the fatal
// error report; the line below is never printed.

#include <cstddef>
#include <limits>
#include <new>
#include <string_view>

#include "platform/print.hpp"

int main() {
  // Volatile, so that the compiler neither rejects the size nor leaves the allocation out.
  const volatile std::size_t size = std::numeric_limits<std::size_t>::max() - 0xfffff;
  void* const memory = ::operator new(size);
  static_cast<void>(platform::PrintLine({std::string_view("allocated")}));
  ::operator delete(memory);
}
