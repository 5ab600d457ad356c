#pragma once

#include <vector>
#include "line/cable_types.h"
#include "measure_model/trace.h"
