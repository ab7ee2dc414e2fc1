#include "platform/format.hpp"

#include <algorithm>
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
  // The values that have no digits, tested for once on the common path.
  if (!std::isfinite(number)) [[unlikely]] {
    return CopySpecial(std::isnan(number) ? "NaN" : number < 0 ? "-Inf" : "+Inf", out);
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

namespace {

// Writes a number's form at `out` and returns its end, or nullptr when it does not fit before
// `last`. The form is written in place when the longest one fits, else set aside first.
template <std::size_t kLongest, typename Format>
char* PutNumber(char* out, const char* last, Format format) noexcept {
  if (static_cast<std::size_t>(last - out) >= kLongest) {
    return out + format(out);
  }
  std::array<char, kLongest> scratch;
  const std::size_t length = format(scratch.data());
  if (static_cast<std::size_t>(last - out) < length) {
    return nullptr;
  }
  return std::copy_n(scratch.data(), length, out);
}

// Writes a value's form at `out` and returns its end, or nullptr when it does not fit.
char* Put(const Value& value, char* out, const char* last) noexcept {
  switch (value.kind()) {
    case Value::Kind::kText: {
      const std::string_view text = value.text();
      if (static_cast<std::size_t>(last - out) < text.size()) {
        return nullptr;
      }
      if (!text.empty()) {  // an empty view may have no data to copy from
        std::memcpy(out, text.data(), text.size());
      }
      return out + text.size();
    }
    case Value::Kind::kNumber:
      return PutNumber<kMaxNumberLength>(
          out, last, [number = value.number()](char* to) { return FormatNumber(number, to); });
    case Value::Kind::kInteger:
      return PutNumber<kMaxIntegerLength>(
          out, last, [integer = value.integer()](char* to) { return FormatInteger(integer, to); });
  }
  return nullptr;  // every kind is handled above
}

}  // namespace

std::size_t LayOutLine(std::span<const Value> values, std::span<char> line) noexcept {
  char* out = line.data();
  char* const last = line.data() + line.size();
  // Every value is followed by a blank, and the last blank becomes the line feed: each value
  // needs room for its form and one byte more.
  for (const Value& value : values) {
    out = Put(value, out, last);
    if (out == nullptr || out == last) {
      return 0;
    }
    *out++ = ' ';
  }
  if (values.empty()) {
    if (out == last) {
      return 0;
    }
    *out++ = '\n';
  } else {
    out[-1] = '\n';
  }
  return static_cast<std::size_t>(out - line.data());
}

}  // namespace platform
