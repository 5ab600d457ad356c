#pragma once

// The front panel's two periodic timers, as every back end runs them.
constexpr int SECOND_TIMER_MS = 1000;
constexpr int TICK_TIMER_MS = 50;

void HostSecondTimer();  // advances the seconds clock
void HostTickTimer();    // advances the tick counter, then steps a playing movie
