// The instructions of laying out item-report's two lines, counted by callgrind, which repeats
// exactly where timings wander: `layout-instructions laid-out|by-hand|to-chars ROUNDS` lays the
// lines out ROUNDS times through platform::LayOutLine, or assembles them by hand with
// std::to_chars, or makes only the bare std::to_chars calls for the four numbers. Two counts
// with different ROUNDS give the cost of one round.

#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "report_lines.hpp"

namespace {

// Read through a volatile pointer, so that nothing is folded at compile time.
const bench::Report kReport;
const bench::Report* volatile hidden = &kReport;

bench::Lines lines;

// Out of line, so that each round is one call, as a caller of the layout would make it.
[[gnu::noinline]] std::size_t LaidOut(const bench::Report& r) {
  bench::LaidOut(r, lines);
  return lines.fieldLength + lines.costLength;
}

[[gnu::noinline]] std::size_t ByHand(const bench::Report& r) {
  bench::ByHand(r, lines);
  return lines.fieldLength + lines.costLength;
}

[[gnu::noinline]] std::size_t ByToChars(const bench::Report& r) {
  bench::ByToChars(r, lines);
  return lines.fieldLength + lines.costLength;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    return 64;
  }
  const std::string_view way = argv[1];
  std::size_t (*const round)(const bench::Report&) = way == "laid-out"  ? LaidOut
                                                     : way == "by-hand" ? ByHand
                                                                        : ByToChars;
  const long rounds = std::strtol(argv[2], nullptr, 10);
  std::size_t total = 0;
  for (long i = 0; i < rounds; ++i) {
    total += round(*hidden);
  }
  // Both lines are 22 bytes, the bare digits 7: anything else measured something else.
  const std::size_t bytes = round == ByToChars ? 7 : 22;
  return total == static_cast<std::size_t>(rounds) * bytes ? 0 : 1;
}
