/*
 * Converts between a count of seconds and calendar fields, formats and draws times, and lets the
 * user type a new date and time digit by digit. The conversions work in place on the one shared
 * DateTime: one side is set first, then FieldsToSeconds or SecondsToFields brings the other into
 * step. Reading the clock, formatting a date and starting an edit therefore overwrite whatever
 * DateTime held, whereas the duration and time-of-day formatters leave it alone.
 */
#include "ui/date_time.h"

#include <cstdio>

#include "gfx/font.h"
#include "gfx/frame_buffer.h"
#include "gfx/string_ids.h"
#include "gfx/string_table.h"
#include "platform/device.h"

DateTimeFields DateTime;

namespace {

constexpr std::uint32_t kSecondsPerDay = 86400;
// 366 + 3 * 365 = 1461.
constexpr std::uint32_t kDaysPerCycle = 1461;  // four years, the first a leap year
constexpr std::uint32_t kSecondsPerCycle = kDaysPerCycle * kSecondsPerDay;

// Enough for 2000..2099, where every fourth year is a leap year, 2000 included; 2100 would be
// wrongly taken for one.
bool IsLeapYear(std::int32_t year) { return year % 4 == 0; }

// The longest date text, DD/MM/YYYY-hh:mm:ss, takes 19 characters and a terminator, which fits the
// buffer.
void DrawFormattedTime(void (*format)(char*, std::size_t, std::uint32_t), std::uint32_t seconds) {
  char text[32];
  format(text, sizeof text, seconds);
  DrawString(text);
}

}  // namespace

int MonthLength(std::int32_t year, std::int32_t month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  // Up to July the odd months have 31 days, from August the even ones.
  if (month <= 7) return month % 2 == 1 ? 31 : 30;
  return month % 2 == 0 ? 31 : 30;
}

// Does not check the fields, so they must already form a valid date.
void FieldsToSeconds() {
  const std::int32_t y = DateTime.year - 2000;
  const std::int32_t m = DateTime.month;
  // Counts every month as 30 days first and corrects below. For 1 March 2001 this gives 365 + 0 +
  // 60 + 0 = 425.
  std::int32_t days = 365 * y + y / 4 + 30 * (m - 1) + DateTime.day - 1;
  // Adds the leap day of the cycle's first year, which y / 4 has not counted yet: 426 in the
  // example.
  if (y % 4 != 0) days += 1;
  // The number of 31-day months before m: 1 for March, giving 427, and 5 for September, as July
  // and August both have 31.
  days += m <= 8 ? m / 2 : (m + 1) / 2;
  // Takes back the days February lacks against 30, which brings the example to 425: 366 + 31 + 28.
  if (m > 2) days -= IsLeapYear(DateTime.year) ? 1 : 2;
  // The product is unsigned because late dates pass the signed 32-bit range: the end of 2099 is
  // about 3.16 billion seconds.
  DateTime.seconds = static_cast<std::uint32_t>(days) * kSecondsPerDay +
                     static_cast<std::uint32_t>(DateTime.hour * 3600 + DateTime.minute * 60 +
                                                DateTime.second);
}

void SecondsToFields() {
  const std::uint32_t seconds = DateTime.seconds;
  std::int32_t year = static_cast<std::int32_t>(4 * (seconds / kSecondsPerCycle));
  std::int32_t d = static_cast<std::int32_t>((seconds / kSecondsPerDay) % kDaysPerCycle);
  // Days 0..365 are the leap year that opens the cycle. Beyond it, one day is taken off so that
  // the rest divides into years of 365: day 366 gives year 1, day 0, and day 1460 gives year 3,
  // day 364.
  if (d > 365) {
    year += (d - 1) / 365;
    d = (d - 1) % 365;
  }
  year += 2000;
  std::int32_t month = 1;
  while (month < 12 && d >= MonthLength(year, month)) {
    d -= MonthLength(year, month);
    ++month;
  }
  DateTime.year = year;
  DateTime.month = month;
  DateTime.day = d + 1;
  DateTime.hour = static_cast<std::int32_t>((seconds % kSecondsPerDay) / 3600);
  DateTime.minute = static_cast<std::int32_t>((seconds % 3600) / 60);
  DateTime.second = static_cast<std::int32_t>(seconds % 60);
}

void ReadClock() {
  DateTime.seconds = GetClock();
  SecondsToFields();
}

void SetClockFromFields() {
  FieldsToSeconds();
  // The clock hook of the real instrument does nothing here, so the entered time is loaded
  // into the seconds clock itself.
  SetClock(DateTime.seconds);
  DelayMs(100);
  ClockCommit();
}

// Leaves the shared fields set to the formatted time, so values still being prepared there are
// lost.
void FormatDateTime(char* destination, std::size_t size, std::uint32_t seconds) {
  DateTime.seconds = seconds;
  SecondsToFields();
  std::snprintf(destination, size, "%02d/%02d/%04d-%02d:%02d:%02d", DateTime.day,
                DateTime.month, DateTime.year, DateTime.hour, DateTime.minute, DateTime.second);
}

