// Cost on this target: double arithmetic must round once, in double precision. x87 code
// rounds this product to 64 bits first, which lands on a tie that the second rounding then
// breaks the wrong way.

#include <gtest/gtest.h>

#include <cstdint>

#include "item.hpp"

namespace {

TEST(CostOnThisTarget, RoundsOnceInDoublePrecision) {
  // Read at run time, so that the compiler cannot fold the product in its own arithmetic.
  const volatile double price = 0x1.8e6f36f84922cp0;
  const volatile std::intptr_t quantity = 42566;
  EXPECT_EQ(Cost(Item{"", price, quantity}), 0x1.02c9100e07509p+16);
}

}  // namespace
