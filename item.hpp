#pragma once

#include <cstdint>
#include <string_view>

// An article in stock: its identifier, the price of one unit and how many units there are.
// Any combination of values is a valid item: a zero, negative or non-finite price and a zero
// or negative quantity included.
struct Item {
  std::string_view id;     // UTF-8, counted in bytes; the text never changes once built
  double price;            // of one unit
  std::intptr_t quantity;  // as wide as the machine word: 32 bits on 32-bit x86
};

// An item that is also listed in the catalogue. Its id, price, quantity and Cost are those of
// the Item it is built on.
struct SpecialItem : Item {
  std::intptr_t catalogId;
};

// The item's total cost: the unit price times the quantity, in one double multiplication,
// rounded once to nearest. Nothing is validated or adjusted: a product out of range is an
// infinity, and a NaN or infinite price times a zero quantity is NaN.
[[nodiscard]] constexpr double Cost(const Item& item) noexcept {
  return item.price * static_cast<double>(item.quantity);
}
