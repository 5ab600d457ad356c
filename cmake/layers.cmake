# The layers of the instrument logic and the only direction in which they may reach each
# other. This table is the one place that states it: the build links each folder's library
# to exactly the layers named here, and the include check (this file run as a script,
# `cmake -P cmake/layers.cmake SOURCE_DIR`) fails on any include of the instrument that
# points elsewhere, naming file and line.
#
# Each layer is the top-level folder of its name, listed from the floor up, with the layers
# below it that it may include and link; its .cpp files are its library (velkaro_<layer>).
# The floor, platform/, holds the host boundary (platform/host_boundary.h): the instrument
# declares it there and every back end under host/ implements it, so no file of a layer
# includes anything under host/.
#
# line/ is not a layer: it is the simulated hardware under the instrument, the cable under
# test that the hosts connect and answer acquisitions from. It stands below every layer and
# beside them all: no file of a layer includes it (the instrument reaches the line only
# through the host boundary's acquisition request), and it includes nothing of the
# instrument. The include check refuses both.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.25)
endif()

set(VELKARO_LAYERS platform gfx ui params menus measure_model store transfer measure life_cycle)

set(VELKARO_LAYER_DIR_platform platform)
set(VELKARO_LAYER_USES_platform)

set(VELKARO_LAYER_DIR_gfx gfx)
set(VELKARO_LAYER_USES_gfx platform)

set(VELKARO_LAYER_DIR_ui ui)
set(VELKARO_LAYER_USES_ui platform gfx)

set(VELKARO_LAYER_DIR_params params)
set(VELKARO_LAYER_USES_params platform gfx ui)

set(VELKARO_LAYER_DIR_menus menus)
set(VELKARO_LAYER_USES_menus platform gfx ui params)

# The measurement's model: acquisition, traces, distances, cursor and marker arithmetic.
# No drawing: the views read it.
set(VELKARO_LAYER_DIR_measure_model measure_model)
set(VELKARO_LAYER_USES_measure_model platform params)

# The result store serialises traces, so it reads the model, never the views.
set(VELKARO_LAYER_DIR_store store)
set(VELKARO_LAYER_USES_store platform gfx ui params menus measure_model)

# The USB stick: stored results and setups to and from files, reached only through the
# host boundary.
set(VELKARO_LAYER_DIR_transfer transfer)
set(VELKARO_LAYER_USES_transfer platform gfx ui params menus measure_model store)

# The measuring screens and trace views.
set(VELKARO_LAYER_DIR_measure measure)
set(VELKARO_LAYER_USES_measure platform gfx ui params menus measure_model store)

# Start-up and life cycle: the one layer that knows every other; it registers the hooks
# through which lower layers open the screens of upper ones.
set(VELKARO_LAYER_DIR_life_cycle life_cycle)
set(VELKARO_LAYER_USES_life_cycle platform gfx ui params menus measure_model store transfer measure)

# The layer whose folder is the longest prefix of PATH (a path from the source root), or
# "host" for host/, or "" for anything else.
function(velkaro_layer_of path out)
  set(best "")
  set(best_length 0)
  foreach(layer IN LISTS VELKARO_LAYERS)
    set(dir ${VELKARO_LAYER_DIR_${layer}})
    string(LENGTH "${dir}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${dir}/" AND length GREATER best_length)
      set(best ${layer})
      set(best_length ${length})
    endif()
  endforeach()
  if(best STREQUAL "" AND path MATCHES "^host/")
    set(best host)
  endif()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# Checks every include of one instrument file; appends "file:line: message" lines to the
# list named by OUT.
function(velkaro_check_file root file out)
  file(RELATIVE_PATH relative ${root} ${file})
  velkaro_layer_of(${relative} layer)
  if(layer STREQUAL "" OR layer STREQUAL "host")
    return()
  endif()
  set(allowed ${layer} ${VELKARO_LAYER_USES_${layer}})
  set(problems ${${out}})
  file(READ ${file} content)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    if(NOT target MATCHES "/")
      continue()
    endif()
    velkaro_layer_of(${target} target_layer)
    if(target_layer STREQUAL "" AND NOT target MATCHES "^(host|line|tests|tools|bench|data)/")
      continue()  # not a header of this project
    endif()
    if(target_layer IN_LIST allowed)
      continue()
    endif()
    string(FIND "${content}" "${line}" position)
    string(SUBSTRING "${content}" 0 ${position} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines line_number)
    math(EXPR line_number "${line_number} + 1")
    set(allowed_dirs)
    foreach(used IN LISTS allowed)
      list(APPEND allowed_dirs ${VELKARO_LAYER_DIR_${used}}/)
    endforeach()
    list(JOIN allowed_dirs ", " allowed_text)
    list(APPEND problems
         "${relative}:${line_number}: ${VELKARO_LAYER_DIR_${layer}}/ must not include ${target} (it may include ${allowed_text})")
  endforeach()
  set(${out} ${problems} PARENT_SCOPE)
endfunction()

# Script mode: cmake -P cmake/layers.cmake SOURCE_DIR
if(CMAKE_SCRIPT_MODE_FILE)
  math(EXPR last_argument "${CMAKE_ARGC} - 1")
  set(root ${CMAKE_ARGV${last_argument}})
  get_filename_component(root ${root} ABSOLUTE)
  set(problems)
  set(checked 0)
  foreach(layer IN LISTS VELKARO_LAYERS)
    file(GLOB_RECURSE files ${root}/${VELKARO_LAYER_DIR_${layer}}/*.cpp ${root}/${VELKARO_LAYER_DIR_${layer}}/*.h)
    list(SORT files)
    foreach(file IN LISTS files)
      file(RELATIVE_PATH relative ${root} ${file})
      velkaro_layer_of(${relative} owner)
      if(NOT owner STREQUAL layer)
        continue()  # a layer of its own below this folder
      endif()
      velkaro_check_file(${root} ${file} problems)
      math(EXPR checked "${checked} + 1")
    endforeach()
  endforeach()
  # The simulated line includes only itself.
  file(GLOB_RECURSE line_files ${root}/line/*.cpp ${root}/line/*.h)
  list(SORT line_files)
  foreach(file IN LISTS line_files)
    file(RELATIVE_PATH relative ${root} ${file})
    set(line_number 0)
    file(STRINGS ${file} all_lines)
    foreach(text IN LISTS all_lines)
      math(EXPR line_number "${line_number} + 1")
      if(NOT text MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(target ${CMAKE_MATCH_1})
      if(target MATCHES "^line/" OR NOT target MATCHES "/")
        continue()
      endif()
      list(APPEND problems "${relative}:${line_number}: line/ must not include ${target} (it includes only line/)")
    endforeach()
    math(EXPR checked "${checked} + 1")
  endforeach()
  if(problems)
    list(LENGTH problems count)
    foreach(problem IN LISTS problems)
      message("${problem}")
    endforeach()
    message(FATAL_ERROR "${count} include(s) point upwards, into host/ or across line/")
  endif()
  message(STATUS "Layers: ${checked} files include only downwards")
endif()
