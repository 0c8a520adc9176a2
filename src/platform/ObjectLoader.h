#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;
class ObjectTemplate;
class Resources;
class UiRect;

// Builds scene objects from the JSON object format shared by scene files and object templates:
//   {"name": "Cart", "active": true, "rect": {UiRect fields}, "scripts": [{"type": "Image", ...fields}],
//    "children": [...]}
// "portrait": {UiRect fields} is an optional second placement for screens taller than wide; the
// fields it leaves out are those of "rect". Faulty portrait data is logged and left out.
// A node may instead name a template, {"template": "goods/apple", ...}, and override its name,
// activity, rectangle, script fields (matched by type and order) and children (matched by name).
// References are paths of child names from the nearest template instance (or the file's top);
// a leading '/' starts from the file's top; "#3" names a child by index.
// Problems are logged with the file and the place inside it, and the rest loads.
class ObjectLoader {
  public:
    // Objects deeper than this below the node a load starts from are refused with their branch.
    static constexpr int MaxDepth = 256;
    // Logged when an object's portrait placement is unusable and the object keeps its one placement.
    static constexpr const char* PortraitIgnored = "portrait placement left out";

    ObjectLoader(Resources& resources, std::string file);

    // Loads {"objects": [...]} under the scene root.
    bool LoadScene(const nlohmann::json& doc, SceneObject& sceneRoot);
    // Builds one object (with its branch) under parent; null when the node is unusable.
    SceneObject* LoadObject(const nlohmann::json& node, SceneObject& parent);
    // Objects outside the hierarchy that {"ext": n} references in the node point at.
    void SetExternalObjects(std::vector<SceneObject*> external) { m_external = std::move(external); }
    // Binds the collected references; call once the whole hierarchy exists.
    void ResolveReferences();

    int ProblemCount() const { return m_problems; }

  private:
    struct PendingRef {
        SceneObject* context;
        nlohmann::json value;
        std::function<void(SceneObject*)> bind;
        std::string place;
    };
    SceneObject* Build(const nlohmann::json& node, SceneObject& parent, SceneObject* context,
                       const std::string& place, int depth);
    const nlohmann::json* Expand(const nlohmann::json& node, const std::string& place, int depth);
    void Report(const std::string& place, const std::string& message);
    void ReadPortrait(const nlohmann::json& node, UiRect& rect, const std::string& here);

    Resources& m_resources;
    std::string m_file;
    SceneObject* m_fileRoot = nullptr;
    std::vector<PendingRef> m_refs;
    std::vector<SceneObject*> m_external;
    std::deque<nlohmann::json> m_merged;
    int m_problems = 0;
};

// Merges template overrides into a template's node (see ObjectLoader). Children deeper than
// ObjectLoader::MaxDepth are not merged.
nlohmann::json MergeTemplateNode(const nlohmann::json& base, const nlohmann::json& overrides, int depth = 0);

// Instantiates a template under parent (top of the scene when null), keeping the template's local
// placement. The copy is named "Name(Clone)".
SceneObject* Instantiate(const ObjectTemplate& tmpl, SceneObject* parent = nullptr);
// Copies a live object with its branch and editor fields; references into the copied branch point
// at the copy, references outside stay as they are.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
// The JSON node of a live object's branch (the format above).
nlohmann::json SerializeObject(const SceneObject& root, std::vector<SceneObject*>& external);

} // namespace Platform
