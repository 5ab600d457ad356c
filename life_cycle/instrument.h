#pragma once

// The instrument's life cycle as the host runs it. RunInstrument keeps the instrument off
// until the power key, runs the firmware and takes it back when it powers off; it never
// returns (the program ends through a quit request of the host).
[[noreturn]] void RunInstrument();

// The firmware's start-up sequence; returns when the instrument powers off.
void FirmwareMain();
