/*
 * Polls IsOn() every frame instead of waiting for a notification, so a change made elsewhere also
 * reaches the picture.
 */
#include "game/frontend/GraphicsOptionButton.h"

using namespace engine;

void GraphicsOptionButton::Awake() {
    sprite = GetComponent<Image>();
    if (sprite) offSprite = sprite->sprite;
}

void GraphicsOptionButton::Update() {
    if (!sprite) return;
    Sprite* wanted = IsOn() ? onSprite.Get() : offSprite.Get();
    if (sprite->sprite.Get() != wanted) sprite->SetSprite(wanted);
}
