# Cross build for 32-bit x86 Windows with Debian's mingw-w64 compilers of the posix thread
# model. Programs built here run on Linux under Wine, through the wine-run wrapper beside this
# file, which ctest uses to start every test.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(triplet i686-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The x87 unit keeps intermediates in 80-bit registers: products would escape overflow and be
# rounded twice. SSE2 computes each double operation exactly as IEEE 754 double precision.
# A preset or command line that sets CMAKE_CXX_FLAGS must repeat these two flags.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# The C and C++ runtimes of the compiler are linked in, so that a program needs no DLL of
# the toolchain, only those of Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Each build tree gets a Wine prefix of its own.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run;${CMAKE_BINARY_DIR}/wine")
