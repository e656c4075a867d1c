#pragma once
// How the ad components find what they need in the scene: the ad facade object by name, the
// id record and test switch on their own object or an ancestor, and the status and value
// labels by object name (a missing label is skipped).

#include "engine/ads/MainThreadQueue.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

class AddsIdsAll;
class TestModesAllNetworks;

namespace adlookup {

constexpr const char* FacadeObjectName = "AdCallScriptPrefab";

/// The active ad facade object, or nullptr.
engine::SceneObject* FacadeObject();
AddsIdsAll* IdsAbove(const engine::Component& c);
TestModesAllNetworks* TestModesAbove(const engine::Component& c);
/// The records on the ad facade object (nullptr when it or the record is missing).
AddsIdsAll* FacadeIds();
TestModesAllNetworks* FacadeTestModes();
/// Sets the text of the active scene object of that name, when it exists and has a Text.
void SetText(const std::string& objectName, const std::string& text);
/// When the device is offline: writes "No Internet Connection" into "TextInternetDetail"
/// (when the scene has it) and returns false.
bool OnlineOrTell();

/// Lets go of an ad object at the next frame: the ad may be the one whose event is running
/// now (a closed ad replaced from its own closed event).
template <typename T>
void ReleaseLater(std::unique_ptr<T> ad) {
    if (ad) engine::ads::MainThreadQueue::Enqueue([held = std::shared_ptr<T>(std::move(ad))] {});
}

}  // namespace adlookup
