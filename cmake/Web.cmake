# What the browser's build brings in place of the Linux build's packages: the pictures from tools
# built for this machine, PNG through the stb headers, and the font its letters are drawn with.
include(${CMAKE_CURRENT_LIST_DIR}/NativeTools.cmake)

# A run ends by throwing (ProgramEnd): exceptions must be on, they are off by default here.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# stb_truetype draws the letters (Debian's libstb-dev), from a free font of a Debian package that
# the page carries with it (its licence is in the page's licence notes).
find_path(FJV_STB_TRUETYPE_DIR stb_truetype.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(FJV_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The page's font (fonts-dejavu-core)")
set(FJV_WEB_FONT_COPYRIGHT /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH "The page's font's licence")

# emscripten's own scripts run on Node and want Debian's Node modules (acorn, from node-acorn),
# which a Node from elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
