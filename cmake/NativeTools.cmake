# The pictures and the icon for a cross build (Windows, the browser), painted by tools built for
# the machine that builds: they run here while the program they serve is built for another system.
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
