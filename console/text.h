// Text operations of the runtime. Texts are byte strings; positions count from 1.
#pragma once

#include <string>
#include <string_view>

namespace console {

// -1 when both texts have the same length and the same bytes, else 0.
int test_strings_equal(std::string_view a, std::string_view b);
std::string concat_strings(std::string_view a, std::string_view b);
// Position of the first `needle` at or after `start` (from 1), or 0 when absent.
int find_substring(std::string_view haystack, std::string_view needle, int start = 1);
// a-z to A-Z; every other byte stays.
std::string uppercase_string(std::string_view text);
// Remove blanks only, not tabs or other white space.
std::string trim_leading_spaces(std::string_view text);
std::string trim_trailing_spaces(std::string_view text);
// The first `count` bytes; the count is clamped to 0..length.
std::string take_left_chars(std::string_view text, int count);
std::string make_char_string(int code);
std::string make_spaces(int count);

// A single-precision number as text: a blank before a non-negative number, a minus sign before a negative
// one; at most 7 significant digits, trailing zeros dropped, no zero before the point. Fixed notation when
// the decimal exponent is below 7 and at most 7 decimals are needed, else exponent form such as 1.5E+07.
std::string convert_single_to_string(float value);

// Appends `value` formatted by `format` to `output`. A run of '#' is a number field of that width: the
// value rounded to a whole number (ties to even), right-aligned, a minus sign taking one column; a value
// too wide for its field is written whole after a '%'. Other characters are copied as they stand.
void format_single_with_template(std::string_view format, float value, std::string& output);

}  // namespace console
