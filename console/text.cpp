/*
 * Implements the runtime's text functions as plain byte operations, without locale or encoding
 * rules for letters. Out-of-range counts and starts are clamped or give an empty or zero result
 * instead of failing. The two number formatters let snprintf do the rounding or the digits, then
 * lay out the result themselves.
 */
#include "console/text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace console {

// -1 has all bits set, so a bitwise NOT turns either result into the other.
int test_strings_equal(std::string_view a, std::string_view b) { return a == b ? -1 : 0; }

std::string concat_strings(std::string_view a, std::string_view b) {
  std::string joined;
  joined.reserve(a.size() + b.size());
  joined.append(a);
  joined.append(b);
  return joined;
}

int find_substring(std::string_view haystack, std::string_view needle, int start) {
  if (start < 1) start = 1;
  // A start just past the end is allowed: an empty needle in "abc" from 4 gives 4, while from 5
  // the result is 0.
  if (static_cast<std::size_t>(start - 1) > haystack.size()) return 0;
  const std::size_t found = haystack.find(needle, static_cast<std::size_t>(start - 1));
  return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string uppercase_string(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return upper;
}

std::string trim_leading_spaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trim_trailing_spaces(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string take_left_chars(std::string_view text, int count) {
  const int kept = std::clamp(count, 0, static_cast<int>(text.size()));
  return std::string(text.substr(0, static_cast<std::size_t>(kept)));
}

// Only the low byte counts: code 321 gives "A", as 65 does. Code 0 gives a one-byte string, not an
// empty one.
std::string make_char_string(int code) { return std::string(1, static_cast<char>(code)); }

std::string make_spaces(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

std::string convert_single_to_string(float value) {
  const std::string sign = std::signbit(value) && value != 0.0f ? "-" : " ";
  const double magnitude = std::fabs(static_cast<double>(value));
  // Negative zero also ends here, without a minus sign.
  if (magnitude == 0.0) return " 0";
  if (std::isinf(magnitude)) return sign + "INF";
  if (std::isnan(magnitude)) return " NAN";

  // Seven significant digits, rounded once: d.dddddde±x.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", magnitude);
  // The layout is fixed: digit, point, six digits, "e", then the exponent from offset 9. 1234.5
  // prints as 1.234500e+03, giving digits "12345" and exponent 3.
  std::string digits{buffer[0]};
  digits.append(buffer + 2, 6);
  const int exponent = std::atoi(buffer + 9);
  digits.erase(digits.find_last_not_of('0') + 1);
  const int significant = static_cast<int>(digits.size());

  // Decimals needed in fixed notation: 1234.5 needs 5 - 1 - 3 = 1. .1234567 needs 7 and stays
  // fixed; .01234567 would need 8 and becomes 1.234567E-02.
  const int decimals = std::max(0, significant - 1 - exponent);
  if (exponent < 7 && decimals <= 7) {
    std::string fixed;
    if (exponent < 0) {
      // 0.05 has digit "5" and exponent -2, so one zero follows the point: ".05".
      fixed.assign(1, '.');
      fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
      fixed.append(digits);
    } else if (significant <= exponent + 1) {
      // Puts back zeros stripped above: 1200000 has digits "12" and exponent 6, so five are added.
      fixed = digits + std::string(static_cast<std::size_t>(exponent + 1 - significant), '0');
    } else {
      fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
              digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return sign + fixed;
  }

  std::string mantissa = digits.substr(0, 1);
  if (significant > 1) mantissa.append(1, '.').append(digits, 1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return sign + mantissa + tail;
}

void format_single_with_template(std::string_view format, float value, std::string& output) {
  for (std::size_t i = 0; i < format.size();) {
    if (format[i] != '#') {
      output += format[i++];
      continue;
    }
    // Every run of '#' gets the same value; the width is at least 1, so the loop always advances.
    const std::size_t width = format.find_first_not_of('#', i) == std::string_view::npos
                                  ? format.size() - i
                                  : format.find_first_not_of('#', i) - i;
    char number[64];
    // Adding 0.0 turns negative zero into zero, so -0.4 prints "0" and not "-0". The largest float
    // has 39 digits and fits the buffer.
    std::snprintf(number, sizeof number, "%.0f", static_cast<double>(std::nearbyint(value)) + 0.0);
    const std::string text = number;
    // In "###", 7 becomes two blanks and "7", while 1234 becomes "%1234".
    if (text.size() > width) {
      output += "%" + text;
    } else {
      output += std::string(width - text.size(), ' ') + text;
    }
    i += width;
  }
}

}  // namespace console
