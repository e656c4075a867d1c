#pragma once
// NativeAddCross: a home-made cross-promotion tile. It shows a random one of the maker's
// other games at start and every 3 s (game time) after; a tap opens that game's store link,
// always the one of the picture on screen.
//
// Pictures and links pair up by position; with lists of different lengths only the pairs
// both have are used, and with none the tile keeps what it shows and a tap does nothing.

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

class NativeAddCross : public engine::Component {
    OVERTAKE_COMPONENT(NativeAddCross)
public:
    static constexpr float ChangeInterval = 3.0f;

    engine::Ref<engine::Image> ImageObj;
    std::vector<engine::Ref<engine::Sprite>> AllSprites;
    std::vector<std::string> AllURL;

    void ChangeNativeAdd();
    void OpenURL();
    const std::string& currentURL() const { return url; }

    void Start() override;

private:
    std::string url;
};
