# Reads the #include lines of every file below src/ and fails when a folder includes one above
# it in the layer order of docs/DEVELOPING.md, or one beside it other than through the small
# interfaces listed below. Run as: cmake -DNUVIK_SOURCE_DIR=<repository> -P include_direction.cmake
#
# The layers, from the ground up (a folder may include its own folder and any lower layer):
#   0 model
#   1 file, media               (side by side)
#   2 calc, settings, report    (side by side)
#   3 edit
#   4 cli                       (a program: nothing includes it)
#   5 widgets
#   6 graph, map, links, dialogs (side by side)
#   7 app
if(NOT NUVIK_SOURCE_DIR)
  message(FATAL_ERROR "NUVIK_SOURCE_DIR is not set")
endif()

set(_layer_model 0)
set(_layer_file 1)
set(_layer_media 1)
set(_layer_calc 2)
set(_layer_settings 2)
set(_layer_report 2)
set(_layer_edit 3)
set(_layer_cli 4)
set(_layer_widgets 5)
set(_layer_graph 6)
set(_layer_map 6)
set(_layer_links 6)
set(_layer_dialogs 6)
set(_layer_app 7)

# Headers a folder of the same layer may include: small interfaces, with no window behind them.
set(_interfaces dialogs/address_lookup.h dialogs/category_settings_opener.h)

file(GLOB_RECURSE _files RELATIVE ${NUVIK_SOURCE_DIR}/src ${NUVIK_SOURCE_DIR}/src/*.h ${NUVIK_SOURCE_DIR}/src/*.cpp)
set(_faults "")
foreach(_file ${_files})
  string(REGEX MATCH "^[a-z_]+" _from "${_file}")
  if(NOT _file MATCHES "/" OR NOT DEFINED _layer_${_from})
    continue()
  endif()
  file(STRINGS ${NUVIK_SOURCE_DIR}/src/${_file} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line ${_lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _included "${_line}")
    if(NOT _included MATCHES "/")
      continue()
    endif()
    string(REGEX MATCH "^[a-z_]+" _to "${_included}")
    if(NOT DEFINED _layer_${_to} OR _to STREQUAL _from)
      continue()
    endif()
    set(_fault "")
    if(_to STREQUAL "cli")
      set(_fault "the command-line program")
    elseif(_layer_${_to} GREATER _layer_${_from})
      set(_fault "a layer above")
    elseif(_layer_${_to} EQUAL _layer_${_from})
      list(FIND _interfaces "${_included}" _interface)
      if(_interface EQUAL -1)
        set(_fault "a folder beside it (only its small interfaces may be)")
      endif()
    endif()
    if(_fault)
      string(APPEND _faults "  src/${_file} includes \"${_included}\": ${_fault}\n")
    endif()
  endforeach()
endforeach()

if(_faults)
  message(FATAL_ERROR "Includes against the layer order (see docs/DEVELOPING.md):\n${_faults}")
endif()
message(STATUS "Every include follows the layer order")
