#include "platform/device.h"

// An array parameter too small for its parameter set is a fault of the built-in tables:
// report it and stop, reading and dropping keys so that the host stays responsive.
void HaltWithArrayOverflow() {
  for (;;) {
    if (IdlePoll() != 0) GetKey();
  }
}
