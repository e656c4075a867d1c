#include "engine/app/ModalPause.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

ModalPause& ModalPause::Current() {
    World& world = World::Require();
    if (auto* p = world.GetSystem<ModalPause>()) return *p;
    return world.AddSystem<ModalPause>();
}

int ModalPause::Push(const std::string& reason) {
    if (entries_.empty()) Begin();
    entries_.push_back({nextId_, reason});
    return nextId_++;
}

void ModalPause::Pop(int id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    entries_.erase(it);
    if (entries_.empty()) End();
}

void ModalPause::Track(bool up, int& id, const std::string& reason) {
    if (up && id == 0) id = Push(reason);
    if (!up && id != 0) {
        Pop(id);
        id = 0;
    }
}

std::vector<std::string> ModalPause::reasons() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.reason);
    return out;
}

void ModalPause::Begin() {
    Time::Hold();
    listenerPauseBefore_ = AudioListener::pause;
    AudioListener::pause = true;
    // A finger held on a pedal when the overlay appears lets go of it; it is not pressed again
    // while it stays down (the UI knows the finger and only moves it).
    if (UiSystem* ui = world_ ? world_->GetSystem<UiSystem>() : nullptr)
        for (const Touch& t : Input::touches()) ui->PointerCancel(t.fingerId);
}

void ModalPause::End() {
    AudioListener::pause = listenerPauseBefore_;
    Time::Release();
}

}  // namespace engine
