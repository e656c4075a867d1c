# Checks the engine's layering over the sources, by file names only (run as a test:
#   cmake -DOVERTAKE_SOURCE_DIR=<repo> -P cmake/CheckLayers.cmake):
#  - every folder under engine/ belongs to a layer of engine/Layers.cmake;
#  - a file under engine/<folder>/ includes engine headers only of its own layer and of the
#    layers it stands on (transitively), as that table says;
#  - the libraries' own headers stay in the layer that wraps them (below);
#  - nothing under game/ includes SDL, GL, Bullet, Recast/Detour or SQLite headers.
# Every offending include is listed as file:line, then the check fails.
cmake_minimum_required(VERSION 3.25)
if(NOT OVERTAKE_SOURCE_DIR)
  get_filename_component(OVERTAKE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()
include(${OVERTAKE_SOURCE_DIR}/cmake/EngineLayers.cmake)
set(OVERTAKE_LAYERS "" CACHE INTERNAL "")
include(${OVERTAKE_SOURCE_DIR}/engine/Layers.cmake)

# Third-party headers (include path regex) and the one layer that may include them.
set(library_headers
  "^(SDL2?/|SDL[_.]|GL/|GLES[0-9]*/|KHR/|EGL/|imgui_impl|emscripten)" platform
  "^(bt[A-Z]|btBullet|BulletCollision/|BulletDynamics/|LinearMath/)"   physics
  "^(Recast|Detour|DetourCrowd|DetourTileCache)"                        nav
  "^sqlite3"                                                            app
  "^tiny_gltf"                                                          render)
set(game_forbidden "^(SDL2?/|SDL[_.]|GL/|GLES[0-9]*/|KHR/|EGL/|imgui_impl|bt[A-Z]|btBullet|BulletCollision/|BulletDynamics/|LinearMath/|Recast|Detour|sqlite3|tiny_gltf)")

# Folder -> layer, and each layer's allowed folders (its own and those of all it stands on).
foreach(layer ${OVERTAKE_LAYERS})
  foreach(folder ${OVERTAKE_LAYER_${layer}_FOLDERS})
    set(layer_of_${folder} ${layer})
  endforeach()
  set(allowed ${OVERTAKE_LAYER_${layer}_FOLDERS})
  foreach(dep ${OVERTAKE_LAYER_${layer}_DEPS})
    list(APPEND allowed ${allowed_${dep}})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set(allowed_${layer} ${allowed})
endforeach()

set(problems)  # messages must not contain ';' (a CMake list)
set(include_regex "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")

# The includes of a file as "line:path" items.
function(includes_of file out)
  set(found)
  set(line_no 0)
  file(STRINGS ${OVERTAKE_SOURCE_DIR}/${file} all_lines)
  foreach(text IN LISTS all_lines)
    math(EXPR line_no "${line_no} + 1")
    if(text MATCHES "${include_regex}")
      list(APPEND found "${line_no}:${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

macro(split_include item line_var path_var)
  string(REGEX REPLACE "^([0-9]+):(.*)$" "\\1;\\2" parts "${item}")
  list(GET parts 0 ${line_var})
  list(GET parts 1 ${path_var})
endmacro()

file(GLOB engine_entries RELATIVE ${OVERTAKE_SOURCE_DIR}/engine ${OVERTAKE_SOURCE_DIR}/engine/*)
foreach(entry ${engine_entries})
  if(NOT IS_DIRECTORY ${OVERTAKE_SOURCE_DIR}/engine/${entry})
    continue()
  endif()
  if(NOT DEFINED layer_of_${entry})
    list(APPEND problems "engine/${entry}/: folder of no layer (add it to engine/Layers.cmake)")
    continue()
  endif()
  set(layer ${layer_of_${entry}})
  file(GLOB_RECURSE files RELATIVE ${OVERTAKE_SOURCE_DIR} ${OVERTAKE_SOURCE_DIR}/engine/${entry}/*.h ${OVERTAKE_SOURCE_DIR}/engine/${entry}/*.cpp)
  foreach(file ${files})
    includes_of(${file} found)
    foreach(item IN LISTS found)
      split_include(${item} line_no path)
      if(path MATCHES "^engine/([^/]+)/")
        set(target ${CMAKE_MATCH_1})
        if(NOT target IN_LIST allowed_${layer})
          set(target_layer "no layer")
          if(DEFINED layer_of_${target})
            set(target_layer "layer ${layer_of_${target}}")
          endif()
          list(APPEND problems "${file}:${line_no}: layer ${layer} includes ${path} (${target_layer}), which it does not stand on")
        endif()
        continue()
      endif()
      list(LENGTH library_headers n)
      math(EXPR last "${n} - 1")
      foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET library_headers ${i} pattern)
        list(GET library_headers ${j} owner)
        if(path MATCHES "${pattern}" AND NOT layer STREQUAL owner)
          list(APPEND problems "${file}:${line_no}: layer ${layer} includes <${path}>, which only the ${owner} layer may include")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

file(GLOB_RECURSE game_files RELATIVE ${OVERTAKE_SOURCE_DIR} ${OVERTAKE_SOURCE_DIR}/game/*.h ${OVERTAKE_SOURCE_DIR}/game/*.cpp)
foreach(file ${game_files})
  includes_of(${file} found)
  foreach(item IN LISTS found)
    split_include(${item} line_no path)
    if(path MATCHES "${game_forbidden}")
      list(APPEND problems "${file}:${line_no}: game code includes <${path}>, a library it may reach only through the engine")
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems count)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${count} problem(s) with the engine's layers:\n${text}")
endif()
list(LENGTH OVERTAKE_LAYERS layer_count)
message(STATUS "engine layers: ${layer_count} layers, every include goes down")
