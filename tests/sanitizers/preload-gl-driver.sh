#!/bin/sh
# Test launcher of the sanitizer presets (CMAKE_CROSSCOMPILING_EMULATOR): runs a test with
# Mesa's software GL driver loaded from the start, after the sanitizer's runtime. Mesa
# unloads the driver when a window's context goes; what it left allocated is then reported
# from an unknown module that no suppression can name. Kept loaded, it is reported (and
# suppressed, tests/sanitizers/*.supp) by its own name.
test_binary="$1"
runtime="$(ldd "$test_binary" 2>/dev/null | awk '/lib(asan|tsan)\.so/ { print $3; exit }')"
driver=""
for d in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/*/dri/swrast_dri.so; do
  if [ -f "$d" ]; then driver="$d"; break; fi
done
if [ -n "$runtime" ] && [ -n "$driver" ]; then
  LD_PRELOAD="$runtime:$driver${LD_PRELOAD:+:$LD_PRELOAD}"
  export LD_PRELOAD
fi
exec "$@"
