# The fence around the machine, checked on every build: no core file includes past its layer or
# includes a machine header (CheckLayers.cmake, run now and whenever a source changes), and no
# core target links a machine library, directly or through another target.

set(FJV_LAYER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)

function(fjv_check_includes source_dir)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source_dir} -P ${FJV_LAYER_SCRIPT}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "fix the includes above")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_dir}/*.h ${source_dir}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layers.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source_dir} -DSTAMP=${stamp} -P ${FJV_LAYER_SCRIPT}
    DEPENDS ${sources} ${FJV_LAYER_SCRIPT}
    COMMENT "Checking the layers of src/"
    VERBATIM)
  add_custom_target(fjv_layers ALL DEPENDS ${stamp})
endfunction()

# The libraries that only a machine backend may link.
set(FJV_MACHINE_LIBRARIES "^(PkgConfig::FONTCONFIG|PkgConfig::FREETYPE|PkgConfig::XCB|PkgConfig::WAYLAND|PkgConfig::XKBCOMMON|X11::|user32|gdi32|winmm|shell32)")

function(fjv_machine_links target out)
  set(found "")
  get_target_property(links ${target} LINK_LIBRARIES)
  if(links)
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link MATCHES "${FJV_MACHINE_LIBRARIES}")
        list(APPEND found "${target} -> ${link}")
      elseif(TARGET ${link} AND link MATCHES "^fjv_")
        fjv_machine_links(${link} below)
        list(APPEND found ${below})
      endif()
    endforeach()
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(fjv_check_core_links)
  foreach(target ${ARGN})
    fjv_machine_links(${target} found)
    if(found)
      list(JOIN found "\n  " text)
      message(FATAL_ERROR "The core target ${target} links a machine library:\n  ${text}")
    endif()
  endforeach()
endfunction()
