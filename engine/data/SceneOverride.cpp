/*
 * Merges a patch scene into its base at the JSON level, before any object is built. The base is
 * read and checked first; then settings fields, object patches and added objects are written, in
 * that order, into that one copy. Malformed input ends the merge with a load error, and the patch
 * scene itself is not modified. The caller then validates the merged result like an ordinary scene
 * file.
 */
#include "engine/data/SceneOverride.h"
#include "engine/core/FileReader.h"

#include "engine/data/LoadContext.h"
#include "engine/data/SceneBuilder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace engine {

using Json = nlohmann::json;

namespace {

/// Sets `key` of `target` from a patch value; null removes it.
void SetOrRemove(Json& target, const std::string& key, const Json& value) {
    // A null for a key the target lacks changes nothing. Other values replace whole: a patched
    // "position" swaps the full array, not single numbers.
    if (value.is_null())
        target.erase(key);
    else
        target[key] = value;
}

Json ReadBase(const Json& name, const std::string& folder, LoadContext& ctx) {
    LoadContext::FieldScope scope(ctx, "base");
    const std::string base = name.is_string() ? name.get<std::string>() : std::string();
    // The name must be a single path component: "Town_Highway" passes, while "../Town", "a/b" and
    // an empty name fail. A value that is not a string becomes empty here and fails the same way.
    const bool plainName = !base.empty() && base.front() != '.' && base.find('/') == std::string::npos &&
                           base.find('\\') == std::string::npos;
    if (!plainName) ctx.Fail(name.dump() + " is not the name of a scene of this folder");
    const std::string file = (std::filesystem::path(folder) / (base + ".json")).string();
    std::string text, error;
    if (!FileReader::ReadJson(file, text, error, FileReader::kMaxBytes, SceneBuilder::kMaxJsonDepth))
        ctx.Fail("base scene \"" + base + "\" " + (std::filesystem::exists(file) ? "cannot be read (" : "not found (") + error + ")");
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        ctx.Fail("base scene \"" + base + "\" is not valid JSON: " + e.what());
    }
    SceneBuilder::CheckDepth(j, ctx);
    if (!j.is_object()) ctx.Fail("base scene \"" + base + "\" is not a scene object");
    // With this refusal a merge reads one base at most, so two scenes naming each other cannot
    // loop.
    if (SceneOverride::IsOverride(j)) ctx.Fail("base scene \"" + base + "\" is itself an override; a base is a whole scene");
    return j;
}

/// The one object of `roots` at `path` ("Root/Child/Grandchild").
Json& FindObject(Json& roots, const std::string& path, LoadContext& ctx) {
    // list holds the siblings to search. For "Road/Segment 2" the first pass takes "Road", up to
    // the slash at 4; start then becomes 5 and the second pass looks for "Segment 2" among the
    // children of "Road".
    Json* list = &roots;
    Json* found = nullptr;
    size_t start = 0;
    // The equal case gives an empty path, or the empty part after a trailing slash, its own
    // lookup, so "Road/" is not taken for "Road".
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        if (list && list->is_array())
            for (Json& o : *list) {
                if (!o.is_object() || !o.contains("name") || o["name"] != part) continue;
                // The scan goes on after a match in order to notice a sibling of the same name.
                if (found) ctx.Fail("names more than one object \"" + part + "\" in the base scene");
                found = &o;
            }
        if (!found) ctx.Fail("names no object of the base scene (no \"" + part + "\")");
        if (slash == std::string::npos) break;
        list = found->contains("children") ? &(*found)["children"] : nullptr;
        start = slash + 1;
    }
    return *found;
}

void PatchComponents(Json& object, const Json& entries, LoadContext& ctx) {
    LoadContext::FieldScope scope(ctx, "components");
    if (!entries.is_array()) ctx.Fail("\"components\" must be a list");
    if (!object.contains("components")) object["components"] = Json::array();
    Json& components = object["components"];
    for (const Json& entry : entries) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            ctx.Fail("a component entry needs a \"type\" name");
        // Searched anew for each entry, because push_back may move the elements. Components added
        // by earlier entries are found too, so two entries of one new type end up in one
        // component.
        Json* target = nullptr;
        for (Json& c : components)
            if (c.is_object() && c.contains("type") && c["type"] == entry["type"]) {
                target = &c;
                break;
            }
        if (!target) {
            components.push_back(Json::object());
            target = &components.back();
        }
        // This copies "type" as well, which is how a component just added gets its type.
        for (auto it = entry.begin(); it != entry.end(); ++it) SetOrRemove(*target, it.key(), it.value());
    }
}

void PatchObject(Json& object, const Json& patch, LoadContext& ctx) {
    if (!patch.is_object()) ctx.Fail("an override is an object of the keys that change");
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.key() == "children") ctx.Fail("\"children\" cannot be overridden; name a child by its path");
        // A null for "components" fails the list check there, whereas a null for other keys
        // removes them.
        if (it.key() == "components")
            PatchComponents(object, it.value(), ctx);
        else
            SetOrRemove(object, it.key(), it.value());
    }
}

}  // namespace

bool SceneOverride::IsOverride(const Json& scene) { return scene.is_object() && scene.contains("base"); }

Json SceneOverride::Apply(const Json& scene, const std::string& folder, LoadContext& ctx) {
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "base" && it.key() != "settings" && it.key() != "override" && it.key() != "objects" &&
            it.key() != "comment")
            ctx.Fail("unknown key \"" + it.key() + "\" (an override scene has base, settings, override, objects)");
    Json result = ReadBase(scene["base"], folder, ctx);
    if (scene.contains("comment")) result["comment"] = scene["comment"];

    if (scene.contains("settings")) {
        LoadContext::FieldScope scope(ctx, "settings");
        const Json& settings = scene["settings"];
        if (!settings.is_object()) ctx.Fail("\"settings\" must be an object of sections");
        for (auto section = settings.begin(); section != settings.end(); ++section) {
            if (!section.value().is_object()) ctx.Fail("section \"" + section.key() + "\" must be an object of fields");
            // Indexing creates a missing section as null, which the next line turns into an empty
            // object.
            Json& target = result["settings"][section.key()];
            if (!target.is_object()) target = Json::object();
            for (auto field = section.value().begin(); field != section.value().end(); ++field)
                SetOrRemove(target, field.key(), field.value());
        }
    }
    if (scene.contains("override")) {
        const Json& overrides = scene["override"];
        if (!overrides.is_object()) ctx.Fail("\"override\" must map object paths to their changes");
        if (!result.contains("objects")) result["objects"] = Json::array();
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            LoadContext::FieldScope scope(ctx, "override \"" + it.key() + "\"");
            // Patches apply one at a time, so each path is looked up among names as earlier
            // patches left them.
            PatchObject(FindObject(result["objects"], it.key(), ctx), it.value(), ctx);
        }
    }
    // Appended after the overrides, so an added object that shares a name with a base root cannot
    // make an override path ambiguous.
    if (scene.contains("objects")) {
        if (!scene["objects"].is_array()) ctx.Fail("\"objects\" must be a list of objects");
        if (!result.contains("objects")) result["objects"] = Json::array();
        for (const Json& o : scene["objects"]) result["objects"].push_back(o);
    }
    return result;
}

}  // namespace engine
