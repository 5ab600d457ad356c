#include "params/param_array_check.h"

#include "gfx/string_ids.h"
#include "platform/device.h"
#include "ui/dialogs.h"

namespace {
constexpr StringId kSoftwareError = STR_SOFTWARE_ERROR;
constexpr StringId kPararrayOverflow = STR_PARARRAY_OVERFLOW;
}  // namespace

// An array parameter too small for its parameter set is a fault of the built-in tables:
// report it and stop, reading and dropping keys so that the host stays responsive.
void HaltWithArrayOverflow() {
  MessageBox(kSoftwareError, kPararrayOverflow);
  for (;;) {
    if (IdlePoll() != 0) GetKey();
  }
}
