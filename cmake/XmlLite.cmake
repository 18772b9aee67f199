# MinGW-w64 ships no import library for xmllite.dll: make one from its exports.
if(MINGW)
  set(MORVANE_XMLLITE_LIB ${CMAKE_BINARY_DIR}/libxmllite.a)
  find_program(MORVANE_DLLTOOL NAMES ${CMAKE_DLLTOOL} x86_64-w64-mingw32-dlltool dlltool REQUIRED)
  add_custom_command(OUTPUT ${MORVANE_XMLLITE_LIB}
    COMMAND ${MORVANE_DLLTOOL} -d ${CMAKE_CURRENT_LIST_DIR}/xmllite.def -l ${MORVANE_XMLLITE_LIB}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/xmllite.def
    VERBATIM)
  add_custom_target(xmllite_importlib DEPENDS ${MORVANE_XMLLITE_LIB})
  add_library(xmllite STATIC IMPORTED GLOBAL)
  set_target_properties(xmllite PROPERTIES IMPORTED_LOCATION ${MORVANE_XMLLITE_LIB})
  add_dependencies(xmllite xmllite_importlib)
else()
  add_library(xmllite INTERFACE IMPORTED GLOBAL)
  set_target_properties(xmllite PROPERTIES INTERFACE_LINK_LIBRARIES xmllite.lib)
endif()
