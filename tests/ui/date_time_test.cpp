/*
 * Checks the date and time module through the global DateTime, which FieldsToSeconds and
 * SecondsToFields read and write in place, so each test loads it before converting. Seconds count
 * from the start of 2000. The pure conversions run directly, while drawing is checked by listing
 * the texts on the headless screen. Editing and clock setting run inside HeadlessRunWith, where a
 * KeyFeed supplies the keys. A HeadlessReset comes before each headless run, so no text or key of
 * an earlier case is seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "platform/device.h"
#include "tests/params/key_steps.h"
#include "ui/date_time.h"

namespace {

// One moment in both forms; seconds is unsigned because late dates pass the signed 32-bit range.
struct CalendarCase {
  std::int32_t year, month, day, hour, minute, second;
  std::uint32_t seconds;
};

// The rows sit on both sides of leap days and year ends. For 29/02/2004, the years 2000 to 2003
// give 366 + 3 * 365 = 1461 days, and January plus 28 days of February give 59 more, so 1520 days.
// The last row is 36525 * 86400 - 1, the final second of 2099.
const CalendarCase kCalendar[] = {
    {2000, 1, 1, 0, 0, 0, 0},
    {2000, 1, 1, 23, 59, 59, 86399},
    {2000, 2, 29, 0, 0, 0, 5097600},
    {2000, 3, 1, 0, 0, 0, 5184000},
    {2000, 12, 31, 0, 0, 0, 365u * 86400},
    {2001, 1, 1, 0, 0, 0, 31622400},
    {2001, 3, 1, 0, 0, 0, 31622400 + 59u * 86400},
    {2004, 2, 29, 12, 0, 0, 1520u * 86400 + 43200},
    {2004, 3, 1, 0, 0, 0, 131414400},
    {2010, 8, 31, 8, 30, 15, 3895u * 86400 + 30615},
    {2099, 12, 31, 23, 59, 59, 3155759999u},
};

TEST(DateTime, FieldsAndSecondsConvertBothWays) {
  for (const CalendarCase& c : kCalendar) {
    DateTime = DateTimeFields{c.year, c.month, c.day, c.hour, c.minute, c.second, 0};
    FieldsToSeconds();
    EXPECT_EQ(DateTime.seconds, c.seconds) << c.year << "-" << c.month << "-" << c.day;
    // Clears the fields, so that values left from the first conversion cannot pass for results of
    // the second.
    DateTime = DateTimeFields{};
    DateTime.seconds = c.seconds;
    SecondsToFields();
    EXPECT_EQ(DateTime.year, c.year) << c.seconds;
    EXPECT_EQ(DateTime.month, c.month) << c.seconds;
    EXPECT_EQ(DateTime.day, c.day) << c.seconds;
    EXPECT_EQ(DateTime.hour, c.hour) << c.seconds;
    EXPECT_EQ(DateTime.minute, c.minute) << c.seconds;
    EXPECT_EQ(DateTime.second, c.second) << c.seconds;
  }
}

// 2000 to 2099 hold 100 * 365 days plus 25 leap days, 36525 in all.
TEST(DateTime, EveryDayOfTheCenturyRoundTrips) {
  for (std::uint32_t day = 0; day < 36525; ++day) {
    DateTime.seconds = day * 86400u;
    SecondsToFields();
    // The return trip alone could hide a wrong split: a 30 February might convert back to the same
    // seconds as 1 March. The month length catches that.
    ASSERT_LE(DateTime.day, MonthLength(DateTime.year, DateTime.month)) << day;
    FieldsToSeconds();
    ASSERT_EQ(DateTime.seconds, day * 86400u) << day;
  }
}

// Returns the last text that draw left on the screen, or an empty string when it drew none. The
// position is set first because the drawing functions tested here are given only a value.
std::string Drawn(const std::function<void()>& draw) {
  HeadlessReset();
  SetTextPos(10, 100);
  draw();
  const std::vector<ScreenText> texts = TextsOnScreen();
  return texts.empty() ? "" : texts.back().text;
}

// 3723 is 1 h 2 min 3 s and 90061 is one day, 1 h 1 min 1 s. 86399999 is 999 * 86400 + 86399, the
// longest duration with a three-digit day count. Days below ten are padded with a blank, and a
// date one second past the calendar table rolls over to 2100.
TEST(DateTime, FormatsOfDatesTimesAndDurations) {
  EXPECT_EQ(Drawn([] { DrawDateTime(131414400 + 3723); }), "01/03/2004-01:02:03");
  EXPECT_EQ(Drawn([] { DrawDateTime(3155759999u + 1); }), "01/01/2100-00:00:00");
  EXPECT_EQ(Drawn([] { DrawDuration(90061); }), " 1-01:01:01");
  EXPECT_EQ(Drawn([] { DrawDuration(86399999); }), "999-23:59:59");
  EXPECT_EQ(Drawn([] { DrawTimeOfDay(86399); }), "23:59:59");
}

// The result is 64 bits wide so that -1, meaning no new time, stays distinct from every 32-bit
// count of seconds.
struct EditCase {
  const char* what;
  std::uint32_t given;
  std::vector<std::uint32_t> keys;
  std::int64_t result;
};

const std::uint32_t kGiven = 131414400 + 3723;  // 01/03/2004-01:02:03

// Fields come in the order day, month, year, hour, minute, second. A field moves on by itself once
// its two digits, or four for the year, are typed, so the row with 14 digits needs no ENTER. ENTER
// keeps the old value of a field that is not complete. In the last row 0 and 2 make day 02, and
// five ENTERs keep the rest, which adds 86400 seconds.
const EditCase kEditCases[] = {
    {"enter in every field keeps the value", kGiven,
     {KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER}, kGiven},
    {"a whole new date and time", kGiven,
     {KEY_3, KEY_1, KEY_1, KEY_2, KEY_2, KEY_0, KEY_9, KEY_9, KEY_2, KEY_3, KEY_5, KEY_9, KEY_5,
      KEY_9},
     3155759999u},
    {"29 February of a leap year", kGiven,
     {KEY_2, KEY_9, KEY_0, KEY_2, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER}, 1520u * 86400 + 3723},
    {"29 February of another year is refused", kGiven,
     {KEY_2, KEY_9, KEY_0, KEY_2, KEY_2, KEY_0, KEY_0, KEY_1, KEY_ENTER, KEY_ENTER, KEY_ENTER},
     -1},
    {"hour 24 is refused", kGiven,
     {KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_2, KEY_4, KEY_ENTER, KEY_ENTER}, -1},
    {"month 13 is refused", kGiven,
     {KEY_ENTER, KEY_1, KEY_3, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER}, -1},
    {"a year after 2099 is refused", kGiven,
     {KEY_ENTER, KEY_ENTER, KEY_2, KEY_1, KEY_0, KEY_0, KEY_ENTER, KEY_ENTER, KEY_ENTER}, -1},
    {"escape in the year field gives up", kGiven, {KEY_0, KEY_5, KEY_0, KEY_6, KEY_ESC}, -1},
    {"enter after one digit keeps the old field", kGiven,
     {KEY_1, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER}, kGiven},
    {"other keys are ignored", kGiven,
     {KEY_UP, KEY_0, KEY_F1, KEY_2, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER},
     131414400 + 86400 + 3723},
};

TEST(DateTime, EditingChecksTheEnteredDateAndTime) {
  for (const EditCase& c : kEditCases) {
    HeadlessReset();
    KeyFeed keys;
    keys.Keys(c.keys);
    // A start value that no case expects, so a result that was never assigned fails the
    // comparison.
    std::int64_t result = 12345;
    ASSERT_EQ(HeadlessRunWith([&] { result = EditDateTime(100, 46, c.given); }, keys), 1)
        << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(EntryIndicatorState(), 0) << c.what;
  }
}

// Day 32 is typed and the other five fields are kept, so the entry is refused after the last
// ENTER. The message has to stand at the position of the date and still be there when the editor
// returns. The time is only a lower bound, since handling the keys may add to it.
TEST(DateTime, InvalidTimeIsShownForTwoSeconds) {
  HeadlessReset();
  KeyFeed keys;
  keys.Keys({KEY_3, KEY_2, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER});
  std::vector<ScreenText> texts;
  std::uint64_t took = 0;
  HeadlessRunWith(
      [&] {
        SetTextPos(100, 46);
        DrawDateTime(kGiven);
        const std::uint64_t start = HeadlessNow();
        EditDateTime(100, 46, kGiven);
        took = HeadlessNow() - start;
        texts = TextsOnScreen();
      },
      keys);
  EXPECT_TRUE(ShowsAt(texts, "** INVALID TIME **", 100, 46));
  EXPECT_GE(took, 2000u);
}

// Day 05, month 06 and one digit of the year are typed before ESC. DateTime must still hold 01/03,
// so typed fields may not reach it before the entry is complete.
TEST(DateTime, EscapeInTheYearLeavesDayAndMonthAsTheyWere) {
  HeadlessReset();
  KeyFeed keys;
  keys.Keys({KEY_0, KEY_5, KEY_0, KEY_6, KEY_2, KEY_ESC});
  HeadlessRunWith([&] { EditDateTime(100, 46, kGiven); }, keys);
  EXPECT_EQ(DateTime.day, 1);
  EXPECT_EQ(DateTime.month, 3);
  EXPECT_EQ(DateTime.seconds, kGiven);
}

TEST(DateTime, SettingTheClockFromTheFieldsLoadsTheSecondsClock) {
  HeadlessReset();
  KeyFeed keys;
  HeadlessRunWith(
      [&] {
        DateTime = DateTimeFields{2021, 5, 11, 11, 29, 17, 0};
        SetClockFromFields();
      },
      keys);
  // DateTime is shared with the code that ran above, so it is filled again before the expected
  // seconds are derived from it.
  DateTime = DateTimeFields{2021, 5, 11, 11, 29, 17, 0};
  FieldsToSeconds();
  // The clock may tick once between being set and being read, so one second more is accepted.
  EXPECT_GE(GetClock(), DateTime.seconds);
  EXPECT_LE(GetClock(), DateTime.seconds + 1);
}

}  // namespace
