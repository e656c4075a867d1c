#pragma once
// SceneManager: the build list (index <-> scene name, from assets/scenes/build.json) and
// scene loading. A load by name or index takes effect at the end of the frame; a background
// load reads and builds the new scene over a few frames and holds at progress 0.9 until
// activation is allowed. A bad or unknown scene logs an error and keeps the current scene.
//
// build.json: { "scenes": ["Startup", "MainMenu", ...], "layers": {"Vehicle": 8, ...} }
// A scene file: { "settings": { "<section>": {...} }, "objects": [ ... ] } where each
// settings section is read by the system that registered it (SceneSettings::Register).
// A scene file may instead name a base scene and its changes (SceneOverride.h).

#include "engine/scene/World.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class LoadContext;

/// Progress of a background scene load.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    /// False when the load failed (the old scene stays).
    bool succeeded() const { return succeeded_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool succeeded_ = true;
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

/// Scene-file settings sections ("render": sky colour, fog...). A reader validates its
/// section at load time (failing through the context) and returns what to apply when the
/// scene becomes active.
class SceneSettings {
public:
    using Apply = std::function<void()>;
    using Reader = std::function<Apply(const nlohmann::json& section, LoadContext& ctx)>;
    static void Register(const std::string& section, Reader reader);
    static const Reader* Find(const std::string& section);
    /// Sections a scene without them gets applied with "{}" (defaults), so nothing carries over.
    static std::vector<std::string> Sections();
};

class SceneManager : public WorldSystem {
public:
    /// The scene manager of the current world (created on first use).
    static SceneManager& Get();

    /// Reads build.json of a scene folder; false (and an error) when missing or bad.
    bool LoadBuildList(const std::string& scenesDirectory);
    const std::string& scenesDirectory() const { return scenesDir_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    std::string SceneNameAt(int buildIndex) const;
    int BuildIndexOf(const std::string& name) const;

    // Loads that take effect at the end of the frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static SceneInfo GetActiveScene();

    /// Loads now (start-up, tests). False with *error set when the scene is unknown or bad;
    /// the current scene then stays as it was.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    /// Loads a scene file outside the build list (tests, tools).
    bool LoadSceneFile(const std::string& file, const std::string& name, std::string* error = nullptr);
    const SceneInfo& activeScene() const { return active_; }
    /// Every scene that became active, in order, with the real seconds since the world started
    /// at that moment (what a headless run's summary lists).
    struct SceneChange {
        std::string name;
        double unscaledTime = 0.0;
    };
    const std::vector<SceneChange>& sceneChanges() const { return changes_; }

    void OnAttach(World& world) override { world_ = &world; }
    void EndFrame() override;

private:
    struct Built;
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;  ///< null for a plain load
        int stage = 0;
        std::shared_ptr<Built> built;
    };
    std::shared_ptr<Built> Build(const std::string& file, const std::string& name, std::string* error);
    void Activate(Built& built);
    std::string FileOf(const std::string& name) const;
    void Queue(const std::string& name, std::shared_ptr<AsyncOperation> op);

    World* world_ = nullptr;
    std::vector<SceneChange> changes_;
    std::string scenesDir_ = std::string(OVERTAKE_ASSETS_DIR) + "/scenes";
    std::vector<std::string> buildList_;
    SceneInfo active_;
    std::vector<Pending> pending_;
};

}  // namespace engine