// The day count widens past two characters from 100 days on.
void FormatDuration(char* destination, std::size_t size, std::uint32_t seconds) {
  const std::uint32_t time = seconds % kSecondsPerDay;
  std::snprintf(destination, size, "%2u-%02u:%02u:%02u", seconds / kSecondsPerDay, time / 3600,
                time % 3600 / 60, time % 60);
}

void FormatTimeOfDay(char* destination, std::size_t size, std::uint32_t seconds) {
  const std::uint32_t time = seconds % kSecondsPerDay;
  std::snprintf(destination, size, "%02u:%02u:%02u", time / 3600, time % 3600 / 60, time % 60);
}

void DrawDateTime(std::uint32_t seconds) { DrawFormattedTime(FormatDateTime, seconds); }

void DrawDuration(std::uint32_t seconds) { DrawFormattedTime(FormatDuration, seconds); }

void DrawTimeOfDay(std::uint32_t seconds) { DrawFormattedTime(FormatTimeOfDay, seconds); }

// Returns as soon as the nth digit is typed, without waiting for a confirming key. Other keys are
// ignored. More than nine digits could overflow the 32-bit value.
std::int32_t EnterDigits(std::uint32_t x, std::uint32_t y, int n) {
  const std::uint32_t cell = CharWidth('0');
  const std::uint32_t fieldWidth = cell * static_cast<std::uint32_t>(n);
  SetEntryIndicator(1);
  InvertRect(x, y, fieldWidth, FontHeight);
  SetInverseColours();
  SetTextPos(x, y);
  DrawFormatted("%*s", n, "");
  int count = 0;
  std::int32_t value = 0;
  std::uint32_t key = 0;
  while (count < n) {
    while (KeyAvailable() == 0) {
      BlinkRect(x + cell * static_cast<std::uint32_t>(count) + 1, y + 1, cell - 2,
                FontHeight - 2u);
    }
    key = GetKey();
    if (key == KEY_ENTER || key == KEY_ESC) break;
    if (key >= KEY_0 && key <= KEY_9) {
      value = 10 * value + static_cast<std::int32_t>(key - KEY_0);
      ++count;
      SetTextPos(x, y);
      // Padding to the number of digits typed keeps leading zeros visible: 0 then 7 shows "0",
      // then "07".
      DrawFormatted("%0*d", count, value);
    }
  }
  // Each way out of the loop passes here, so the colours and the entry indicator are put back
  // before the result is chosen.
  InvertRect(x, y, fieldWidth, FontHeight);
  SetNormalColours();
  SetEntryIndicator(0);
  if (key == KEY_ESC) return ENTER_DIGITS_ESC;
  if (key == KEY_ENTER) return ENTER_DIGITS_ENTER;
  return value;
}

namespace {

constexpr StringId kInvalidTime = STR_INVALID_TIME;

struct DateTimeEntryField {
  int offset;  // in digit cells from the start of the text
  int digits;
  std::int32_t DateTimeFields::*field;
};

// Offsets follow DD/MM/YYYY-hh:mm:ss, counting each separator as one cell: the year starts at 6
// and the hour at 11.
constexpr DateTimeEntryField kEntryFields[] = {
    {0, 2, &DateTimeFields::day},     {3, 2, &DateTimeFields::month},
    {6, 4, &DateTimeFields::year},    {11, 2, &DateTimeFields::hour},
    {14, 2, &DateTimeFields::minute}, {17, 2, &DateTimeFields::second},
};

// Year and month are tested before the day, so MonthLength is asked only about a real month.
bool FieldsAreValid(const DateTimeFields& f) {
  return f.year >= 2000 && f.year <= 2099 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
         f.day <= MonthLength(f.year, f.month) && f.hour >= 0 && f.hour <= 23 &&
         f.minute >= 0 && f.minute <= 59 && f.second >= 0 && f.second <= 59;
}

}  // namespace

// The wider return type keeps -1 apart from every 32-bit count of seconds.
std::int64_t EditDateTime(std::uint32_t x, std::uint32_t y, std::uint32_t seconds) {
  DateTime.seconds = seconds;
  SecondsToFields();
  // Typing goes into a copy, so after KEY_ESC or an invalid entry DateTime still holds the time
  // passed in.
  DateTimeFields entered = DateTime;
  const std::uint32_t cell = CharWidth('0');
  for (const DateTimeEntryField& f : kEntryFields) {
    const std::uint32_t fieldX = x + cell * static_cast<std::uint32_t>(f.offset);
    const std::int32_t value = EnterDigits(fieldX, y, f.digits);
    if (value == ENTER_DIGITS_ESC) return -1;
    // KEY_ENTER keeps the field's old value, which is redrawn because the entry has blanked it.
    if (value == ENTER_DIGITS_ENTER) {
      SetTextPos(fieldX, y);
      DrawFormatted("%0*d", f.digits, entered.*f.field);
    } else {
      entered.*f.field = value;
    }
  }
  // Checked only once the whole entry is done, since the day is typed before the month and year
  // that decide its limit.
  if (!FieldsAreValid(entered)) {
    SetTextPos(x, y);
    DrawText(kInvalidTime);
    DelayMs(2000);
    return -1;
  }
  DateTime = entered;
  FieldsToSeconds();
  return DateTime.seconds;
}

void ResetDateTime() { DateTime = DateTimeFields{}; }
