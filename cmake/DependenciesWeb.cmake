# The same namespaced library targets as Dependencies.cmake, for the browser build: every
# library is a static archive built with emscripten from its Debian source package by
# scripts/build-web.sh into OVERTAKE_WEB_PREFIX (include/ and lib/).
if(NOT OVERTAKE_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs OVERTAKE_WEB_PREFIX (run scripts/build-web.sh)")
endif()
set(web_inc ${OVERTAKE_WEB_PREFIX}/include)
set(web_lib ${OVERTAKE_WEB_PREFIX}/lib)
find_package(Threads REQUIRED)

function(overtake_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  set(paths)
  foreach(lib ${ARG_LIBS})
    list(APPEND paths ${web_lib}/lib${lib}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${paths})
endfunction()

overtake_web_library(Overtake::Bullet INCLUDES ${web_inc}/bullet LIBS BulletDynamics BulletCollision LinearMath)
# The game's math library from the musl sources build-web.sh unpacked (see MathLibrary.cmake);
# Bullet's math calls it.
include(${CMAKE_CURRENT_LIST_DIR}/MathLibrary.cmake)
overtake_math_library(${OVERTAKE_WEB_PREFIX}/musl)
target_link_libraries(Overtake::Bullet INTERFACE Overtake::MathLib)
overtake_web_library(Overtake::Recast INCLUDES ${web_inc}/recastnavigation LIBS DetourCrowd Detour Recast)
overtake_web_library(Overtake::SDL2 INCLUDES ${web_inc}/SDL2 LIBS SDL2)
# WebGL2 through emscripten's GLES 3 headers; no library to link. Every layer that sees the
# GL table (engine/platform/GlApi.h) reads it as GLES 3.
add_library(Overtake::GL INTERFACE IMPORTED GLOBAL)
add_compile_definitions(OVERTAKE_GLES=1)
# One archive holds the core and its SDL and OpenGL 3 backends (built with the GLES 3 shaders).
overtake_web_library(Overtake::ImGui INCLUDES ${web_inc}/imgui LIBS imgui)
overtake_web_library(Overtake::ImGuiBackends INCLUDES ${web_inc}/imgui/backends)
target_link_libraries(Overtake::ImGuiBackends INTERFACE Overtake::ImGui Overtake::SDL2 Overtake::GL)
overtake_web_library(Overtake::SQLite INCLUDES ${web_inc} LIBS sqlite3)
overtake_web_library(Overtake::Json INCLUDES ${web_inc})
overtake_web_library(Overtake::Stb INCLUDES ${web_inc}/stb)
overtake_web_library(Overtake::TinyGltf INCLUDES ${web_inc}/tinygltf)
target_link_libraries(Overtake::TinyGltf INTERFACE Overtake::Json Overtake::Stb)
