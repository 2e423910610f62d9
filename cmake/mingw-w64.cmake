# Cross build for 64-bit Windows with Debian's mingw-w64 (the posix-threads compilers: the
# win32-threads ones lack std::thread and std::mutex, which GoogleTest needs).
#   cmake --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FJV_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FJV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FJV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${FJV_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FJV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked in: the program needs nothing but Windows' own DLLs, the tests likewise.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Windows programs run here under Wine (tools/wine-run picks the build's own prefix).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
