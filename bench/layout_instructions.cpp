// The instructions of laying out item-report's two lines, counted by callgrind, which repeats
// exactly where timings wander: `layout-instructions laid-out|by-hand|to-chars ROUNDS` lays the
// lines out ROUNDS times through platform::LayOutLine, or assembles them by hand with
// std::to_chars, or makes only the bare std::to_chars calls for the four numbers. Two counts
// with different ROUNDS give the cost of one round.

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

[[gnu::noinline]] std::size_t ByHand(const Report& r) {
  char* const last = fieldLine.data() + fieldLine.size() - 4;  // room for the blanks, line feed
  std::memcpy(fieldLine.data(), r.id.data(), r.id.size());
  char* end = fieldLine.data() + r.id.size();
  *end++ = ' ';
  end = std::to_chars(end, last, r.price).ptr;
  *end++ = ' ';
  end = std::to_chars(end, last, r.quantity).ptr;
  *end++ = ' ';
  end = std::to_chars(end, last, r.catalogId).ptr;
  *end++ = '\n';
  char* costEnd = std::to_chars(costLine.data(), costLine.data() + costLine.size() - 1, r.cost).ptr;
  *costEnd++ = '\n';
  return static_cast<std::size_t>((end - fieldLine.data()) + (costEnd - costLine.data()));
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
  const std::string_view way = argv[1];
  std::size_t (*const round)(const Report&) = way == "laid-out"  ? LaidOut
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
