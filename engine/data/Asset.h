#pragma once
// Assets: named shared things that scene data refers to by name — audio clips, sprites,
// materials, meshes. Each asset type registers a loader that makes an asset from its name
// on first use (from a file of the asset folder, or synthesized); Assets::Find caches it.
//
// Templates are stored scene-object hierarchies loaded from the resource folder; a
// TemplateRef names one by its resource path ("PlayerVehicles/Car1").

#include "engine/scene/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace engine {

class SceneObject;

class Asset : public Object {
public:
    explicit Asset(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

class Assets {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& name)>;

    /// Registers how assets of type T are made from a name (T needs a static AssetKind()).
    template <typename T> static void SetLoader(Loader loader) { Loaders()[typeid(T)] = std::move(loader); }
    /// Adds a ready-made asset under its name (replacing one of the same name and type).
    template <typename T> static T* Add(std::shared_ptr<T> asset) {
        T* raw = asset.get();
        Cache()[Key(typeid(T), asset->name())] = std::move(asset);
        return raw;
    }
    /// The asset of type T with this name, loading it on first use; nullptr when none can be made.
    template <typename T> static T* Find(const std::string& name) {
        return static_cast<T*>(FindErased(typeid(T), name));
    }
    /// The asset of type T with this name if it is loaded already; never loads.
    template <typename T> static T* Cached(const std::string& name) {
        auto it = Cache().find(Key(typeid(T), name));
        return it == Cache().end() ? nullptr : static_cast<T*>(it->second.get());
    }
    /// Forgets every cached asset (tests, shutdown).
    static void Clear() { Cache().clear(); }

private:
    static std::string Key(std::type_index t, const std::string& name) { return std::string(t.name()) + "|" + name; }
    static Asset* FindErased(std::type_index type, const std::string& name);
    static std::unordered_map<std::type_index, Loader>& Loaders();
    static std::unordered_map<std::string, std::shared_ptr<Asset>>& Cache();
};

/// A template named by its resource path. Get() is the stored (never running) root object.
struct TemplateRef {
    std::string path;
    Ref<SceneObject> root;

    SceneObject* Get() const { return root.Get(); }
    explicit operator bool() const { return static_cast<bool>(root); }
    SceneObject& operator*() const { return *root.Get(); }
    SceneObject* operator->() const { return root.Get(); }
};

}  // namespace engine
