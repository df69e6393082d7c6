// Builds scene objects from content files: scenes (content/scenes/<Name>.json) and templates
// (content/templates/...). Broken content is refused with one line that names the file, the
// object path and the field, so a designer always sees where the mistake is.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TypeRegistry.h"

namespace pd {

class Assets;

class LoadContext {
public:
    LoadContext(Assets& a, std::string shownFile) : assets(a), file(std::move(shownFile)) {}
    Assets& assets;
    std::string file;        // the file as shown in messages
    std::string objectPath;  // the object being read
    std::string member;      // "Type.field" being read
    struct Pending {
        std::string path;
        std::string where;
        std::function<std::string(SceneObject*)> assign;
    };
    std::vector<Pending> pending;
    std::string Where() const;  // "file: object: Type.field"
};

class ContentLoader {
public:
    explicit ContentLoader(Assets& assets) : assets_(assets) {}
    // Each returns "" on success or the one-line complaint.
    std::string LoadScene(const std::string& relative, std::vector<std::unique_ptr<SceneObject>>& roots);
    std::string LoadTemplate(const std::string& relative, std::unique_ptr<SceneObject>& root);

private:
    std::string ReadJsonFile(const std::string& relative, Json& out, std::string& shown);
    std::string BuildObject(const Json& j, const std::string& parentPath, LoadContext& ctx,
                            std::unique_ptr<SceneObject>& out);
    std::string ResolvePending(LoadContext& ctx, const std::function<SceneObject*(const std::string&)>& find);
    Assets& assets_;
};

// Copies an object tree; references inside the tree point at the copies afterwards, references
// outside it stay. The copy is not yet part of any scene.
std::unique_ptr<SceneObject> CloneObjectTree(const SceneObject& source);

}  // namespace pd
