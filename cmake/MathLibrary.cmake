# Overtake::MathLib: musl's sin, cos, tan, asin, acos, atan, atan2, exp, exp2, log, log2,
# log10, pow and fmod (float and double) under om_ names (engine/core/MathLib.h), compiled
# from Debian's musl source package for every target with the same flags, so that the desktop
# and the browser compute the same bits. The sources are unpacked by scripts/build-desktop-deps.sh
# (desktop) and scripts/build-web.sh (browser) into their caches.
#   overtake_math_library(<musl source folder>)
function(overtake_math_library musl)
  if(NOT EXISTS ${musl}/src/math/sinf.c)
    message(FATAL_ERROR "no musl sources in ${musl} (scripts/build-desktop-deps.sh unpacks them)")
  endif()
  set(names sin cos tan asin acos atan atan2 exp exp2 log log2 log10 pow fmod)
  set(sources)
  foreach(name ${names})
    list(APPEND sources ${musl}/src/math/${name}.c ${musl}/src/math/${name}f.c)
  endforeach()
  # Their kernels, argument reduction, error results and tables.
  foreach(helper __sin __cos __tan __sindf __cosdf __tandf __rem_pio2 __rem_pio2f __rem_pio2_large
                 __math_oflow __math_uflow __math_xflow __math_divzero __math_invalid
                 __math_oflowf __math_uflowf __math_xflowf __math_divzerof __math_invalidf
                 exp_data exp2f_data log_data logf_data log2_data log2f_data pow_data powf_data)
    list(APPEND sources ${musl}/src/math/${helper}.c)
  endforeach()
  set(shim ${CMAKE_SOURCE_DIR}/engine/core/math/musl)
  add_library(overtake_libm STATIC ${sources})
  set_target_properties(overtake_libm PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF POSITION_INDEPENDENT_CODE ON)
  # Our <math.h> first (see the file), then musl's internal headers; generic fp_arch.h on
  # every target. Nothing fused, nothing reassociated, no call turned into a builtin.
  target_include_directories(overtake_libm BEFORE PRIVATE ${shim} ${musl}/src/internal ${musl}/arch/generic)
  target_compile_options(overtake_libm PRIVATE -include ${shim}/names.h -O2 -ffp-contract=off -fno-fast-math
                         -fno-builtin -w -fno-sanitize=undefined)
  add_library(Overtake::MathLib ALIAS overtake_libm)
endfunction()
