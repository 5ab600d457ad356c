#pragma once

// The firmware's start-up sequence (FirmwareMain, life_cycle/instrument.h) keeps one piece of
// state across firmware starts: whether the host user's language was taken in this host
// run. Brings it back to host start.
void ResetFirmwareMain();
