#include "params/param_array_check.h"

#include "platform/device.h"
#include "ui/dialogs.h"

namespace {
constexpr StringId kSoftwareError = 344;     // "!!! Software error !!!"
constexpr StringId kPararrayOverflow = 346;  // "Pararray overflow"
}  // namespace

// An array parameter too small for its parameter set is a fault of the built-in tables:
// report it and stop, reading and dropping keys so that the host stays responsive.
void HaltWithArrayOverflow() {
  MessageBox(kSoftwareError, kPararrayOverflow);
  for (;;) {
    if (IdlePoll() != 0) GetKey();
  }
}
