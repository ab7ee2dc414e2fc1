#include "platform/format.hpp"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

std::size_t CopySpecial(std::string_view form, char* out) noexcept {
  std::memcpy(out, form.data(), form.size());
  return form.size();
}

}  // namespace

std::size_t FormatNumber(double number, char* out) noexcept {
  // The values that have no digits.
  if (std::isnan(number)) {
    return CopySpecial("NaN", out);
  }
  if (std::isinf(number)) {
    return CopySpecial(number < 0 ? "-Inf" : "+Inf", out);
  }

  // The general form of std::to_chars is exactly the printed form of every other double: the
  // shortest digits that read back as the same double, laid out as %g lays them out (plain for
  // decimal exponents from -4 to 5 and for zero, else exponent form with a sign and at least two
  // exponent digits), negative zero keeping its sign. One call, no second pass over the digits.
  const auto [end, error] =
      std::to_chars(out, out + kMaxNumberLength, number, std::chars_format::general);
  assert(error == std::errc{});  // the caller gives room for the longest form
  static_cast<void>(error);
  return static_cast<std::size_t>(end - out);
}

std::size_t FormatInteger(std::int64_t integer, char* out) noexcept {
  const auto [end, error] = std::to_chars(out, out + kMaxIntegerLength, integer);
  assert(error == std::errc{});  // the caller gives room for the longest form
  static_cast<void>(error);
  return static_cast<std::size_t>(end - out);
}

std::size_t LayOutLine(std::span<const Value> values, std::span<char> line) noexcept {
  char* out = line.data();
  char* const last = line.data() + line.size();
  // Numbers are formatted in place when the worst case fits, else through a scratch buffer.
  const auto put = [&out, last](auto format, auto value, std::size_t longest) noexcept {
    if (static_cast<std::size_t>(last - out) >= longest) {
      out += format(value, out);
      return true;
    }
    std::array<char, kMaxNumberLength> scratch;
    const std::size_t length = format(value, scratch.data());
    if (static_cast<std::size_t>(last - out) < length) {
      return false;
    }
    std::memcpy(out, scratch.data(), length);
    out += length;
    return true;
  };

  bool first = true;
  for (const Value& value : values) {
    if (!first) {
      if (out == last) {
        return 0;
      }
      *out++ = ' ';
    }
    first = false;
    bool fits = true;
    switch (value.kind()) {
      case Value::Kind::kText: {
        const std::string_view text = value.text();
        fits = static_cast<std::size_t>(last - out) >= text.size();
        if (fits && !text.empty()) {
          std::memcpy(out, text.data(), text.size());
          out += text.size();
        }
        break;
      }
      case Value::Kind::kNumber:
        fits = put(FormatNumber, value.number(), kMaxNumberLength);
        break;
      case Value::Kind::kInteger:
        fits = put(FormatInteger, value.integer(), kMaxIntegerLength);
        break;
    }
    if (!fits) {
      return 0;
    }
  }
  if (out == last) {
    return 0;
  }
  *out++ = '\n';
  return static_cast<std::size_t>(out - line.data());
}

}  // namespace platform
