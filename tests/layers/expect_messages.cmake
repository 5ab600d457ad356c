# Runs the include check on TREE and expects it to fail with exactly these lines.
execute_process(COMMAND ${CMAKE_COMMAND} -P ${CHECK} ${TREE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes:\n${out}${err}")
endif()
set(expected
  "measure_model/trace.h:5: measure_model/ must not include gfx/frame_buffer.h"
  "measure_model/trace.h:6: measure_model/ must not include line/echo.h"
  "line/echo.h:5: line/ must not include measure_model/trace.h"
  "platform/key_queue.cpp:3: platform/ must not include gfx/soft_keys.h"
  "platform/key_queue.cpp:5: platform/ must not include host/movie.h"
  "store/result_store.cpp:3: store/ must not include measure/measuring_screen.h")
foreach(line IN LISTS expected)
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing \"${line}\" in:\n${err}")
  endif()
endforeach()
foreach(allowed "line/cable_types.h" "platform/host_boundary.h" "platform/device.h" "measure_model/distance.h" "params/param_table.h")
  string(FIND "${err}" "include ${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "an allowed include of ${allowed} was refused:\n${err}")
  endif()
endforeach()
