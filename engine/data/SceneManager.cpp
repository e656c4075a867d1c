/*
 * Switches the world between scenes in two steps: a scene file is first parsed, validated and
 * built off to the side, then swapped in by activation. A load that fails in the first step leaves
 * the active scene untouched. Immediate loads run both steps within the call, while queued ones
 * wait in a pending list that the end of each frame works through. Loads by name are checked
 * against the build list, so it has to be read first, and a settings section has to be registered
 * before a file using it is built.
 */
#include "engine/data/SceneManager.h"
#include "engine/core/FileReader.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/LoadContext.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/SceneOverride.h"
#include "engine/scene/Layers.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

namespace engine {

using Json = nlohmann::json;

// [SECTION] settings sections

namespace {
// The function-local map is created on first use, so registering also works from static
// initialisers of other source files.
std::map<std::string, SceneSettings::Reader>& Readers() {
    static std::map<std::string, SceneSettings::Reader> readers;
    return readers;
}
}  // namespace

void SceneSettings::Register(const std::string& section, Reader reader) { Readers()[section] = std::move(reader); }

const SceneSettings::Reader* SceneSettings::Find(const std::string& section) {
    auto it = Readers().find(section);
    return it == Readers().end() ? nullptr : &it->second;
}

// Names come out in the map's sorted order, which is therefore also the order in which settings
// are applied.
std::vector<std::string> SceneSettings::Sections() {
    std::vector<std::string> out;
    for (auto& [name, reader] : Readers()) out.push_back(name);
    return out;
}

// [SECTION] build list

struct SceneManager::Built {
    std::string name;
    ObjectSet objects;
    // One entry per registered section. An entry may be an empty function, which activation skips.
    std::vector<SceneSettings::Apply> settings;
};

SceneManager& SceneManager::Get() {
    World& w = World::Require();
    if (auto* sm = w.GetSystem<SceneManager>()) return *sm;
    return w.AddSystem<SceneManager>();
}

bool SceneManager::LoadBuildList(const std::string& scenesDirectory) {
    std::string file = scenesDirectory + "/build.json";
    std::string text, error;
    if (!FileReader::ReadJson(file, text, error)) {
        Log::Error("No build list: ", error);
        return false;
    }
    try {
        Json j = Json::parse(text);
        std::vector<std::string> scenes;
        for (const Json& s : j.at("scenes")) scenes.push_back(s.get<std::string>());
        if (j.contains("layers")) {
            for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it)
                if (!LayerMask::Define(it.value().get<int>(), it.key()))
                    Log::Error(file, ": layer ", it.key(), " has a number outside 0..31");
        }
        // Assigned only after the scene names and layers have been read, so a list that throws
        // leaves the previous folder and names in place.
        scenesDir_ = scenesDirectory;
        buildList_ = std::move(scenes);
        return true;
    } catch (const Json::exception& e) {
        Log::Error(file, ": bad build list: ", e.what());
        return false;
    }
}

// An index out of range gives an empty name, so the index overloads leave the refusal to the
// lookup in Queue.
std::string SceneManager::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return "";
    return buildList_[static_cast<size_t>(buildIndex)];
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::FileOf(const std::string& name) const { return scenesDir_ + "/" + name + ".json"; }

// [SECTION] loading

std::shared_ptr<SceneManager::Built> SceneManager::Build(const std::string& file, const std::string& name,
                                                         std::string* error) {
    auto fail = [&](const std::string& what) -> std::shared_ptr<Built> {
        if (error) *error = what;
        return nullptr;
    };
    std::string text, readError;
    if (!FileReader::ReadJson(file, text, readError, FileReader::kMaxBytes, SceneBuilder::kMaxJsonDepth))
        return fail("scene \"" + name + "\": cannot read " + readError);
    auto built = std::make_shared<Built>();
    built->name = name;
    try {
        Json j = Json::parse(text);
        LoadContext ctx(file);
        SceneBuilder::CheckDepth(j, ctx);
        // The merged scene replaces j here, so the key, settings and object checks below treat an
        // override like a whole scene. Its base is looked up in the folder of this file.
        if (SceneOverride::IsOverride(j)) j = SceneOverride::Apply(j, std::filesystem::path(file).parent_path().string(), ctx);
        if (!j.is_object()) ctx.Fail("a scene file is an object with \"objects\" (and \"settings\")");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "objects" && it.key() != "settings" && it.key() != "comment")
                ctx.Fail("unknown key \"" + it.key() + "\" (expected objects, settings)");
        static const Json kNoSettings = Json::object(), kNoObjects = Json::array();
        const Json& settings = j.contains("settings") ? j["settings"] : kNoSettings;
        if (!settings.is_object()) ctx.Fail("\"settings\" must be an object of sections");
        // The loop after this one visits registered sections only, so a misspelled name would go
        // unnoticed without this check.
        for (auto it = settings.begin(); it != settings.end(); ++it)
            if (!SceneSettings::Find(it.key())) ctx.Fail("unknown settings section \"" + it.key() + "\"");
        for (const std::string& section : SceneSettings::Sections()) {
            LoadContext::FieldScope scope(ctx, "settings." + section);
            const Json& value = settings.contains(section) ? settings[section] : kNoSettings;
            built->settings.push_back((*SceneSettings::Find(section))(value, ctx));
        }
        built->objects = SceneBuilder::BuildObjects(j.contains("objects") ? j["objects"] : kNoObjects, ctx);
    } catch (const Json::exception& e) {
        return fail(file + ": not valid JSON: " + e.what());
    } catch (const LoadError& e) {
        return fail(e.what());
    }
    return built;
}

