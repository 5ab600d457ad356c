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
function(velkaro_add_generator name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# The instrument library calls the host boundary, which each back end implements, and the
# back end calls the instrument: the two archives are linked as a group.
function(velkaro_link_back_end target back_end)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${back_end},velkaro_host_core,velkaro_core>")
  target_link_libraries(${target} PRIVATE ${back_end})
endfunction()
