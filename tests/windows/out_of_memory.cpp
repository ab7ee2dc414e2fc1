// A program that asks for more memory than a 32-bit process can ever have, with the platform's
// start-up linked in as in item-report: the failure must end in the fatal error report.

#include <cstddef>
#include <new>

int main() {
  // Volatile, so that the compiler neither rejects the size nor leaves the allocation out.
  const volatile std::size_t size = 0xfff00000;
  void* volatile memory = ::operator new(size);
  ::operator delete(memory);  // not reached
}
