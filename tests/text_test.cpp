// Text operations, number to text and the number template.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/text.h"

namespace {

using namespace console;

struct NumberCase {
  float value;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup and names a case by its expected text instead
// of its raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.text; }

class NumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, MatchesTheNumberRules) {
  EXPECT_EQ(convert_single_to_string(GetParam().value), GetParam().text) << GetParam().value;
}

// A space stands where a minus sign would, and no zero precedes the point. Seven digits are the
// limit: 1/3 gives " .3333333", and 1.0e-7 just fits with seven decimals.
INSTANTIATE_TEST_SUITE_P(
    Fixed, NumberText,
    ::testing::Values(NumberCase{0.0f, " 0"}, NumberCase{6.0f, " 6"}, NumberCase{12.0f, " 12"},
                      NumberCase{600.0f, " 600"}, NumberCase{-3.0f, "-3"}, NumberCase{59.961f, " 59.961"},
                      NumberCase{5.25f, " 5.25"}, NumberCase{0.5f, " .5"}, NumberCase{0.051f, " .051"},
                      NumberCase{-0.25f, "-.25"}, NumberCase{1234567.0f, " 1234567"},
                      NumberCase{0.1f, " .1"}, NumberCase{1.0e-7f, " .0000001"},
                      NumberCase{1.0f / 3.0f, " .3333333"}));

// Values that need more than seven digits in fixed form take an exponent: 12345678 has eight, and
// 0.01234567 needs eight decimals. The literal 9999999.5f is already 10000000, because floats of
// that size are 1 apart.
INSTANTIATE_TEST_SUITE_P(
    Exponent, NumberText,
    ::testing::Values(NumberCase{12345678.0f, " 1.234568E+07"}, NumberCase{1.0e7f, " 1E+07"},
                      NumberCase{-2.5e9f, "-2.5E+09"}, NumberCase{1.5e-8f, " 1.5E-08"},
                      NumberCase{0.01234567f, " 1.234567E-02"}, NumberCase{9999999.5f, " 1E+07"},
                      NumberCase{3.0e38f, " 3E+38"}));

TEST(NumberTemplate, MinutesFieldIsFiveCharacters) {
  struct Case {
    float value;
    const char* text;
  };
  // The field is a space and three digit places. 1000 does not fit, so it widens the field and is
  // marked with "%". Halves round to the even neighbour (2.5 to 2, 3.5 to 4), and -0.4 loses its
  // sign when it rounds to 0.
  for (const Case& c : {Case{0, "   0:"}, Case{9, "   9:"}, Case{10, "  10:"}, Case{-5, "  -5:"},
                        Case{999, " 999:"}, Case{1000, " %1000:"}, Case{2.5f, "   2:"}, Case{3.5f, "   4:"},
                        Case{-0.4f, "   0:"}}) {
    std::string out;
    format_single_with_template(" ###:", c.value, out);
    EXPECT_EQ(out, c.text) << c.value;
  }
  // The result is appended to the string, so text already there must survive.
  std::string appended = "x";
  format_single_with_template(" ###:", 1, appended);
  EXPECT_EQ(appended, "x   1:");
}

TEST(TextOperations, WorkOnExactBytes) {
  // Equality is a number: -1 for equal, 0 for different. A trailing space counts as a difference.
  EXPECT_EQ(test_strings_equal("LOOK", "LOOK"), -1);
  EXPECT_EQ(test_strings_equal("LOOK", "LOOK "), 0);
  EXPECT_EQ(test_strings_equal("", ""), -1);
  EXPECT_EQ(concat_strings("GO ", "NORTH"), "GO NORTH");

  // Positions count from 1, which leaves 0 free to mean not found.
  EXPECT_EQ(find_substring("NORTH, SOUTH, OR WEST", "SOUTH"), 8);
  EXPECT_EQ(find_substring("NORTH OR EAST", "SOUTH"), 0);
  EXPECT_EQ(find_substring("59.961", "."), 3);
  // Starting at position 2 skips the match at 1 and finds the one at 4.
  EXPECT_EQ(find_substring("abcabc", "abc", 2), 4);
  EXPECT_EQ(find_substring("abc", "", 1), 1);
  EXPECT_EQ(find_substring("abc", "c", 9), 0);

  EXPECT_EQ(uppercase_string("go North 1!"), "GO NORTH 1!");
  // Trimming removes spaces only, so a tab stops it.
  EXPECT_EQ(trim_leading_spaces("  \tA B  "), "\tA B  ");
  EXPECT_EQ(trim_trailing_spaces("  A B \t "), "  A B \t");
  EXPECT_EQ(trim_trailing_spaces("   "), "");

  EXPECT_EQ(take_left_chars("NORTH", 4), "NORT");
  // A negative count is taken as 0, and one past the end gives the whole string.
  EXPECT_EQ(take_left_chars("NORTH", -1), "");
  EXPECT_EQ(take_left_chars("NORTH", 99), "NORTH");
  EXPECT_EQ(take_left_chars("", -1), "");

  EXPECT_EQ(make_char_string(65), "A");
  EXPECT_EQ(make_spaces(38), std::string(38, ' '));
  EXPECT_EQ(make_spaces(-2), "");
}

}  // namespace
