/*
 * Copies the host's local time into DateTime, sets the clock from those fields, and only then runs
 * the instrument, which keeps control.
 */
#include "host/host_main.h"

#include "platform/host_boundary.h"
#include "life_cycle/instrument.h"
#include "ui/date_time.h"

void HostStartInstrument() {
  const HostDateTime now = HostLocalTime();
  DateTime.year = now.year;
  DateTime.month = now.month;
  DateTime.day = now.day;
  DateTime.hour = now.hour;
  DateTime.minute = now.minute;
  DateTime.second = now.second;
  SetClockFromFields();
  RunInstrument();
}
