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
      if (point >= 0) {
        ++zeros;
      }
    } else {
      leading = false;
      decimal.digits += form[i];
    }
  }
  const int whole = point >= 0 ? point : static_cast<int>(decimal.digits.size());
  decimal.exponent = point >= 0 && whole == 0 ? -zeros - 1 : whole - 1;
  if (i < form.size()) {
    decimal.exponent += std::atoi(form.c_str() + i + 1);
  }
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
  }
  return decimal;
}

// The shortest correctly rounded %.*e form that reads back as the same double.
std::string Oracle(double number) {
  std::array<char, 64> out{};
  for (int precision = 0;; ++precision) {
    std::snprintf(out.data(), out.size(), "%.*e", precision, number);
    if (std::strtod(out.data(), nullptr) == number) {
      return out.data();
    }
  }
}

testing::AssertionResult FormsLikeTheOracle(double number) {
  std::array<char, platform::kMaxNumberLength> out{};
  const std::string form(out.data(), platform::FormatNumber(number, out.data()));
  const std::string oracle = Oracle(number);
  const Decimal decimal = Parse(form);
  if (std::strtod(form.c_str(), nullptr) != number || std::signbit(number) != (form[0] == '-') ||
      decimal != Parse(oracle) ||
      (form.find('e') == std::string::npos) != (decimal.exponent >= -4 && decimal.exponent <= 5)) {
    return testing::AssertionFailure() << form << " vs " << oracle;
  }
  return testing::AssertionSuccess();
}

// Bounded and seeded: every run checks the same doubles.
constexpr int kSamples = 100000;

TEST(FormatNumberProperty, AnyBitPattern) {
  std::mt19937_64 random(20261227);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < kSamples; ++i) {
    const auto number = std::bit_cast<double>(bits(random));
    if (std::isfinite(number)) {
      ASSERT_TRUE(FormsLikeTheOracle(number));
    }
  }
}

// Uniform bit patterns seldom land where numbers are written plainly, so that range and its
// borders get a draw of their own: binary exponents from -20 to 23, any sign and significand.
TEST(FormatNumberProperty, AroundThePlainRange) {
  std::mt19937_64 random(1227);
  std::uniform_int_distribution<std::uint64_t> significand(0, (std::uint64_t{1} << 52) - 1);
  std::uniform_int_distribution<std::uint64_t> exponent(1023 - 20, 1023 + 23);
  std::uniform_int_distribution<std::uint64_t> sign(0, 1);
  for (int i = 0; i < kSamples; ++i) {
    const auto number =
        std::bit_cast<double>(sign(random) << 63 | exponent(random) << 52 | significand(random));
    ASSERT_TRUE(FormsLikeTheOracle(number));
  }
}

}  // namespace
