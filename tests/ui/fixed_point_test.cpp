/*
 * Checks the number fields, which hold a value as an integer with d implied decimals: 667 with 3
 * decimals is 0.667. The limits set the field width, and the width sets both the padding of the
 * formatted text and the number of digits that can be typed. Entry cases feed keys to the editor
 * on the headless host and compare the returned integer, which is clamped to the limits only when
 * the entry ends. The distance entry repeats these checks for a wider range, with its own sign key
 * and its own marker for no value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device.h"
#include "tests/params/key_steps.h"
#include "ui/fixed_point.h"

namespace {

// The limits belong to the range, and width is in characters.
struct WidthCase {
  std::int32_t lo, hi;
  int width;
};

// The width is the digit count of the limit with the larger magnitude plus two places, for sign
// and decimal point, and stops at 7. So 2999 gives 4 + 2 = 6. INT32_MIN is included because its
// magnitude does not fit in 32 signed bits.
TEST(FixedPoint, WidthFollowsTheLargerLimit) {
  const WidthCase cases[] = {{300, 999, 5}, {900, 2999, 6}, {1, 9999, 6}, {100, 9900, 6},
                             {8, 200, 5},   {12, 300, 5},   {-5, 5, 3},   {-20000, 0, 7},
                             {0, 10, 4},    {-32768, 0, 7},
                             {INT32_MIN, 0, 7}, {0, INT32_MAX, 7}};
  for (const WidthCase& c : cases) {
    EXPECT_EQ(FixedWidth(c.lo, c.hi), c.width) << c.lo << ".." << c.hi;
  }
}

struct FormatCase {
  std::int32_t v, d, lo, hi;
  const char* text;
};

// The limits only set the width here: 2000 with one decimal in 900..2999 is "200.0" padded to six
// characters. At least one digit stands before the point, as in "0.40", and -32768 means no value
// and gives an empty text.
TEST(FixedPoint, NumbersAreRightAlignedWithTheirDecimals) {
  const FormatCase cases[] = {
      {667, 3, 300, 999, "0.667"},     {2000, 1, 900, 2999, " 200.0"},
      {1000, 0, 100, 9900, "  1000"},  {40, 2, 1, 9999, "  0.40"},
      {-5, 1, -50, 50, "-0.5"},        {-32768, 2, 1, 9999, ""},
      {1499, 1, 450, 1499, " 149.9"},  {7, 0, 0, 9, "  7"},
  };
  char text[32];
  for (const FormatCase& c : cases) {
    FormatFixed(text, sizeof text, c.v, c.d, c.lo, c.hi);
    EXPECT_STREQ(text, c.text) << c.v;
  }
}

// v is the value given to the editor, d its number of decimals, and result the integer expected
// back.
struct EntryCase {
  const char* what;
  std::int32_t v, d, lo, hi;
  std::vector<std::uint32_t> keys;
  std::int32_t result;
};

// Typed digits form a new number and do not extend the given one. For 900..2999 the width 6 allows
// four digits: 3500 is accepted, the fifth digit is dropped, and ENTER clamps to 2999. Touching a
// digit matters: ENTER alone returns -32768, while a digit erased again counts as a typed zero and
// is clamped to the minimum, 1 in that row. In -500..0 the entry starts negative and MARKER does
// not turn it positive, otherwise 25 would be clamped to 0.
const EntryCase kEntryCases[] = {
    {"digits make the number", 667, 3, 300, 999, {KEY_5, KEY_5, KEY_5, KEY_ENTER}, 555},
    {"at most n - 2 digits", 667, 3, 300, 999, {KEY_5, KEY_5, KEY_5, KEY_5, KEY_ENTER}, 555},
    {"V takes four digits, then its limit", 2000, 1, 900, 2999,
     {KEY_3, KEY_5, KEY_0, KEY_0, KEY_0, KEY_ENTER}, 2999},
    {"below the minimum becomes the minimum", 2000, 1, 900, 2999, {KEY_5, KEY_0, KEY_ENTER}, 900},
    {"a leading zero is no digit", 667, 3, 300, 999, {KEY_0, KEY_4, KEY_4, KEY_4, KEY_ENTER}, 444},
    {"zero alone is typed, then clamped", 667, 3, 300, 999, {KEY_0, KEY_ENTER}, 300},
    {"enter at once is no value", 667, 3, 300, 999, {KEY_ENTER}, -32768},
    {"escape returns the given value", 667, 3, 300, 999, {KEY_4, KEY_ESC}, 667},
    {"escape clamps a given value outside the limits", 100, 3, 300, 999, {KEY_ESC}, 300},
    {"escape keeps no value", -32768, 2, 1, 9999, {KEY_ESC}, -32768},
    {"backspace drops the last digit", 667, 3, 300, 999,
     {KEY_4, KEY_5, KEY_LEFT, KEY_6, KEY_7, KEY_ENTER}, 467},
    {"backspace below zero digits stays at zero", 667, 3, 300, 999,
     {KEY_LEFT, KEY_LEFT, KEY_4, KEY_0, KEY_0, KEY_ENTER}, 400},
    {"backspace after a digit still counts as typed", 40, 2, 1, 9999,
     {KEY_5, KEY_LEFT, KEY_ENTER}, 1},
    {"minus is ignored when the range has no sign", 667, 3, 300, 999,
     {KEY_MARKER, KEY_5, KEY_0, KEY_0, KEY_ENTER}, 500},
    {"minus changes the sign of a signed range", 0, 1, -50, 50,
     {KEY_MARKER, KEY_2, KEY_5, KEY_ENTER}, -25},
    {"minus twice changes it back", 0, 1, -50, 50,
     {KEY_MARKER, KEY_MARKER, KEY_2, KEY_ENTER}, 2},
    {"a range at or below zero starts negative", 0, 0, -500, 0,
     {KEY_MARKER, KEY_2, KEY_5, KEY_ENTER}, -25},
    {"other keys are ignored", 667, 3, 300, 999,
     {KEY_UP, KEY_F1, KEY_RIGHT, KEY_7, KEY_7, KEY_7, KEY_ENTER}, 777},
};

TEST(FixedPoint, EntryReturnsTheTypedValueWithinItsLimits) {
  for (const EntryCase& c : kEntryCases) {
    HeadlessReset();
    KeyFeed keys;
    keys.Keys(c.keys);
    std::int32_t result = 12345;
    ASSERT_EQ(HeadlessRunWith([&] { result = EditFixed(c.v, c.d, c.lo, c.hi, 170, 57); }, keys), 1)
        << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    // The indicator must be off again whichever key ended the entry.
    EXPECT_EQ(EntryIndicatorState(), 0) << c.what;
  }
}

TEST(FixedPoint, EntryStartsBlankAndShowsTheTypedDigits) {
  HeadlessReset();
  std::vector<ScreenText> blank, typed;
  KeyFeed keys;
  // The cursor blinks over the last digit; the typed number is looked at while it is off
  // (650 to 1300 ms after the key).
  keys.Look(blank).Keys({KEY_2, KEY_5, KEY_PAUSE}).Look(typed).Keys({KEY_ENTER});
  // 25 lies far below the minimum of 900, yet it has to appear as 2.5, because clamping waits for
  // ENTER.
  HeadlessRunWith([&] { EditFixed(2000, 1, 900, 2999, 170, 57); }, keys);
  EXPECT_FALSE(Shows(blank, " 200.0"));
  // The given number must not appear without its padding either.
  EXPECT_FALSE(Shows(blank, "200.0"));
  bool shows = false;
  // A substring is searched because the number is padded with blanks to the field width.
  for (const ScreenText& t : typed) shows = shows || t.text.find("2.5") != std::string::npos;
  EXPECT_TRUE(shows);
}

// The distance entry: the same entry on 32-bit values with up to four decimals.
TEST(DistanceEntry, FieldWidthContinuesByDecadePastTheSixteenBitEntry) {
  // Again the digit count plus two, but up to 10: 99999 gives 7 and 100000 gives 8. Eight digits
  // already reach the limit, so INT32_MAX with its ten digits gets no wider field.
  const WidthCase cases[] = {{0, 999, 5},         {0, 99999, 7},       {0, 100000, 8},
                             {-999999, 0, 8},     {0, 1000000, 9},     {0, 9999999, 9},
                             {0, 10000000, 10},   {INT32_MIN + 1, 0, 10}, {0, INT32_MAX, 10}};
  for (const WidthCase& c : cases) {
    EXPECT_EQ(DistanceWidth(c.lo, c.hi), c.width) << c.lo << ".." << c.hi;
  }
  char text[32];
  // The range gives width 7 and "1.2345" has six characters, so one blank goes in front.
  FormatDistance(text, sizeof text, 12345, 4, 0, 99999);
  EXPECT_STREQ(text, " 1.2345");
  FormatDistance(text, sizeof text, DISTANCE_NO_VALUE, 1, 0, 99999);
  EXPECT_STREQ(text, "");
}

TEST(DistanceEntry, EntryReturnsTheTypedValueWithinItsLimits) {
  // 0..99999 has width 7 and takes 7 - 2 = 5 digits, so the 6 is dropped. The widest field takes
  // eight, so the ninth 9 is dropped although the upper limit would allow it. F1 changes the sign
  // here and MARKER is ignored, the reverse of the other entry. Escape gives back the value passed
  // in, even after a digit.
  const EntryCase cases[] = {
      {"five digits for 0..99999", DISTANCE_NO_VALUE, 1, 0, 99999,
       {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_ENTER}, 12345},
      {"enter at once is no value", DISTANCE_NO_VALUE, 1, 0, 99999, {KEY_ENTER}, DISTANCE_NO_VALUE},
      {"escape returns no value", DISTANCE_NO_VALUE, 2, 0, 99999, {KEY_5, KEY_ESC},
       DISTANCE_NO_VALUE},
      {"wide limits take eight digits", DISTANCE_NO_VALUE, 4, 0, 2000000000,
       {KEY_9, KEY_9, KEY_9, KEY_9, KEY_9, KEY_9, KEY_9, KEY_9, KEY_9, KEY_ENTER}, 99999999},
      {"F1 changes the sign of a signed range", 0, 0, -100000, 100000,
       {KEY_F1, KEY_4, KEY_2, KEY_ENTER}, -42},
      {"MARKER is no sign key here", 0, 0, -100000, 100000, {KEY_MARKER, KEY_4, KEY_ENTER}, 4},
      {"F1 does nothing without a sign", DISTANCE_NO_VALUE, 0, 0, 99999, {KEY_F1, KEY_7, KEY_ENTER},
       7},
      {"below the minimum becomes the minimum", DISTANCE_NO_VALUE, 0, 100, 99999,
       {KEY_5, KEY_ENTER}, 100},
  };
  for (const EntryCase& c : cases) {
    HeadlessReset();
    KeyFeed keys;
    keys.Keys(c.keys);
    std::int32_t result = 12345;
    ASSERT_EQ(HeadlessRunWith([&] { result = DistanceEntry(c.v, c.d, c.lo, c.hi, 200, 190); }, keys),
              1)
        << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(EntryIndicatorState(), 0) << c.what;
  }
}

// Looks at the label once while the entry is open and once after ENTER. It has to be gone
// afterwards, so the key does not seem to offer a sign change when no entry is running.
TEST(DistanceEntry, SignKeyIsLabelledOnlyForASignedRange) {
  const struct {
    std::int32_t lo;
    const char* label;
  } cases[] = {{-100, "+/-"}, {0, ""}};
  for (const auto& c : cases) {
    HeadlessReset();
    std::vector<ScreenText> during, after;
    KeyFeed keys;
    keys.Look(during).Keys({KEY_ENTER}).Look(after);
    HeadlessRunWith([&] { DistanceEntry(DISTANCE_NO_VALUE, 1, c.lo, 100, 200, 190); }, keys);
    EXPECT_EQ(SoftKeyLabel(during, 1), c.label);
    EXPECT_EQ(SoftKeyLabel(after, 1), "");
  }
}

}  // namespace
