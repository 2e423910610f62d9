# What the Windows cross build brings in place of the Linux build's packages: the pictures and
# the icon from tools built for this machine, and GoogleTest built from Debian's sources.
include(ExternalProject)

set(FJV_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
ExternalProject_Add(fjv_native_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/cmake/native
  BINARY_DIR ${FJV_NATIVE_DIR}
  CMAKE_ARGS -DFJV_SOURCE_DIR=${CMAKE_SOURCE_DIR} -DFJV_ART_DIR=${FJV_ART_DIR} -DCMAKE_BUILD_TYPE=Release
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${FJV_NATIVE_DIR}/bmp_to_ico
    ${FJV_ART_DIR}/01cs01.bmp ${FJV_ART_DIR}/01cs02.bmp ${FJV_ART_DIR}/01cs03.bmp
    ${FJV_ART_DIR}/01cs04.bmp ${FJV_ART_DIR}/01cs05.bmp)
add_custom_target(fjv_art DEPENDS fjv_native_tools)
set(FJV_BMP_TO_ICO ${FJV_NATIVE_DIR}/bmp_to_ico)

# The stb headers (Debian's libstb-dev) read and write PNG files where there is no libpng.
find_path(FJV_STB_INCLUDE_DIR stb_image_write.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)

if(FJV_BUILD_TESTS)
  set(FJV_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${FJV_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
