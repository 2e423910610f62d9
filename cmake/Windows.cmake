# What the Windows cross build brings in place of the Linux build's packages: the pictures and
# the icon from tools built for this machine, and GoogleTest built from Debian's sources.
include(${CMAKE_CURRENT_LIST_DIR}/NativeTools.cmake)

if(FJV_BUILD_TESTS)
  set(FJV_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${FJV_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
