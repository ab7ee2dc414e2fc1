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

char* Fill(char* out, char c, int count) noexcept {
  for (int i = 0; i < count; ++i) {
    *out++ = c;
  }
  return out;
}

}  // namespace

std::size_t FormatNumber(double number, char* out) noexcept {
  // Step 1: the values that have no digits leave early.
  if (std::isnan(number)) {
    return CopySpecial("NaN", out);
  }
  if (std::isinf(number)) {
    return CopySpecial(number < 0 ? "-Inf" : "+Inf", out);
  }

  // Step 2: the shortest digits that read back as the same double, in exponent form:
  // [-]d[.ddd]e(+|-)dd[d]. This is already the final form when the exponent is out of range.
  std::array<char, kMaxNumberLength> exponentForm;
  const auto [end, error] = std::to_chars(exponentForm.begin(), exponentForm.end(), number,
                                          std::chars_format::scientific);
  assert(error == std::errc{});  // the buffer holds the longest form
  static_cast<void>(error);
  const char* const e = std::find(exponentForm.begin(), end, 'e');
  int exponent = 0;
  std::from_chars(e + 2, end, exponent);
  if (e[1] == '-') {
    exponent = -exponent;
  }
  if (exponent < -4 || exponent > 5) {
    const auto length = static_cast<std::size_t>(end - exponentForm.begin());
    std::memcpy(out, exponentForm.data(), length);
    return length;
  }

  // Step 3: gather the significant digits, dropping the sign and the point.
  const char* mantissa = exponentForm.begin();
  char* const first = out;
  if (*mantissa == '-') {
    *out++ = *mantissa++;  // negative zero keeps its sign too
  }
  std::array<char, 17> digits;
  std::size_t count = 0;
  for (; mantissa != e; ++mantissa) {
    if (*mantissa != '.') {
      digits[count++] = *mantissa;
    }
  }

  // Step 4: lay them out plainly around the point, which falls after `whole` digits.
  const int whole = exponent + 1;
  if (whole <= 0) {
    *out++ = '0';
    *out++ = '.';
    out = Fill(out, '0', -whole);
    std::memcpy(out, digits.data(), count);
    out += count;
  } else if (count <= static_cast<std::size_t>(whole)) {
    std::memcpy(out, digits.data(), count);
    out = Fill(out + count, '0', whole - static_cast<int>(count));
  } else {
    std::memcpy(out, digits.data(), static_cast<std::size_t>(whole));
    out += whole;
    *out++ = '.';
    const std::size_t fraction = count - static_cast<std::size_t>(whole);
    std::memcpy(out, digits.data() + whole, fraction);
    out += fraction;
  }
  return static_cast<std::size_t>(out - first);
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
