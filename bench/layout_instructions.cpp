// The instructions of laying out item-report's two lines, counted by callgrind, which repeats
// exactly where timings wander: `layout-instructions laid-out|to-chars ROUNDS` lays the lines
// out ROUNDS times through platform::LayOutLine, or makes the bare std::to_chars calls for
// the same four numbers. Two counts with different ROUNDS give the cost of one round.

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/format.hpp"
#include "platform/value.hpp"

namespace {

struct Report {
  std::string_view id;
  double price;
  std::int64_t quantity;
  std::int64_t catalogId;
  double cost;
};

// Read through a volatile pointer, so that nothing is folded at compile time.
const Report kReport{"Синий", 3.0, 5, 207, 15.0};
const Report* volatile hidden = &kReport;

std::array<char, 4096> fieldLine;
std::array<char, 4096> costLine;

[[gnu::noinline]] std::size_t LaidOut(const Report& r) {
  const std::array<platform::Value, 4> fields{r.id, r.price, r.quantity, r.catalogId};
  const std::array<platform::Value, 1> cost{r.cost};
  return platform::LayOutLine(fields, fieldLine) + platform::LayOutLine(cost, costLine);
}

[[gnu::noinline]] std::size_t ByToChars(const Report& r) {
  char* const last = fieldLine.data() + fieldLine.size();
  char* end = std::to_chars(fieldLine.data(), last, r.price).ptr;
  end = std::to_chars(end, last, r.quantity).ptr;
  end = std::to_chars(end, last, r.catalogId).ptr;
  const char* const costEnd =
      std::to_chars(costLine.data(), costLine.data() + costLine.size(), r.cost).ptr;
  return static_cast<std::size_t>((end - fieldLine.data()) + (costEnd - costLine.data()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    return 64;
  }
  const bool laidOut = std::string_view(argv[1]) == "laid-out";
  const long rounds = std::strtol(argv[2], nullptr, 10);
  std::size_t total = 0;
  for (long i = 0; i < rounds; ++i) {
    total += laidOut ? LaidOut(*hidden) : ByToChars(*hidden);
  }
  // Both lines are 22 bytes, the bare digits 7: anything else measured something else.
  return total == static_cast<std::size_t>(rounds) * (laidOut ? 22 : 7) ? 0 : 1;
}
