#pragma once
// Scene-file names of the UI enums shared by more than one component (private to engine/ui).

#include "engine/data/Reflect.h"
#include "engine/ui/TextAnchor.h"

OVERTAKE_ENUM_NAMES(engine::TextAnchor,
                    {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                     {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                     {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}})
