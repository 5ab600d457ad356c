#include "store/result_store.h"

#include "measure/measuring_screen.h"
#include "measure_model/trace.h"
