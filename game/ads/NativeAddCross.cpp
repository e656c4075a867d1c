/*
 * Draws a random index on a repeating timer and uses it for both the sprite and the stored link,
 * so a tap opens the link that belongs to the last draw.
 */
#include "game/ads/NativeAddCross.h"

#include "engine/platform/Platform.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/setup/MessageNames.h"

#include <algorithm>

using namespace engine;

void NativeAddCross::Start() { InvokeRepeating(MessageName::ChangeNativeAdd, 0.0f, ChangeInterval); }

void NativeAddCross::ChangeNativeAdd() {
    // The shorter list sets the limit: 5 sprites and 3 links give 3 pairs, so sprites 3 and 4 are
    // never drawn.
    const int pairs = static_cast<int>(std::min(AllSprites.size(), AllURL.size()));
    if (pairs == 0) return;
    const int index = Random::Range(0, pairs);
    if (ImageObj) ImageObj->SetSprite(AllSprites[static_cast<size_t>(index)].Get());
    url = AllURL[static_cast<size_t>(index)];
}

void NativeAddCross::OpenURL() {
    if (!url.empty()) Platform::OpenURL(url);
}

void NativeAddCross::Reflect(TypeBuilder<NativeAddCross>& t) {
    t.Field("ImageObj", &NativeAddCross::ImageObj);
    t.Field("AllSprites", &NativeAddCross::AllSprites);
    t.Field("AllURL", &NativeAddCross::AllURL);
    t.Message("ChangeNativeAdd", &NativeAddCross::ChangeNativeAdd);
    t.Message("OpenURL", &NativeAddCross::OpenURL);
}

OVERTAKE_REGISTER_COMPONENT(NativeAddCross)
