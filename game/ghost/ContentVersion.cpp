/*
 * Computes one number that identifies the content a run is driven on. Starting from the scene
 * file, Collect follows each string that resolves to a template file and gathers labels and bytes
 * in a map; the scene's base and the car's template join the same map. Of then hashes the map in
 * label order, followed by the physics settings.
 */
#include "game/ghost/ContentVersion.h"

#include "engine/core/ByteCodec.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/physics/Physics.h"
#include "game/setup/GameRules.h"
#include "game/setup/VehicleList.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using namespace engine;

namespace {

bool ReadFile(const std::string& path, std::string& text) {
    // Binary mode keeps line endings as stored, so the hash sees the file's exact bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

/// Every JSON string of the text (escapes kept as written): the candidates for paths.
std::vector<std::string> Strings(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') continue;
        // A backslash skips the character after it, so an escaped quote does not end the string.
        // If the closing quote is missing, the scan stops at the end of the text and substr cuts
        // the length to what is there.
        size_t j = i + 1;
        while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
        // Texts over 128 bytes are dropped as path candidates; their bytes still count through the
        // file that holds them.
        if (j - i - 1 <= 128) out.push_back(text.substr(i + 1, j - i - 1));
        i = j;
    }
    return out;
}

/// A text that names a template file of the resource folder: its file.
bool TemplateFile(const std::string& path, std::string& file) {
    if (path.empty() || path.find_first_of("\\\"") != std::string::npos) return false;
    std::string error;
    std::error_code ec;
    return Resources::ResolvePath(path, file, error) && std::filesystem::is_regular_file(file, ec);
}

/// Adds the file and, through its texts, every template it reaches (each once, by path).
void Collect(const std::string& label, const std::string& text, std::map<std::string, std::string>& files) {
    // A label already present ends the walk here, so templates that name each other do not recurse
    // forever.
    if (!files.emplace(label, text).second) return;
    for (const std::string& s : Strings(text)) {
        std::string file, content;
        if (!files.count("template:" + s) && TemplateFile(s, file) && ReadFile(file, content)) Collect("template:" + s, content, files);
    }
}

}  // namespace

PhysicsSettings PhysicsSettings::Current() {
    return {Time::fixedDeltaTime(), Physics::gravity().y, GameRules::GameplayTimeScale, Time::targetFrameRate()};
}

uint64_t ContentVersion::Of(const std::string& scenesDirectory, const std::string& scene, int carIndex,
                            const PhysicsSettings& physics) {
    std::string text;
    if (!ReadFile(scenesDirectory + "/" + scene + ".json", text)) return 0;
    // The sorted order makes the hash independent of the order in which files are found.
    std::map<std::string, std::string> files;  // label -> bytes, in label order
    Collect("scene:" + scene, text, files);
    // A scene made from another names it as "base": that file's bytes count too.
    for (const std::string& s : Strings(text)) {
        std::string base;
        // Every string of the scene is tried as a scene name, not just the value of "base", so one
        // that happens to match a scene file brings that file in as well.
        if (s.find('/') == std::string::npos && s != scene && ReadFile(scenesDirectory + "/" + s + ".json", base))
            Collect("scene:" + s, base, files);
    }
    std::string car, carFile;
    // The car index counts only through its template; if that cannot be read, nothing is added and
    // a hash is still returned.
    if (TemplateFile(VehicleList::TemplatePath(carIndex), carFile) && ReadFile(carFile, car))
        Collect("template:" + VehicleList::TemplatePath(carIndex), car, files);

    uint64_t h = kFnv64Basis;
    for (const auto& [label, bytes] : files) {
        // The extra byte is the label's terminating zero. With the size hashed ahead of the bytes,
        // it marks where each part ends, so text moved from one file to the next does not feed the
        // hash the same sequence.
        h = Fnv1a64(h, label.data(), label.size() + 1);
        const uint64_t size = bytes.size();
        h = Fnv1a64(h, &size, sizeof size);
        h = Fnv1a64(h, bytes.data(), bytes.size());
    }
    // The raw bytes go in one field after another. Changing this order or a field's type changes
    // the result, and runs stored under the old value would no longer match.
    h = Fnv1a64(h, &physics.fixedDeltaTime, sizeof physics.fixedDeltaTime);
    h = Fnv1a64(h, &physics.gravityY, sizeof physics.gravityY);
    h = Fnv1a64(h, &physics.timeScale, sizeof physics.timeScale);
    h = Fnv1a64(h, &physics.frameRate, sizeof physics.frameRate);
    return h;
}
