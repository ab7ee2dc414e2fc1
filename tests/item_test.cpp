#include "item.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Compares bit patterns, so that -0 differs from 0 and NaN equals NaN.
testing::AssertionResult SameDouble(double actual, double expected) {
  if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected) ||
      (std::isnan(actual) && std::isnan(expected))) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << actual << " is not " << expected;
}

struct CostCase {
  double price;
  std::intptr_t quantity;
  double cost;
};

TEST(Cost, IsPriceTimesQuantityRoundedOnce) {
  constexpr std::intptr_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::intptr_t kMin = std::numeric_limits<std::int32_t>::min();
  const CostCase cases[] = {
      {3, 5, 15},                     // the report's own item
      {3, -5, -15},                   // a negative quantity stays negative
      {-2.5, 4, -10},                 // so does a negative price
      {1, kMax, 2147483647.0},        // 2^31 - 1 converts exactly
      {1, kMin, -2147483648.0},       // -2^31 too
      {0.1, 3, 0.30000000000000004},  // no decimal correction: not the double nearest 0.3
      {1e308, 10, kInf},              // overflow: an infinity of the product's sign
      {1e308, -10, -kInf},            //
      {kInf, 2, kInf},                //
      {kInf, -2, -kInf},              //
      {3, 0, 0},                      // a zero quantity gives a zero of the price's sign
      {-3, 0, -0.0},                  //
      {kNaN, 5, kNaN},                //
      {kInf, 0, kNaN},                //
      {0x1.0000000000001p0, 3, 0x1.8000000000002p1},  // ties round to an even last bit
  };
  for (const CostCase& c : cases) {
    EXPECT_TRUE(SameDouble(Cost(Item{"", c.price, c.quantity}), c.cost))
        << c.price << " x " << c.quantity;
  }
}

TEST(Cost, OfSpecialItemIsThatOfItsItem) {
  const Item item{"Синий", 0.1, 3};
  for (const SpecialItem special :
       {SpecialItem{item, 207}, SpecialItem{item, -1}, SpecialItem{{"", 0.1, 3}, 0}}) {
    EXPECT_TRUE(SameDouble(Cost(special), Cost(item)));
  }
  const SpecialItem special{{"Синий", 3, 5}, 207};
  EXPECT_EQ(special.id, "Синий");
  EXPECT_EQ(special.price, 3);
  EXPECT_EQ(special.quantity, 5);
  EXPECT_EQ(Cost(special), 15);
}

}  // namespace
