#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

namespace platform {

// One value handed to the line printing, together with the kind that picks its printed form.
// It is a copy: printing can never reach back into the record it came from. Text is not
// copied byte by byte; the value refers to the caller's unchanging bytes.
class Value {
 public:
  enum class Kind : unsigned char { kText, kNumber, kInteger };

  // Implicit, so that a line reads as a plain list: PrintLine({id, price, quantity}).
  constexpr Value(std::string_view text) noexcept  // NOLINT(google-explicit-constructor)
      : kind_(Kind::kText), text_(text) {}
  constexpr Value(double number) noexcept  // NOLINT(google-explicit-constructor)
      : kind_(Kind::kNumber), number_(number) {}
  template <std::signed_integral Integer>
  constexpr Value(Integer integer) noexcept  // NOLINT(google-explicit-constructor)
      : kind_(Kind::kInteger), integer_(integer) {}

  [[nodiscard]] constexpr Kind kind() const noexcept { return kind_; }
  // Each accessor requires the matching kind.
  [[nodiscard]] constexpr std::string_view text() const noexcept { return text_; }
  [[nodiscard]] constexpr double number() const noexcept { return number_; }
  [[nodiscard]] constexpr std::int64_t integer() const noexcept { return integer_; }

 private:
  Kind kind_;
  union {
    std::string_view text_;
    double number_;
    std::int64_t integer_;  // wide enough for the machine word of every target
  };
};

}  // namespace platform
