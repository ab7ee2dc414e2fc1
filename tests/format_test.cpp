#include "platform/format.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

using platform::FormatInteger;
using platform::FormatNumber;
using platform::LayOutLine;
using platform::Value;

constexpr double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

std::string NumberForm(double number) {
  std::array<char, platform::kMaxNumberLength> out{};
  return {out.data(), FormatNumber(number, out.data())};
}

std::string IntegerForm(std::int64_t integer) {
  std::array<char, platform::kMaxIntegerLength> out{};
  return {out.data(), FormatInteger(integer, out.data())};
}

struct NumberCase {
  double number;
  std::string_view form;
};

TEST(FormatNumber, PlainFromExponentMinus4To5) {
  const NumberCase cases[] = {
      {3, "3"},                                  // whole numbers have no point
      {15, "15"},                                //
      {0.1 * 3, "0.30000000000000004"},          // the product, not 0.3
      {123.25, "123.25"},                        //
      {100000, "100000"},                        // trailing zeros are written out
      {123456.7, "123456.7"},                    //
      {999999, "999999"},                        // the largest whole number written plainly
      {999999.9999999999, "999999.9999999999"},  // exponent 5 with all 16 digits
      {0.0001, "0.0001"},                        // the smallest exponent written plainly
      {0.00012345678901234567, "0.00012345678901234567"},  // 17 digits behind three zeros
      {1.5, "1.5"},                                        //
      {-2.5, "-2.5"},                                      //
      {0, "0"},                                            //
      {-0.0, "-0"},                                        // the sign bit shows
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(NumberForm(c.number), c.form);
  }
}

TEST(FormatNumber, ExponentFormOutside) {
  const NumberCase cases[] = {
      {1e6, "1e+06"},                            // the first exponent past the plain range
      {1.25e6, "1.25e+06"},                      //
      {-1e6, "-1e+06"},                          //
      {999999.99999999995, "1e+06"},             // rounds up into the next decade
      {0.00001, "1e-05"},                        //
      {0.000099999, "9.9999e-05"},               //
      {1e100, "1e+100"},                         // three exponent digits from 100 on
      {1e-100, "1e-100"},                        //
      {1e21, "1e+21"},                           //
      {FromBits(0x0000000000000001), "5e-324"},  // smallest subnormal
      {FromBits(0x000fffffffffffff), "2.225073858507201e-308"},    // largest subnormal
      {FromBits(0x0010000000000000), "2.2250738585072014e-308"},   // smallest normal
      {FromBits(0x7fefffffffffffff), "1.7976931348623157e+308"},   // largest
      {FromBits(0xffefffffffffffff), "-1.7976931348623157e+308"},  // the longest form
      {9007199254740993.0, "9.007199254740992e+15"},               // 2^53 + 1 is not a double
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(NumberForm(c.number), c.form);
  }
}

TEST(FormatNumber, NaNAndInfinities) {
  const NumberCase cases[] = {
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::quiet_NaN(), "NaN"},  // a NaN's sign is not shown
      {FromBits(0x7ff0000000000001), "NaN"},               // signalling
      {std::numeric_limits<double>::infinity(), "+Inf"},
      {-std::numeric_limits<double>::infinity(), "-Inf"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(NumberForm(c.number), c.form);
  }
}

TEST(FormatInteger, DecimalWithMinusSign) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(IntegerForm(0), "0");
  EXPECT_EQ(IntegerForm(207), "207");
  EXPECT_EQ(IntegerForm(-1), "-1");
  EXPECT_EQ(IntegerForm(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(IntegerForm(std::numeric_limits<std::int32_t>::max()), "2147483647");
  EXPECT_EQ(IntegerForm(kMin), "-9223372036854775808");  // the longest form
  EXPECT_EQ(IntegerForm(kMax), "9223372036854775807");
}

std::string Line(std::initializer_list<Value> values, std::size_t capacity = 4096) {
  std::vector<char> line(capacity);
  return {line.data(), LayOutLine(std::span(values.begin(), values.size()), line)};
}

TEST(LayOutLine, OneBlankBetweenValuesOfAnyKind) {
  using namespace std::string_view_literals;
  constexpr std::intptr_t kQuantity = 5;
  EXPECT_EQ(Line({"Синий"sv, 3.0, kQuantity, std::intptr_t{207}}), "Синий 3 5 207\n");
  EXPECT_EQ(Line({15.0}), "15\n");
  EXPECT_EQ(Line({}), "\n");
  EXPECT_EQ(Line({""sv}), "\n");
  EXPECT_EQ(Line({""sv, ""sv}), " \n");  // an empty text still has its blanks
  EXPECT_EQ(Line({""sv, 1}), " 1\n");
  EXPECT_EQ(Line({-0.0, -1, "a b"sv, 1e100, "\"q\"\t"sv}), "-0 -1 a b 1e+100 \"q\"\t\n");
  EXPECT_EQ(
      Line({std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
            std::int64_t{-9223372036854775807 - 1}}),
      "NaN -Inf -9223372036854775808\n");
  EXPECT_EQ(Line({"\xff\x00z"sv}), std::string("\xff\x00z\n", 4));  // bytes are not checked
}

TEST(LayOutLine, GivesZeroWhenTheLineDoesNotFit) {
  using namespace std::string_view_literals;
  // "ab 1.5\n" is 7 bytes: each shorter buffer must refuse it, whichever value overflows.
  for (std::size_t capacity = 0; capacity < 7; ++capacity) {
    EXPECT_EQ(Line({"ab"sv, 1.5}, capacity), "") << capacity;
  }
  EXPECT_EQ(Line({"ab"sv, 1.5}, 7), "ab 1.5\n");
  EXPECT_EQ(Line({-1, 207}, 7), "-1 207\n");
  EXPECT_EQ(Line({-1, 207}, 6), "");
}

}  // namespace
