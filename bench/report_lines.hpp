#pragma once

// item-report's two lines made three ways, for the benchmarks to compare: through
// platform::LayOutLine, by hand with std::to_chars, and the bare std::to_chars calls for the
// four numbers alone.

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/format.hpp"
#include "platform/value.hpp"

namespace bench {

inline constexpr std::string_view kFieldLine = "Синий 3 5 207\n";
inline constexpr std::string_view kCostLine = "15\n";
inline constexpr std::string_view kBareDigits = "35207";  // the bare numbers of the field line
inline constexpr std::string_view kBareCost = "15";

struct Report {
  std::string_view id = "Синий";
  double price = 3.0;
  std::int64_t quantity = 5;
  std::int64_t catalogId = 207;
  double cost = 15.0;
};

struct Lines {
  std::array<char, 4096> field;
  std::array<char, 4096> cost;
  std::size_t fieldLength = 0;
  std::size_t costLength = 0;

  [[nodiscard]] std::string_view fieldLine() const { return {field.data(), fieldLength}; }
  [[nodiscard]] std::string_view costLine() const { return {cost.data(), costLength}; }
};

inline void LaidOut(const Report& r, Lines& lines) {
  const std::array<platform::Value, 4> fields{r.id, r.price, r.quantity, r.catalogId};
  lines.fieldLength = platform::LayOutLine(fields, lines.field);
  const std::array<platform::Value, 1> cost{r.cost};
  lines.costLength = platform::LayOutLine(cost, lines.cost);
}

// What the layout would cost without a list of values to walk.
inline void ByHand(const Report& r, Lines& lines) {
  char* const first = lines.field.data();
  char* const last = first + lines.field.size() - 4;  // room for the blanks and the line feed
  std::memcpy(first, r.id.data(), r.id.size());
  char* end = first + r.id.size();
  *end++ = ' ';
  end = std::to_chars(end, last, r.price).ptr;
  *end++ = ' ';
  end = std::to_chars(end, last, r.quantity).ptr;
  *end++ = ' ';
  end = std::to_chars(end, last, r.catalogId).ptr;
  *end++ = '\n';
  lines.fieldLength = static_cast<std::size_t>(end - first);
  char* costEnd =
      std::to_chars(lines.cost.data(), lines.cost.data() + lines.cost.size() - 1, r.cost).ptr;
  *costEnd++ = '\n';
  lines.costLength = static_cast<std::size_t>(costEnd - lines.cost.data());
}

// Only the conversions of the four numbers, with no text, blanks or line feeds.
inline void ByToChars(const Report& r, Lines& lines) {
  char* const first = lines.field.data();
  char* const last = first + lines.field.size();
  char* end = std::to_chars(first, last, r.price).ptr;
  end = std::to_chars(end, last, r.quantity).ptr;
  end = std::to_chars(end, last, r.catalogId).ptr;
  lines.fieldLength = static_cast<std::size_t>(end - first);
  const char* const costEnd =
      std::to_chars(lines.cost.data(), lines.cost.data() + lines.cost.size(), r.cost).ptr;
  lines.costLength = static_cast<std::size_t>(costEnd - lines.cost.data());
}

}  // namespace bench
