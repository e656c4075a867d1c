# Every third-party library reaches the code as a namespaced target made here, and only here.
# All come from Debian packages installed by scripts/install-deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# The game's math library and Bullet (single precision, its math on that library) are built
# from Debian's source packages, as for the browser, so that both compute the same bits:
# scripts/build-desktop-deps.sh builds them once into a cache outside the checkout and names
# the prefix (OVERTAKE_DEPS_PREFIX overrides it).
if(NOT OVERTAKE_DEPS_PREFIX OR NOT EXISTS ${OVERTAKE_DEPS_PREFIX}/.built)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/build-desktop-deps.sh
                  RESULT_VARIABLE deps_result OUTPUT_VARIABLE deps_output OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT deps_result EQUAL 0)
    message(FATAL_ERROR "scripts/build-desktop-deps.sh failed (${deps_result})")
  endif()
  string(REGEX REPLACE ".*\n" "" deps_prefix "${deps_output}")
  set(OVERTAKE_DEPS_PREFIX ${deps_prefix} CACHE PATH "Bullet and the musl math sources (scripts/build-desktop-deps.sh)" FORCE)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/MathLibrary.cmake)
overtake_math_library(${OVERTAKE_DEPS_PREFIX}/musl)
add_library(Overtake::Bullet INTERFACE IMPORTED)
target_include_directories(Overtake::Bullet SYSTEM INTERFACE ${OVERTAKE_DEPS_PREFIX}/include/bullet)
target_link_libraries(Overtake::Bullet INTERFACE ${OVERTAKE_DEPS_PREFIX}/lib/libBulletDynamics.a
  ${OVERTAKE_DEPS_PREFIX}/lib/libBulletCollision.a ${OVERTAKE_DEPS_PREFIX}/lib/libLinearMath.a Overtake::MathLib)

# Recast/Detour ship neither CMake nor pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(Overtake::Recast INTERFACE IMPORTED)
target_include_directories(Overtake::Recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(Overtake::Recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# SDL2.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(Overtake::SDL2 INTERFACE IMPORTED)
target_link_libraries(Overtake::SDL2 INTERFACE PkgConfig::SDL2)

# OpenGL (desktop GL 3.3 core; the shaders also compile as GLES 3).
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
add_library(Overtake::GL INTERFACE IMPORTED)
target_link_libraries(Overtake::GL INTERFACE OpenGL::GL ${CMAKE_DL_LIBS})

# Dear ImGui: Debian ships libimgui.a plus the backends as sources only. The core library is
# for the UI layer; the SDL and OpenGL backends are for the platform layer only.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY NAMES libimgui.a imgui REQUIRED)
# libimgui.a leaves stb_truetype / stb_rect_pack to the program: Debian's libstb has them.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(Overtake::ImGui INTERFACE IMPORTED)
target_include_directories(Overtake::ImGui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR})
target_link_libraries(Overtake::ImGui INTERFACE ${IMGUI_LIBRARY} PkgConfig::STB)
set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
add_library(overtake_imgui_backends STATIC
  ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp
  ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(overtake_imgui_backends SYSTEM PUBLIC ${IMGUI_INCLUDE_DIR}/backends)
target_link_libraries(overtake_imgui_backends PUBLIC Overtake::ImGui Overtake::SDL2 Overtake::GL)
set_target_properties(overtake_imgui_backends PROPERTIES POSITION_INDEPENDENT_CODE ON)
# The packaged OpenGL loader fills its table of 54 entry points through an array member of 53
# inside a union of 54 (in bounds of the union, out of bounds of the array): the bounds check
# of a sanitizer build would stop every windowed run there. Not our source to mend.
target_compile_options(overtake_imgui_backends PRIVATE -fno-sanitize=bounds)
add_library(Overtake::ImGuiBackends ALIAS overtake_imgui_backends)

# SQLite.
find_package(SQLite3 REQUIRED)
add_library(Overtake::SQLite INTERFACE IMPORTED)
target_link_libraries(Overtake::SQLite INTERFACE SQLite::SQLite3)

# nlohmann/json.
find_package(nlohmann_json 3 REQUIRED)
add_library(Overtake::Json INTERFACE IMPORTED)
target_link_libraries(Overtake::Json INTERFACE nlohmann_json::nlohmann_json)

# stb (image reading and writing for screenshots and sprites, from the headers).
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(Overtake::Stb INTERFACE IMPORTED)
target_include_directories(Overtake::Stb INTERFACE ${STB_INCLUDE_DIR})

# tinygltf (glTF model reading), header-only: its implementation is compiled in the render layer.
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)
add_library(Overtake::TinyGltf INTERFACE IMPORTED)
target_include_directories(Overtake::TinyGltf SYSTEM INTERFACE ${TINYGLTF_INCLUDE_DIR})
target_link_libraries(Overtake::TinyGltf INTERFACE Overtake::Json Overtake::Stb)

# Tests and benchmarks.
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
