# The demonstrations: each script in data/demonstrations is run by the headless tool once in
# every language; each run checks the script's expects (a failed one fails the build) and
# records the movie with its captions and starting state. The movie is the same in every
# language (the instrument takes its language from the host that plays it); the run in
# English is the one installed, beside the scripts, whose headers the desktop program reads
# for the Demonstrations menu.

set(VELKARO_DEMONSTRATION_DIR ${CMAKE_SOURCE_DIR}/data/demonstrations)
set(VELKARO_DEMONSTRATION_LANGUAGES en ru de it fr)
file(GLOB velkaro_demonstration_scripts CONFIGURE_DEPENDS ${VELKARO_DEMONSTRATION_DIR}/*.txt)
list(SORT velkaro_demonstration_scripts)

set(velkaro_demonstration_movies)
set(velkaro_demonstration_installed)
foreach(script ${velkaro_demonstration_scripts})
  get_filename_component(name ${script} NAME_WE)
  foreach(language ${VELKARO_DEMONSTRATION_LANGUAGES})
    set(dir ${CMAKE_BINARY_DIR}/demonstrations/${language})
    set(movie ${dir}/${name}.mv)
    add_custom_command(
      OUTPUT ${movie} ${movie}.captions ${movie}.start
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND $<TARGET_FILE:velkaro-headless> --lang ${language} ${script}
      WORKING_DIRECTORY ${dir}
      DEPENDS velkaro-headless ${script}
      COMMENT "Demonstration ${name} in ${language}"
      VERBATIM)
    list(APPEND velkaro_demonstration_movies ${movie})
    if(language STREQUAL "en")
      list(APPEND velkaro_demonstration_installed ${movie} ${movie}.captions ${movie}.start)
    endif()
  endforeach()
  # The script beside the movies in the build tree, where the desktop program finds them.
  set(copy ${CMAKE_BINARY_DIR}/demonstrations/${name}.txt)
  add_custom_command(OUTPUT ${copy}
                     COMMAND ${CMAKE_COMMAND} -E copy ${script} ${copy}
                     DEPENDS ${script} VERBATIM)
  list(APPEND velkaro_demonstration_movies ${copy})
endforeach()
add_custom_target(velkaro_demonstrations ALL DEPENDS ${velkaro_demonstration_movies})

install(FILES ${velkaro_demonstration_scripts} ${velkaro_demonstration_installed}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/velkaro-demo/demonstrations)
