# Makes the build tree's Wine wrapper and uses it to run test programs.
find_program(MORVANE_WINE NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(MORVANE_WINE NAMES wine64 wine)
find_program(MORVANE_WINESERVER NAMES wineserver64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
find_program(MORVANE_WINESERVER NAMES wineserver64 wineserver)
if(NOT MORVANE_WINE OR NOT MORVANE_WINESERVER)
  message(FATAL_ERROR "Wine is needed to run the tests: install the Debian package wine64.")
endif()
set(MORVANE_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
