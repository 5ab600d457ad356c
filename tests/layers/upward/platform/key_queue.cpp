// A device service that reaches upwards.

#include "gfx/soft_keys.h"
#include "host/host.h"
#include "host/movie.h"
#include "platform/device.h"
#include <cstdint>
