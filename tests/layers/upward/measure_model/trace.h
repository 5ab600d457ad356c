#pragma once

#include "measure_model/distance.h"
#include "params/param_table.h"
#include "gfx/frame_buffer.h"
#include "line/echo.h"
