/*
 * Turns a resource path into the root object of a template built from a JSON file. A lookup tries
 * the cache first; on a miss the path is checked against the folder, the file is read, parsed and
 * built, and the resulting set is kept under the path string. The root folder, the cache and the
 * paths being built share one process-wide state, which is used here without locking.
 */
#include "engine/data/Resources.h"
#include "engine/core/FileReader.h"

#include "engine/core/Log.h"
#include "engine/data/LoadContext.h"
#include "engine/data/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

namespace engine {

namespace fs = std::filesystem;

namespace {
struct ResourceState {
    std::string root = std::string(OVERTAKE_ASSETS_DIR) + "/resources";
    std::map<std::string, std::unique_ptr<ObjectSet>> templates;
    std::set<std::string> loading;  // cycle guard
};
ResourceState& State() {
    static ResourceState state;
    return state;
}
}  // namespace

void Resources::SetRoot(const std::string& directory) {
    State().root = directory;
    // Entries are keyed by path without the root, so those of the old folder would otherwise
    // answer for the new one.
    ClearCache();
}

const std::string& Resources::Root() { return State().root; }

void Resources::ClearCache() { State().templates.clear(); }

bool Resources::ResolvePath(const std::string& path, std::string& file, std::string& error) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        error = "template path \"" + path + "\" is not a relative resource path";
        return false;
    }
    // Whole components are compared, so "a..b" passes, while "a/../b" is refused even though it
    // would stay inside.
    for (const auto& part : fs::path(path))
        if (part == "..") {
            error = "template path \"" + path + "\" leaves the resource folder";
            return false;
        }
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(Root()), ec);
    fs::path full = fs::weakly_canonical(fs::path(Root()) / (path + ".json"), ec);
    // A link inside the folder may still point out of it: compare the resolved paths.
    auto rel = full.lexically_relative(root);
    // With root /r, a target of /x/y.json gives ../x/y.json and its first part is refused.
    if (ec || rel.empty() || *rel.begin() == "..") {
        error = "template path \"" + path + "\" leaves the resource folder";
        return false;
    }
    file = full.string();
    return true;
}

SceneObject* Resources::LoadTemplate(const std::string& path, std::string* error) {
    ResourceState& s = State();
    auto fail = [&](const std::string& what) -> SceneObject* {
        if (error) *error = what;
        return nullptr;
    };
    // Only paths that passed the checks and built get an entry, so a hit skips both. Failures are
    // not stored; the next call tries again.
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second->roots.front();

    std::string file, why;
    if (!ResolvePath(path, file, why)) return fail(why);
    std::string text, readError;
    if (!FileReader::ReadJson(file, text, readError, FileReader::kMaxBytes, SceneBuilder::kMaxJsonDepth))
        return fail("no template \"" + path + "\" (" + readError + ")");
    if (s.loading.count(path)) return fail("template \"" + path + "\" contains itself");

    s.loading.insert(path);
    std::unique_ptr<ObjectSet> set;
    std::string failure;
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        LoadContext ctx(file);
        SceneBuilder::CheckDepth(j, ctx);
        set = std::make_unique<ObjectSet>(SceneBuilder::BuildObject(j, ctx));
    } catch (const nlohmann::json::exception& e) {
        failure = file + ": not valid JSON: " + e.what();
    } catch (const LoadError& e) {
        failure = e.what();
    }
    // Runs after success and after either caught error. A path left in the set would make its next
    // uncached load report a cycle.
    s.loading.erase(path);
    if (!set) return fail(failure);
    SceneObject* root = set->roots.front();
    s.templates[path] = std::move(set);
    return root;
}

TemplateRef Resources::Load(const std::string& path) {
    std::string error;
    SceneObject* root = LoadTemplate(path, &error);
    if (!root) {
        Log::Warning("Resources.Load: ", error);
        return {};
    }
    return {path, Ref<SceneObject>(root)};
}

}  // namespace engine
