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
      : kind_(Kind::kText), payload_{.text = text} {}
  constexpr Value(double number) noexcept  // NOLINT(google-explicit-constructor)
      : kind_(Kind::kNumber), payload_{.number = number} {}
  template <std::signed_integral Integer>
  constexpr Value(Integer integer) noexcept  // NOLINT(google-explicit-constructor)
      : kind_(Kind::kInteger), payload_{.integer = integer} {}

  [[nodiscard]] constexpr Kind kind() const noexcept { return kind_; }
  // Each accessor requires the matching kind.
  [[nodiscard]] constexpr std::string_view text() const noexcept { return payload_.text; }
  [[nodiscard]] constexpr double number() const noexcept { return payload_.number; }
  [[nodiscard]] constexpr std::int64_t integer() const noexcept { return payload_.integer; }

 private:
  union Payload {
    std::string_view text;
    double number;
    std::int64_t integer;  // wide enough for the machine word of every target
  };
  Kind kind_;
  Payload payload_;
};

}  // namespace platform
