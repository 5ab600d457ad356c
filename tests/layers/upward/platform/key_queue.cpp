// A device service that reaches upwards.

#include "gfx/soft_keys.h"
#include "platform/host_boundary.h"
#include "host/movie.h"
#include "platform/device.h"
#include <cstdint>
