#pragma once

// The instrument's calendar: whole seconds since 2000-01-01 00:00:00 and the one shared
// set of calendar fields, for the years 2000..2099.

#include <cstdint>

struct DateTimeFields {
  std::int32_t year = 2000;  // 2000..2099
  std::int32_t month = 1;    // 1..12
  std::int32_t day = 1;      // 1..31
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::uint32_t seconds = 0;  // the count the fields correspond to
};

extern DateTimeFields DateTime;

int MonthLength(std::int32_t year, std::int32_t month);
void FieldsToSeconds();
void SecondsToFields();
void ReadClock();
void SetClockFromFields();

void ResetDateTime();
