/*
 * Passes the two periodic timers on to the clock, the tick counter and the movie.
 */
#include "host/host_timers.h"

#include "host/movie.h"
#include "platform/device.h"

void HostSecondTimer() { ClockAdvance(); }

void HostTickTimer() {
  TickAdvance();
  MovieStep();
}
