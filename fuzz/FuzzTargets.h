#pragma once
// The fuzz targets as plain functions: <Name>Init once per process, then <Name>One per input.
// Built with OVERTAKE_FUZZ_ENTRY they are libFuzzer executables; without it the normal test
// suite runs the inputs kept under tests/fuzz/regressions/<Name>/ through the same code.

#include <cstddef>
#include <cstdint>

namespace fuzz {

void SceneInit();
void SceneOne(const uint8_t* data, size_t size);
void TemplateInit();
void TemplateOne(const uint8_t* data, size_t size);
void InputScriptInit();
void InputScriptOne(const uint8_t* data, size_t size);
void SettingsInit();
void SettingsOne(const uint8_t* data, size_t size);

}  // namespace fuzz

#ifdef OVERTAKE_FUZZ_ENTRY
#define OVERTAKE_FUZZ_TARGET(init, one)                                                    \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                   \
        init();                                                                            \
        return 0;                                                                          \
    }                                                                                      \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {              \
        one(data, size);                                                                   \
        return 0;                                                                          \
    }
#else
#define OVERTAKE_FUZZ_TARGET(init, one)
#endif
