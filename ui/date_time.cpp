#include "ui/date_time.h"

#include "platform/device.h"

DateTimeFields DateTime;

namespace {

constexpr std::uint32_t kSecondsPerDay = 86400;
constexpr std::uint32_t kDaysPerCycle = 1461;  // four years, the first a leap year
constexpr std::uint32_t kSecondsPerCycle = kDaysPerCycle * kSecondsPerDay;

bool IsLeapYear(std::int32_t year) { return year % 4 == 0; }

}  // namespace

int MonthLength(std::int32_t year, std::int32_t month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  if (month <= 7) return month % 2 == 1 ? 31 : 30;
  return month % 2 == 0 ? 31 : 30;
}

void FieldsToSeconds() {
  const std::int32_t y = DateTime.year - 2000;
  const std::int32_t m = DateTime.month;
  std::int32_t days = 365 * y + y / 4 + 30 * (m - 1) + DateTime.day - 1;
  if (y % 4 != 0) days += 1;
  days += m <= 8 ? m / 2 : (m + 1) / 2;
  if (m > 2) days -= IsLeapYear(DateTime.year) ? 1 : 2;
  DateTime.seconds = static_cast<std::uint32_t>(days) * kSecondsPerDay +
                     static_cast<std::uint32_t>(DateTime.hour * 3600 + DateTime.minute * 60 +
                                                DateTime.second);
}

void SecondsToFields() {
  const std::uint32_t seconds = DateTime.seconds;
  std::int32_t year = static_cast<std::int32_t>(4 * (seconds / kSecondsPerCycle));
  std::int32_t d = static_cast<std::int32_t>((seconds / kSecondsPerDay) % kDaysPerCycle);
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

void ResetDateTime() { DateTime = DateTimeFields{}; }
