# Helpers shared by the build files.

set(VELKARO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${VELKARO_GENERATED_DIR})

# velkaro_glob_sources(OUT dir...): the .cpp files directly under each folder.
function(velkaro_glob_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# velkaro_add_data_library(NAME SOURCES...): a library of generated tables that the
# instrument library links.
function(velkaro_add_data_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${VELKARO_GENERATED_DIR})
  set_property(GLOBAL APPEND PROPERTY VELKARO_DATA_LIBS ${name})
endfunction()

# Generators run on the build machine; they are plain programs of this project.
# A cross build has them imported from a native build (tools/CMakeLists.txt).
function(velkaro_add_generator name)
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY VELKARO_GENERATORS ${name})
endfunction()

# velkaro_add_layers(): one library per layer of cmake/layers.cmake, named velkaro_<layer>,
# built from the .cpp files directly in its folder and linked to the layers it may use. A
# folder without sources yet gives an interface library, so a new layer can be declared
# before its first file lands.
function(velkaro_add_layers)
  foreach(layer IN LISTS VELKARO_LAYERS)
    velkaro_glob_sources(sources ${VELKARO_LAYER_DIR_${layer}})
    set(uses)
    foreach(used IN LISTS VELKARO_LAYER_USES_${layer})
      list(APPEND uses velkaro_${used})
    endforeach()
    if(sources)
      add_library(velkaro_${layer} STATIC ${sources})
      target_include_directories(velkaro_${layer} PUBLIC ${CMAKE_SOURCE_DIR} ${VELKARO_GENERATED_DIR})
      target_link_libraries(velkaro_${layer} PUBLIC ${uses})
    else()
      add_library(velkaro_${layer} INTERFACE)
      target_include_directories(velkaro_${layer} INTERFACE ${CMAKE_SOURCE_DIR} ${VELKARO_GENERATED_DIR})
      target_link_libraries(velkaro_${layer} INTERFACE ${uses})
    endif()
  endforeach()
endfunction()

# The instrument calls the host boundary (platform/host_boundary.h), which the back end implements: the
# back end is an object library, so its definitions are part of every program and test
# that links it, ahead of the instrument's archives, and no archive is scanned twice.
function(velkaro_link_back_end target back_end)
  target_link_libraries(${target} PRIVATE ${back_end})
endfunction()

# A static library whose code also goes into the desktop program's media module: position
# independent, without the cost of calls that could be interposed.
function(velkaro_position_independent target)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-semantic-interposition>)
endfunction()
