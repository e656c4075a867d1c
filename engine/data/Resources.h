#pragma once
// Resources: templates stored as JSON files under the resource folder (assets/resources),
// loaded by path without the extension ("PlayerVehicles/Car1" -> PlayerVehicles/Car1.json),
// cached for the program's life. A path may not leave the resource folder.
//
// A template file holds one root object in the scene object format (engine/data/SceneBuilder.h).

#include "engine/data/Asset.h"

#include <string>

namespace engine {

class SceneObject;

class Resources {
public:
    static void SetRoot(const std::string& directory);
    static const std::string& Root();
    /// The stored root object of the template, or nullptr (error text in *error, if given)
    /// when the file is missing, bad, or the path leaves the resource folder.
    static SceneObject* LoadTemplate(const std::string& path, std::string* error = nullptr);
    /// Like LoadTemplate, for game code: nullptr when absent, with a warning.
    static TemplateRef Load(const std::string& path);
    /// Checks a resource path and gives the file it names; false when it is unsafe.
    static bool ResolvePath(const std::string& path, std::string& file, std::string& error);
    static void ClearCache();
};

}  // namespace engine
