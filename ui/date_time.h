#pragma once

// The instrument's calendar: whole seconds since 2000-01-01 00:00:00 and the one shared
// set of calendar fields, for the years 2000..2099.

#include <cstddef>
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

// The date and time of seconds as DD/MM/YYYY-hh:mm:ss (through the shared fields).
void FormatDateTime(char* destination, std::size_t size, std::uint32_t seconds);
// A span of seconds as days (two characters) and the time of day: " 1-01:01:01".
void FormatDuration(char* destination, std::size_t size, std::uint32_t seconds);
// hh:mm:ss of the time of day of seconds.
void FormatTimeOfDay(char* destination, std::size_t size, std::uint32_t seconds);
// The same texts at the text position.
void DrawDateTime(std::uint32_t seconds);
void DrawDuration(std::uint32_t seconds);
void DrawTimeOfDay(std::uint32_t seconds);

// Entry results of EnterDigits.
constexpr std::int32_t ENTER_DIGITS_ESC = -1;
constexpr std::int32_t ENTER_DIGITS_ENTER = -2;  // KEY_ENTER before the field was full

// Takes n digits in a field at (x, y): the number, or ENTER_DIGITS_ESC, or
// ENTER_DIGITS_ENTER (the digits typed so far are dropped).
std::int32_t EnterDigits(std::uint32_t x, std::uint32_t y, int n);

// Field-by-field entry of DD/MM/YYYY-hh:mm:ss over the value the caller has drawn at
// (x, y). Returns the new seconds, or -1 when left with KEY_ESC or when the entered time
// is invalid (then "** INVALID TIME **" shows for 2 s).
std::int64_t EditDateTime(std::uint32_t x, std::uint32_t y, std::uint32_t seconds);

void ResetDateTime();
