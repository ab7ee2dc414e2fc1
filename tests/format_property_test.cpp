// The number forms against an independent oracle: printf's correctly rounded %.*e.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/format.hpp"

namespace {

// The digits and decimal exponent of a finite double, from any of its forms: "-0.00125"
// gives {"125", -3}.
struct Decimal {
  std::string digits;
  int exponent = 0;
  bool operator==(const Decimal&) const = default;
};

Decimal Parse(const std::string& form) {
  Decimal decimal;
  int point = -1;
  bool leading = true;
  int zeros = 0;  // leading zeros behind the point
  std::size_t i = form[0] == '-' ? 1 : 0;
  for (; i < form.size() && form[i] != 'e'; ++i) {
    if (form[i] == '.') {
      point = static_cast<int>(decimal.digits.size());
    } else if (leading && form[i] == '0') {
      if (point >= 0) ++zeros;
    } else {
      leading = false;
      decimal.digits += form[i];
    }
  }
  const int whole = point >= 0 ? point : static_cast<int>(decimal.digits.size());
  decimal.exponent = point >= 0 && whole == 0 ? -zeros - 1 : whole - 1;
  if (i < form.size()) decimal.exponent += std::atoi(form.c_str() + i + 1);
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

// The shortest correctly rounded %.*e form that reads back as the same double.
std::string Oracle(double number) {
  std::array<char, 64> out{};
  for (int precision = 0;; ++precision) {
    std::snprintf(out.data(), out.size(), "%.*e", precision, number);
    if (std::strtod(out.data(), nullptr) == number) return out.data();
  }
}

TEST(FormatNumberProperty, ShortestDigitsThatReadBack) {
  std::mt19937_64 random(20261227);  // fixed seed: every run checks the same doubles
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 200000; ++i) {
    const double number = std::bit_cast<double>(bits(random));
    if (!std::isfinite(number)) continue;
    std::array<char, platform::kMaxNumberLength> out{};
    const std::string form(out.data(), platform::FormatNumber(number, out.data()));
    ASSERT_EQ(std::strtod(form.c_str(), nullptr), number) << form;
    ASSERT_EQ(std::signbit(number), form[0] == '-') << form;
    const std::string oracle = Oracle(number);
    ASSERT_EQ(Parse(form), Parse(oracle)) << form << " vs " << oracle;
    // The layout follows the decimal exponent.
    const int exponent = Parse(form).exponent;
    ASSERT_EQ(form.find('e') == std::string::npos, exponent >= -4 && exponent <= 5) << form;
  }
}

}  // namespace
