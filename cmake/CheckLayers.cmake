# The layers of src/ and what each may include: run as a script (cmake -DSOURCE_DIR=... -P) at
# configure time and again whenever a source changes, so a file that reaches past its layer, or
# a core file that includes a machine header, fails the build.
#
#   folder               may include (besides itself)
#   pixels               -
#   platform/machine     pixels
#   platform/pictures    platform/machine, pixels
#   platform/runtime     platform/pictures, platform/machine, pixels
#   platform/forms       platform/runtime, platform/pictures, platform/machine, pixels
#   saver, setup         platform (all four rooms), pixels
#   effects              saver, platform, pixels
#   scenes               effects, saver, platform, pixels
#   app                  scenes, effects, saver, setup, platform, pixels
#   backends/headless    platform/machine, platform/pictures (it writes its snapshots as PNG),
#                        pixels
#   backends/<machine>   platform/machine, pixels, and the machine's own headers (x11 and
#                        wayland also posix and freetype, freetype also posix)
#   backends/web         platform/machine, pixels, headless (it composes its windows on one),
#                        the emscripten and stb_truetype headers
#
# The platform is one target in four rooms. The machine's interface (platform/machine: the
# backend's contract, its input queue, files, text, the exit statuses and ProgramEnd a backend
# throws) is all a backend sees of it. Pictures are read through the machine's file reader; the
# runtime loads pictures; forms and controls live in the runtime. One file reaches up: the event
# loop (platform/runtime/Runtime.cpp) delivers input and ticks to the forms it keeps and builds
# the message box, so it includes forms; no header of the runtime does.
#
# Core files (all but backends/) include only the C++ standard library's headers; libpng and
# the stb headers are the PNG writer's alone. Three files are the exception: the launcher runs
# the headless display it owns (app/Launcher.cpp), and each machine's main() assembles the
# program from that machine's backend (app/main.cpp, app/WinMain.cpp, app/WebMain.cpp). Only the
# browser's backend includes the emscripten headers.
#
# No file of src/ includes the C++ streams: the program writes through platform/machine/Output.h
# and reads through its file readers, as the streams' start-up and locale would cost every run
# resident memory. (The tests may use them.)

cmake_minimum_required(VERSION 3.22)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake wants -DSOURCE_DIR=<the src folder>")
endif()

set(platform "platform/forms;platform/runtime;platform/pictures;platform/machine")
set(allowed_pixels "pixels")
set(allowed_platform/machine "platform/machine;pixels")
set(allowed_platform/pictures "platform/pictures;platform/machine;pixels")
set(allowed_platform/runtime "platform/runtime;platform/pictures;platform/machine;pixels")
set(allowed_platform/forms "${platform};pixels")
set(allowed_saver "saver;${platform};pixels")
set(allowed_setup "setup;${platform};pixels")
set(allowed_effects "effects;saver;${platform};pixels")
set(allowed_scenes "scenes;effects;saver;${platform};pixels")
set(allowed_app "app;scenes;effects;saver;setup;${platform};pixels")
set(allowed_backends/headless "backends/headless;platform/machine;platform/pictures;pixels")

# Folders of src/ a quoted include may name, longest first.
set(known_folders backends/headless backends/freetype backends/posix backends/wayland backends/win32 backends/web
    backends/x11 pixels ${platform} saver setup effects scenes app)

set(exceptions
  "platform/runtime/Runtime.cpp|platform/forms"
  "app/Launcher.cpp|backends/headless"
  "app/main.cpp|backends/freetype|backends/posix|backends/wayland|backends/x11"
  "app/WinMain.cpp|backends/win32|<machine>"
  "app/WebMain.cpp|backends/web")
set(png_writers platform/pictures/Png.cpp platform/pictures/PngStb.cpp)
set(stream_headers "^(iostream|fstream|sstream|istream|ostream|iomanip|spanstream|syncstream|strstream)$")

set(problems "")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(file ${files})
  get_filename_component(folder ${file} DIRECTORY)
  if(folder MATCHES "^backends/(freetype|posix|wayland|win32|x11)")
    # A machine backend: any header of its machine, of the platform only its interface.
    set(allowed "${folder};platform/machine;pixels")
    if(folder STREQUAL "backends/x11" OR folder STREQUAL "backends/wayland")
      list(APPEND allowed backends/posix backends/freetype)  # the Linux backends use the POSIX pieces and FreeType's text
    endif()
    if(folder STREQUAL "backends/freetype")
      list(APPEND allowed backends/posix)  # the program loads FreeType's text as a shared module
    endif()
    set(machine_ok TRUE)
  elseif(folder STREQUAL "backends/web")
    set(allowed "backends/web;backends/headless;platform/machine;pixels")
    set(machine_ok FALSE)
  elseif(DEFINED allowed_${folder})
    set(allowed "${allowed_${folder}}")
    set(machine_ok FALSE)
  else()
    list(APPEND problems "${file}: in a folder of no layer (${folder})")
    continue()
  endif()
  foreach(exception ${exceptions})
    string(REPLACE "|" ";" parts "${exception}")
    list(GET parts 0 exception_file)
    if(exception_file STREQUAL file)
      list(REMOVE_AT parts 0)
      list(APPEND allowed ${parts})
      if("<machine>" IN_LIST parts)
        set(machine_ok TRUE)
      endif()
    endif()
  endforeach()

  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      set(target "")
      foreach(known ${known_folders})
        if(header MATCHES "^${known}/")
          set(target ${known})
          break()
        endif()
      endforeach()
      if(target STREQUAL "")
        list(APPEND problems "${file}: includes \"${header}\", which is in no folder of src/")
      elseif(NOT target IN_LIST allowed)
        list(APPEND problems "${file}: ${folder} may not include ${target} (\"${header}\")")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(header ${CMAKE_MATCH_1})
      if(header MATCHES "^emscripten([/.]|$)")
        if(NOT folder STREQUAL "backends/web")
          list(APPEND problems "${file}: only the browser's backend includes <${header}>")
        endif()
        continue()
      endif()
      if(header MATCHES "${stream_headers}")
        list(APPEND problems "${file}: includes <${header}>: the program writes through platform/machine/Output.h")
        continue()
      endif()
      if(machine_ok OR header MATCHES "^[a-z_]+$")
        continue()  # a standard C++ header, or a machine backend's own
      endif()
      if(folder STREQUAL "backends/web" AND header STREQUAL "stb_truetype.h")
        continue()
      endif()
      if(file IN_LIST png_writers AND header MATCHES "^(png\\.h|stb_image(_write)?\\.h)$")
        continue()
      endif()
      list(APPEND problems "${file}: a core file includes the machine header <${header}>")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The layers of src/ are broken:\n  ${text}\n(see cmake/CheckLayers.cmake)")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
