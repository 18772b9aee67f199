# Cross-compiles for 64-bit Windows with Debian's clang and lld, on the headers and libraries
# of MinGW-w64 (the posix threading model, as with mingw-w64-x86_64.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-windows-gnu)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-windows-gnu)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL ${MINGW_TRIPLET}-dlltool)

# clang does not find the C++ library of Debian's MinGW-w64 GCC by itself: take it from there.
execute_process(COMMAND ${MINGW_TRIPLET}-g++-posix -print-file-name=libstdc++.a
  OUTPUT_VARIABLE MINGW_LIBSTDCXX OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(MINGW_GCC_DIR "${MINGW_LIBSTDCXX}" DIRECTORY)
if(NOT EXISTS "${MINGW_GCC_DIR}/include/c++")
  message(FATAL_ERROR "No C++ library of ${MINGW_TRIPLET}-g++-posix: install g++-mingw-w64-x86-64-posix.")
endif()
set(CMAKE_CXX_FLAGS_INIT "-isystem ${MINGW_GCC_DIR}/include/c++ -isystem ${MINGW_GCC_DIR}/include/c++/${MINGW_TRIPLET}")
string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${MINGW_GCC_DIR}/include/c++/backward")
# That library's threads are winpthreads.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L${MINGW_GCC_DIR} -lpthread")

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
