/* The least a program can do to give the report: the same 22 bytes in the same two writes,
   then exit. item-report's start-to-exit cost is measured against this. */
#include <unistd.h>

int main(void) {
  static const char kFieldLine[] = "\xD0\xA1\xD0\xB8\xD0\xBD\xD0\xB8\xD0\xB9 3 5 207\n";
  static const char kCostLine[] = "15\n";
  (void)write(STDOUT_FILENO, kFieldLine, sizeof kFieldLine - 1);
  (void)write(STDOUT_FILENO, kCostLine, sizeof kCostLine - 1);
  return 0;
}
