# overtake_layer(): one engine layer as its own static library, overtake_<name>.
#
#   overtake_layer(<name> [FOLDERS <folder>...] [DEPS <layer>...] [LIBS <target>...] [PUBLIC_LIBS <target>...])
#
# FOLDERS are the folders under engine/ it is built from (default: <name>). DEPS are the
# layers it stands on: it links them, and their headers are the only engine headers it can
# include. That is enforced by the include path: each layer sees engine/<folder>/ through a
# root of its own (build/layer-include/<name>/engine/<folder> links to the sources), and the
# roots of its DEPS (transitively) — never the source root. LIBS are third-party libraries
# only its own sources use; PUBLIC_LIBS are those its headers expose.
#
# The table itself (engine/Layers.cmake) is also read by cmake/CheckLayers.cmake, which checks
# the same rule over the sources with nothing but the file names, so the two cannot disagree.

set(OVERTAKE_LAYERS "" CACHE INTERNAL "engine layers, lowest first")

function(overtake_layer name)
  cmake_parse_arguments(L "" "" "FOLDERS;DEPS;LIBS;PUBLIC_LIBS" ${ARGN})
  if(NOT L_FOLDERS)
    set(L_FOLDERS ${name})
  endif()
  foreach(dep ${L_DEPS})
    if(NOT dep IN_LIST OVERTAKE_LAYERS)
      message(FATAL_ERROR "engine layer ${name} stands on ${dep}, which is not declared before it")
    endif()
  endforeach()
  set(layers ${OVERTAKE_LAYERS} ${name})
  set(OVERTAKE_LAYERS "${layers}" CACHE INTERNAL "engine layers, lowest first")
  set(OVERTAKE_LAYER_${name}_FOLDERS "${L_FOLDERS}" CACHE INTERNAL "")
  set(OVERTAKE_LAYER_${name}_DEPS "${L_DEPS}" CACHE INTERNAL "")
  set(OVERTAKE_LAYER_${name}_LIBS "${L_LIBS}" CACHE INTERNAL "")
  set(OVERTAKE_LAYER_${name}_PUBLIC_LIBS "${L_PUBLIC_LIBS}" CACHE INTERNAL "")
endfunction()
