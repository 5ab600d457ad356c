#pragma once

// The start of the instrument once the back end's windows and timers exist: hands the
// host's local time to the clock setting, then runs the instrument. Never returns.
[[noreturn]] void HostStartInstrument();
