#pragma once
// LoadContext: where a scene or template load is (file, object path, field) so that every
// error names them, plus the object references waiting to be resolved once all objects of
// the file exist. CloneContext: the original-to-clone map used to remap references.

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;
class Object;

/// A bad scene or template file. Never escapes the loader: loads report it and build nothing.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadContext {
public:
    using Resolver = std::function<void(SceneObject&, LoadContext&)>;

    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    /// Throws a LoadError naming file, object path and field.
    [[noreturn]] void Fail(const std::string& what) const;
    std::string Where() const;
    /// How many objects deep the load is (1 inside a root object).
    size_t objectDepth() const { return objectPath_.size(); }

    /// Resolves path (first part: a root object of this file) once every object exists.
    void DeferReference(const std::string& path, Resolver resolver);
    void AddRoot(SceneObject* root) { roots_.push_back(root); }
    /// Runs the deferred resolutions; throws on a path that names no object.
    void ResolveReferences();

    struct ObjectScope {
        ObjectScope(LoadContext& c, const std::string& name) : ctx(c) { ctx.objectPath_.push_back(name); }
        ~ObjectScope() { ctx.objectPath_.pop_back(); }
        LoadContext& ctx;
    };
    struct FieldScope {
        FieldScope(LoadContext& c, const std::string& name) : ctx(c) { ctx.fieldPath_.push_back(name); }
        ~FieldScope() { ctx.fieldPath_.pop_back(); }
        LoadContext& ctx;
    };
    struct IndexScope {
        IndexScope(LoadContext& c, size_t i) : ctx(c) { ctx.fieldPath_.push_back("[" + std::to_string(i) + "]"); }
        ~IndexScope() { ctx.fieldPath_.pop_back(); }
        LoadContext& ctx;
    };

private:
    struct Pending {
        std::string path;
        std::vector<std::string> objectPath, fieldPath;
        Resolver resolver;
    };
    SceneObject* Resolve(const std::string& path) const;

    std::string file_;
    std::vector<std::string> objectPath_, fieldPath_;
    std::vector<SceneObject*> roots_;
    std::vector<Pending> pending_;
};

class CloneContext {
public:
    void Map(const Object* original, Object* clone) { map_[original] = clone; }
    /// The clone of a target inside the cloned hierarchy, or the target itself.
    template <typename T> T* Remap(T* target) const {
        if (!target) return nullptr;
        auto it = map_.find(static_cast<const Object*>(target));
        return it == map_.end() ? target : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
