/*
 * Looks up parts of one component type's record and keeps a process-wide table of such records by
 * name. The finders return pointers into the record's own containers, or null for an unknown name.
 * The table stores bare pointers, so a registered record must stay alive.
 */
#include "engine/scene/ComponentType.h"

#include "engine/core/Log.h"

namespace engine {

const FieldInfo* ComponentType::FindField(const std::string& field) const {
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MessageHandler* ComponentType::FindMessage(const std::string& message) const {
    auto it = messages.find(message);
    return it == messages.end() ? nullptr : &it->second;
}

const SequenceStarter* ComponentType::FindSequence(const std::string& sequence) const {
    auto it = sequences.find(sequence);
    return it == sequences.end() ? nullptr : &it->second;
}

bool ComponentType::Is(const ComponentType& other) const {
    if (this == &other) return true;
    // Recurses, so indirect bases match too: if C lists B and B lists A, C.Is(A) holds.
    for (const ComponentType* b : bases)
        if (b->Is(other)) return true;
    return false;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(const ComponentType* type) {
    // emplace leaves an existing entry alone, so the first type under a name stays; adding the
    // same record again is silent.
    auto [it, inserted] = types_.emplace(type->name, type);
    if (!inserted && it->second != type) Log::Error("Component type registered twice: ", type->name);
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> TypeRegistry::All() const {
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : types_) out.push_back(type);
    return out;
}

}  // namespace engine