void SceneManager::Activate(Built& built) {
    World& w = world_ ? *world_ : World::Require();
    w.UnloadSceneObjects();
    // Set before the settings run and the objects are adopted, so code called from those steps or
    // from OnSceneLoaded already sees the new scene as the active one.
    active_ = {built.name, BuildIndexOf(built.name)};
    changes_.push_back({built.name, w.time().unscaledTime});
    // Each scene starts a run of its own seed, before its objects wake and draw (Random.h).
    Random::StartRun();
    for (auto& apply : built.settings)
        if (apply) apply();
    Log::Info(built.name);
    w.Adopt(std::move(built.objects));
    for (auto& s : w.systems()) s->OnSceneLoaded();
}

bool SceneManager::LoadSceneFile(const std::string& file, const std::string& name, std::string* error) {
    std::string why;
    auto built = Build(file, name, &why);
    if (!built) {
        Log::Error("Scene load failed: ", why);
        if (error) *error = why;
        return false;
    }
    Activate(*built);
    return true;
}

bool SceneManager::LoadSceneNow(const std::string& name, std::string* error) {
    if (BuildIndexOf(name) < 0) {
        std::string why = "scene \"" + name + "\" is not in the build list (" + scenesDir_ + "/build.json)";
        Log::Error("Scene load failed: ", why);
        if (error) *error = why;
        return false;
    }
    return LoadSceneFile(FileOf(name), name, error);
}

void SceneManager::Queue(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    if (BuildIndexOf(name) < 0) {
        Log::Error("LoadScene: scene \"", name, "\" is not in the build list");
        // Marks a refused request as finished, so a caller polling isDone() does not wait for an
        // entry that was never queued.
        if (op) {
            op->done_ = true;
            op->succeeded_ = false;
            op->progress_ = 1.0f;
        }
        return;
    }
    pending_.push_back({name, std::move(op), 0, nullptr});
}

void SceneManager::LoadScene(const std::string& name) { Get().Queue(name, nullptr); }
void SceneManager::LoadScene(int buildIndex) { Get().Queue(Get().SceneNameAt(buildIndex), nullptr); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Get().Queue(name, op);
    return op;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return LoadSceneAsync(Get().SceneNameAt(buildIndex));
}

SceneInfo SceneManager::GetActiveScene() { return Get().active_; }

void SceneManager::EndFrame() {
    if (pending_.empty()) return;
    // A plain load wins at once, and of several asked for in one frame the last one does, once
    // (two components handing over to the same scene load it one time); background loads
    // advance one stage per frame.
    for (size_t i = pending_.size(); i-- > 0;) {
        // The backward search finds the newest plain load. With plain loads A and B pending, i is
        // 1 at B, and both entries are erased before B loads. An entry queued after B stays for a
        // later frame.
        if (!pending_[i].op) {
            std::string name = pending_[i].name;
            pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(i) + 1);
            LoadSceneNow(name);
            return;
        }
    }
    // No plain load is left at this point, so op is set in every entry. Only the front entry
    // advances; while it waits for activation, those behind it wait too.
    Pending& p = pending_.front();
    if (p.stage == 0) {
        p.op->progress_ = 0.3f;  // reading starts next frame so the caller sees progress move
        p.stage = 1;
        return;
    }
    // Reading, parsing and building all happen in this one call. Success falls through to the
    // stage 2 test, so with activation allowed the scene goes live in the same frame: progress is
    // 0.3 after the first EndFrame that handles the entry and 1.0 after the second.
    if (p.stage == 1) {
        std::string why;
        p.built = Build(FileOf(p.name), p.name, &why);
        if (!p.built) {
            Log::Error("Scene load failed: ", why);
            p.op->done_ = true;
            p.op->succeeded_ = false;
            p.op->progress_ = 1.0f;
            pending_.erase(pending_.begin());
            return;
        }
        p.op->progress_ = 0.9f;
        p.stage = 2;
    }
    if (p.stage == 2 && p.op->allowSceneActivation) {
        // p refers into pending_, so its pointers are copied before the erase ends the entry.
        // Erasing before activation also keeps the list consistent if the new scene's code queues
        // another load.
        auto op = p.op;
        auto built = p.built;
        pending_.erase(pending_.begin());
        Activate(*built);
        // Set after activation, so a successful isDone() means the new scene is already in place.
        op->progress_ = 1.0f;
        op->done_ = true;
    }
}

}  // namespace engine
