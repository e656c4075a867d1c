#pragma once
// GraphicsOptionButton: the shared part of the option buttons that mirror a stored option (the
// quality buttons and the lens-flare toggle). On creation the button takes its own image and
// remembers the picture it has as the off picture; every frame it shows onSprite while its
// option is active and the off picture otherwise, changing the image only when it differs.

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class GraphicsOptionButton : public engine::Component {
public:
    engine::Ref<engine::Image> sprite;       ///< the button's own image (taken on creation)
    engine::Ref<engine::Sprite> onSprite;    ///< picture while the option is active (setting)
    engine::Ref<engine::Sprite> offSprite;   ///< the picture the button had on creation

    void Awake() override;
    void Update() override;

protected:
    /// Whether the option this button stands for is active now.
    virtual bool IsOn() const = 0;

    template <typename T>
    static void ReflectPictures(engine::TypeBuilder<T>& t) {
        t.Field("onSprite", &GraphicsOptionButton::onSprite);
    }
};
