// Debian's libimgui.a is built against the system stb_truetype / stb_rect_pack (imgui.pc:
// "Requires: stb") and leaves their functions to the program. They are compiled here from the
// same system headers until the build links libstb into Overtake::ImGui; once it does, this
// file can go (a shared libstb next to these definitions does not clash).

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
