#include "item.hpp"
#include "platform/print.hpp"

int main() {
  const SpecialItem special{{"Синий", 3.0, 5}, 207};

  // The report never looks back at a write: whatever standard output accepts stays written,
  // and a failed line changes neither the next line nor the exit status.
  static_cast<void>(
      platform::PrintLine({special.id, special.price, special.quantity, special.catalogId}));
  const double cost = Cost(special);
  static_cast<void>(platform::PrintLine({cost}));
}
