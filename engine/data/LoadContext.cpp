/*
 * Keeps track of the position in a file being loaded, resolves object references after the objects
 * exist, and looks up cached assets. Object and field scopes push and pop path parts, which Where
 * turns into the prefix of each error from Fail. DeferReference saves the position with each
 * reference, and ResolveReferences restores it, so late errors read like early ones. Roots must be
 * added before references are resolved.
 */
#include "engine/data/LoadContext.h"

#include "engine/data/Asset.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/scene/SceneObject.h"

#include <cstdlib>

namespace engine {

std::string LoadContext::Where() const {
    std::string where = file_;
    if (!objectPath_.empty()) {
        where += ": object ";
        for (size_t i = 0; i < objectPath_.size(); ++i) where += (i ? "/" : "") + objectPath_[i];
    }
    if (!fieldPath_.empty()) {
        where += ": field ";
        for (size_t i = 0; i < fieldPath_.size(); ++i) {
            // An index part attaches without a dot: "wheels", "[2]", "radius" becomes
            // wheels[2].radius.
            bool index = !fieldPath_[i].empty() && fieldPath_[i][0] == '[';
            where += (i && !index ? "." : "") + fieldPath_[i];
        }
    }
    return where;
}

void LoadContext::Fail(const std::string& what) const { throw LoadError(Where() + ": " + what); }

void LoadContext::DeferReference(const std::string& path, Resolver resolver) {
    // Both paths are copied because the scopes that built them will have been popped by the time
    // the reference is resolved.
    pending_.push_back({path, objectPath_, fieldPath_, std::move(resolver)});
}

SceneObject* LoadContext::Resolve(const std::string& path) const {
    size_t slash = path.find('/');
    // For "Car/Body/Wheel" the root name is Car and Find gets "Body/Wheel". Without a slash,
    // substr takes the whole path.
    std::string rootName = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name() != rootName) continue;
        if (slash == std::string::npos) return r;
        // When the rest of the path is not found, the loop goes on, since another root may have
        // the same name.
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->sceneObject();
    }
    return nullptr;
}

void LoadContext::ResolveReferences() {
    for (Pending& p : pending_) {
        objectPath_ = p.objectPath;
        fieldPath_ = p.fieldPath;
        SceneObject* target = Resolve(p.path);
        if (!target) Fail("reference \"" + p.path + "\" names no object of this file");
        // The resolver must not defer further references: growing pending_ during this loop could
        // invalidate p.
        p.resolver(*target, *this);
    }
    objectPath_.clear();
    fieldPath_.clear();
    pending_.clear();
}

// [SECTION] assets

Asset* Assets::FindErased(std::type_index type, const std::string& name) {
    auto& cache = Cache();
    std::string key = Key(type, name);
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto loader = Loaders().find(type);
    if (loader == Loaders().end()) return nullptr;
    std::shared_ptr<Asset> made = loader->second(name);
    // A failed load is not cached, so the next Find for this name runs the loader again.
    if (!made) return nullptr;
    // Taken before made is moved from. The cache shares ownership, so callers must not delete the
    // pointer or count on it after Clear.
    Asset* raw = made.get();
    cache[key] = std::move(made);
    return raw;
}

std::unordered_map<std::type_index, Assets::Loader>& Assets::Loaders() {
    // Built on first call, so loaders can be registered during static initialization in whatever
    // order that runs; Cache works the same way.
    static std::unordered_map<std::type_index, Loader> loaders;
    return loaders;
}

std::unordered_map<std::string, std::shared_ptr<Asset>>& Assets::Cache() {
    static std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
    return cache;
}

}  // namespace engine
