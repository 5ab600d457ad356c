# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.
# The programs carry all their data compiled in; nothing installed refers to the build tree.

include(GNUInstallDirs)

set(VELKARO_PACKAGE_DIR ${CMAKE_SOURCE_DIR}/data/package)
set(VELKARO_SCREENSHOT_URL "https://velkaro-demo.invalid/screenshots" CACHE STRING
    "Web folder where the published screenshots of the package's metadata are served")

install(TARGETS velkaro-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET velkaro-demo)
  install(TARGETS velkaro-demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS velkaro-demo-media LIBRARY DESTINATION ${VELKARO_MEDIA_MODULE_INSTALL_DIR})
endif()

# Manual pages, made from the programs' own --help so that they never drift from them.
find_program(HELP2MAN help2man)
find_program(GZIP gzip REQUIRED)
set(velkaro_man_pages)
function(velkaro_add_man_page target summary)
  if(NOT HELP2MAN OR NOT TARGET ${target})
    return()
  endif()
  set(page ${CMAKE_BINARY_DIR}/man/${target}.1)
  # The sections --help has no room for (examples, files, environment, exit status).
  set(include ${CMAKE_SOURCE_DIR}/data/package/${target}.h2m)
  add_custom_command(
    OUTPUT ${page} ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1 --name=${summary}
            --include=${include} --output=${page} $<TARGET_FILE:${target}>
    COMMAND ${GZIP} -9 -n -f -k ${page}
    DEPENDS ${target} ${include}
    COMMENT "Manual page ${target}.1 from its --help"
    VERBATIM)
  add_custom_target(${target}_man ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
if(NOT HELP2MAN)
  message(STATUS "help2man not found: the manual pages are not built")
endif()
velkaro_add_man_page(velkaro-demo "VELKARO time domain reflectometer demonstration in a front-panel window")
velkaro_add_man_page(velkaro-headless "run the VELKARO demonstration on a virtual clock from a key script")

# The desktop entry, the icon in the hicolor theme and the AppStream metadata belong to the
# desktop program.
if(TARGET velkaro-demo)
  install(FILES ${VELKARO_PACKAGE_DIR}/velkaro-demo.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${VELKARO_PACKAGE_DIR}/velkaro-demo.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  find_program(RSVG_CONVERT rsvg-convert)
  if(RSVG_CONVERT)
    set(icons)
    foreach(size 16 22 24 32 48 64 128 256 512)
      set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/velkaro-demo.png)
      add_custom_command(
        OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
        COMMAND ${RSVG_CONVERT} --width=${size} --height=${size}
                --output=${icon} ${VELKARO_PACKAGE_DIR}/velkaro-demo.svg
        DEPENDS ${VELKARO_PACKAGE_DIR}/velkaro-demo.svg
        VERBATIM)
      list(APPEND icons ${icon})
      install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(velkaro_icons ALL DEPENDS ${icons})
  else()
    message(STATUS "rsvg-convert not found: only the scalable icon is installed")
  endif()

  configure_file(${VELKARO_PACKAGE_DIR}/velkaro-demo.metainfo.xml.in
                 ${CMAKE_BINARY_DIR}/velkaro-demo.metainfo.xml @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/velkaro-demo.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The metadata's screenshot, made by the headless tool; installed so that a publisher
  # finds it next to the metadata that names it.
  set(screenshot ${CMAKE_BINARY_DIR}/screenshots/main-menu.png)
  add_custom_command(
    OUTPUT ${screenshot}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots
    COMMAND $<TARGET_FILE:velkaro-headless> ${VELKARO_PACKAGE_DIR}/main-menu.script
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots
    DEPENDS velkaro-headless ${VELKARO_PACKAGE_DIR}/main-menu.script
    COMMENT "Screenshot of the main menu for the package's metadata"
    VERBATIM)
  add_custom_target(velkaro_screenshot ALL DEPENDS ${screenshot})
  install(FILES ${screenshot} DESTINATION ${CMAKE_INSTALL_DATADIR}/velkaro-demo/screenshots)
endif()

# The built-in cable scenarios as files (the programs have them compiled in): examples to
# copy and change, and to open with the Cable menu's Open Scenario File...
file(GLOB VELKARO_SCENARIO_FILES ${CMAKE_SOURCE_DIR}/data/scenarios/*.toml)
install(FILES ${VELKARO_SCENARIO_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/velkaro-demo/scenarios)

# Debian's documentation files: copyright and the package's changelog (gzip -n for a
# reproducible archive; a native package keeps it as changelog.gz).
set(VELKARO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/velkaro-demo)
install(FILES ${VELKARO_PACKAGE_DIR}/copyright DESTINATION ${VELKARO_DOC_DIR})
# A native package keeps its changelog as changelog.gz.
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND ${GZIP} -9 -n -c ${VELKARO_PACKAGE_DIR}/changelog > ${changelog}
  DEPENDS ${VELKARO_PACKAGE_DIR}/changelog
  VERBATIM)
add_custom_target(velkaro_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${VELKARO_DOC_DIR})

# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkaro-demo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "VELKARO demonstration team <velkaro-demo@velkaro-demo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "VELKARO time domain reflectometer demonstration")
set(CPACK_PACKAGE_DESCRIPTION
    "The VELKARO is a hand-held time domain reflectometer that finds faults in
telecommunication cables. This package runs the instrument's own user
interface in a window that shows its front panel (velkaro-demo), for
demonstrations, recorded movies and screenshots in five languages, and a
headless tool that drives it from key scripts on a virtual clock
(velkaro-headless).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
