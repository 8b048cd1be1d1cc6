/*
 * Turns the JSON of a scene or template into GameObjects in two passes. ReadRoots builds the whole
 * object tree with transforms and components, indexing roots by name and queueing each component's
 * fields; ReadFields then works through the queue, with the reader itself serving as the context
 * that resolves references. The queue points into the parsed document and the built objects, so
 * both must stay alive until the second pass ends. Scene loading hands the roots to the scene only
 * after that, so a load that fails as a whole adds nothing to it.
 */
#include "engine/assets/SceneFile.h"

#include "JsonText.h"

#include "engine/assets/AssetFiles.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/object/TypeInfo.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <vector>

namespace engine
{
namespace
{

using nlohmann::json;

constexpr int MAX_DEPTH = 64; // deeper nesting in a file is refused rather than risking the stack

// Builds the objects of one file, then reads the components' fields once every object exists, so that
// references may point forwards.
class FileReader : public FieldContext
{
public:
    explicit FileReader(std::string_view file) : _file(file) {}

    std::string_view File() const override { return _file; }
    GameObject* ResolveObject(std::string_view path, std::string& error) override;
    Component* ResolveComponent(std::string_view path, const TypeInfo& type, std::string& error) override;
    // Called without a path from inside a field's value, so the location comes from `_reading`,
    // which ReadComponentFields sets before each read.
    void Problem(std::string_view message) override { Problem(_reading, std::string(message)); }

    bool ReadRoots(const json& document, std::vector<std::unique_ptr<GameObject>>& roots, std::string& error);
    void ReadFields();

private:
    // A component whose fields wait for the second pass. Neither pointer owns anything: `fields`
    // points into the document given to ReadRoots, and `path` is kept only for messages.
    struct PendingFields
    {
        Component* component;
        const json* fields;
        std::string path;
    };

    std::unique_ptr<GameObject> ReadObject(const json& j, const std::string& parentPath, int depth);
    void ReadTransform(const json& j, GameObject& object, const std::string& path);
    void ReadComponents(const json& j, GameObject& object, const std::string& path);
    void ReadComponentFields(const PendingFields& pending);
    // `path` is empty when a root entry itself is malformed, and the message then names just the
    // file.
    void Problem(const std::string& path, const std::string& message)
    {
        Log::RuntimeError(_file + ": " + (path.empty() ? "" : path + ": ") + message);
    }

    std::string _file;
    std::string _reading; // "OBJECT/PATH: Class.field" of the field being read, for problems inside its value
    // A scene of a thousand roots resolves a thousand references: looking each up by name keeps that linear.
    std::unordered_map<std::string, std::vector<GameObject*>> _rootsByName;
    std::vector<PendingFields> _pending;
};

// Splits the path at its first slash: "Top/Panel/Label" looks up roots named "Top" and asks each
// for the child "Panel/Label". A path with no slash yields the first root of that name. It depends
// on the index that ReadRoots fills, so it finds nothing before then.
GameObject* FileReader::ResolveObject(std::string_view path, std::string& error)
{
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const auto named = _rootsByName.find(std::string(head));
    if (named == _rootsByName.end())
        return error = "no object at " + std::string(path), nullptr;
    // Roots of the same name are tried in file order, as a scene's own lookup does.
    for (GameObject* root : named->second)
    {
        if (slash == std::string_view::npos)
            return root;
        if (GameObject* found = root->FindChild(path.substr(slash + 1)))
            return found;
    }
    return error = "no object at " + std::string(path), nullptr;
}

Component* FileReader::ResolveComponent(std::string_view path, const TypeInfo& type, std::string& error)
{
    GameObject* object = ResolveObject(path, error);
    if (!object)
        return nullptr;
    if (Component* found = object->GetComponent(type))
        return found;
    return error = std::string(path) + " has no " + type.name, nullptr;
}

bool FileReader::ReadRoots(const json& document, std::vector<std::unique_ptr<GameObject>>& roots, std::string& error)
{
    // Only a wrong outer shape fails the file; a bad entry inside the list is logged by
    // ReadObject, returns null and is skipped.
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array())
        return error = _file + ": expected {\"objects\": [...]}", false;
    for (const json& entry : document["objects"])
        if (auto object = ReadObject(entry, "", 0))
        {
            // The raw pointer stays valid after the move below, since moving the unique_ptr does
            // not move the object.
            _rootsByName[object->Name()].push_back(object.get());
            roots.push_back(std::move(object));
        }
    return true;
}

// Builds one object and, recursively, its children. Returns null only for an entry that is not a
// JSON object or is nested too deep; other faults are logged and the object is kept.
std::unique_ptr<GameObject> FileReader::ReadObject(const json& j, const std::string& parentPath, int depth)
{
    if (!j.is_object())
    {
        Problem(parentPath, "an object entry must be a JSON object");
        return nullptr;
    }
    // Roots have depth 0, so an object at depth 64 is still read, while one at 65 is dropped along
    // with its subtree.
    if (depth > MAX_DEPTH)
    {
        Problem(parentPath, "objects nested deeper than " + std::to_string(MAX_DEPTH));
        return nullptr;
    }
    std::string name = "GameObject";
    if (const auto it = j.find("name"); it != j.end())
    {
        if (it->is_string())
            name = it->get<std::string>();
        else
            Problem(parentPath, "an object name must be a string");
    }
    // This path is for messages and need not be unique, as siblings may share a name.
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    auto object = std::make_unique<GameObject>(name);
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        const std::string& key = it.key();
        // These members are handled outside this loop, the last three in a fixed order whatever
        // order the file's members come in.
        if (key == "name" || key == "children" || key == "components" || key == "transform")
            continue;
        // The branches that also test the type come first, so a known key reaches the "wrong type"
        // branch only when its value does not fit; the setter is then not called.
        if (key == "active" && it->is_boolean())
            object->SetActive(it->get<bool>());
        else if (key == "tag" && it->is_string())
            object->SetTag(it->get<std::string>());
        else if (key == "layer" && it->is_number_integer())
            object->SetLayer(it->get<int>());
        else if (key == "active" || key == "tag" || key == "layer")
            Problem(path, key + " has the wrong type");
        else
            Problem(path, "unknown object member " + key);
    }
    if (const auto it = j.find("transform"); it != j.end())
        ReadTransform(*it, *object, path);
    if (const auto it = j.find("components"); it != j.end())
        ReadComponents(*it, *object, path);
    if (const auto it = j.find("children"); it != j.end())
    {
        if (!it->is_array())
            Problem(path, "children must be a list");
        else
            for (const json& child : *it)
                if (auto built = ReadObject(child, path, depth + 1))
                    object->AddChild(std::move(built));
    }
    return object;
}

void FileReader::ReadTransform(const json& j, GameObject& object, const std::string& path)
{
    if (!j.is_object())
        return Problem(path, "transform must be {position, rotation, scale}");
    Transform& t = object.GetTransform();
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        std::string error;
        const std::string& key = it.key();
        // A copy, because the shorthand forms below are expanded in place and the document is
        // const.
        json value = *it;
        if (key == "position" || key == "scale")
        {
            // A 2D placement may leave out z.
            if (value.is_array() && value.size() == 2)
                value.push_back(key == "scale" ? 1.0 : 0.0);
            // Starts from the current value and is stored only if the read succeeds, so a bad
            // member leaves the transform as it was. The shorthand [2, 3] has by now become [2, 3,
            // 0] for a position or [2, 3, 1] for a scale.
            glm::vec3 v = key == "position" ? t.LocalPosition() : t.LocalScale();
            if (!FieldCodec<glm::vec3>::Read(value, v, *this, error))
                Problem(path, "transform " + key + ": " + error);
            else if (key == "position")
                t.SetLocalPosition(v);
            else
                t.SetLocalScale(v);
        }
        else if (key == "rotation")
        {
            // A single number is a rotation about z, as 2D scenes mostly need.
            if (value.is_number())
                value = json::array({0.0, 0.0, value});
            // A plain 90 arrives here as [0, 0, 90], so the codec sees the same form as a full
            // rotation.
            glm::quat q = t.LocalRotation();
            if (!FieldCodec<glm::quat>::Read(value, q, *this, error))
                Problem(path, "transform rotation: " + error);
            else
                t.SetLocalRotation(q);
        }
        else
            Problem(path, "unknown transform member " + key);
    }
}

// Creates the listed components on the object but only queues their fields, because a field may
// refer to an object or component that has not been built yet.
void FileReader::ReadComponents(const json& j, GameObject& object, const std::string& path)
{
    if (!j.is_array())
        return Problem(path, "components must be a list");
    for (const json& entry : j)
    {
        if (!entry.is_object() || !entry.contains("class") || !entry["class"].is_string())
        {
            Problem(path, "a component needs a class");
            continue;
        }
        const std::string className = entry["class"].get<std::string>();
        // Unknown members are reported without giving up on the component, which is still created
        // below.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.key() != "class" && it.key() != "fields")
                Problem(path + " " + className, "unknown component member " + it.key());
        const TypeInfo* type = TypeRegistry::Find(className);
        Component* component = nullptr;
        // The object already has its transform, so an entry of this class uses that one instead of
        // adding another. Its fields are read in the second pass, after any "transform" member has
        // been applied.
        if (type == &Transform::StaticType())
            component = &object.GetTransform();
        else if (!type)
            Problem(path, "unknown class " + className);
        else if (!type->create || !type->IsA(Component::StaticType()))
            Problem(path, className + " is not a component that can be created");
        else
            component = &object.AddComponent(type->create());
        // Null here means that the class was refused and already reported, so its fields are not
        // queued.
        if (!component)
            continue;
        if (const auto fields = entry.find("fields"); fields != entry.end())
        {
            if (fields->is_object())
                _pending.push_back({component, &*fields, path});
            else
                Problem(path + " " + className, "fields must be an object");
        }
    }
}

// Must follow ReadRoots, while the document is still alive. Fields are read in the order they were
// queued: an object's own components come before those of its children, and roots follow file
// order.
void FileReader::ReadFields()
{
    for (const PendingFields& pending : _pending)
        ReadComponentFields(pending);
    _pending.clear();
}

void FileReader::ReadComponentFields(const PendingFields& pending)
{
    Component& component = *pending.component;
    const TypeInfo& type = component.Type();
    for (auto it = pending.fields->begin(); it != pending.fields->end(); ++it)
    {
        const TypeInfo* owner = nullptr;
        // FindField also reports through `owner` the type the field belongs to, and that type's
        // `self` supplies the pointer that the field's reader works on.
        const FieldInfo* field = type.FindField(it.key(), &owner);
        if (!field)
        {
            Problem(pending.path, type.name + " has no field " + it.key());
            continue;
        }
        std::string error;
        // Set before the read so that problems found inside the value can be located. Path
        // "Top/Panel", class "Label" and field "size" give "Top/Panel: Label.size".
        _reading = pending.path + ": " + type.name + "." + it.key();
        // A failed read is logged and the loop moves on, so one bad value does not stop the
        // component's other fields.
        if (!field->read(owner->self(component), *it, *this, error))
            Problem(_reading, error);
    }
}

bool ParseDocument(std::string_view bytes, std::string_view file, json& document, std::string& error)
{
    if (JsonText::Parse(bytes, document, error))
        return true;
    error.insert(0, std::string(file) + ": ");
    return false;
}

bool ReadFile(std::string_view path, std::string& bytes, std::string& error)
{
    if (!AssetFiles::Read(path, bytes, error))
        return error = std::string(path) + ": " + error, false;
    return true;
}

} // namespace

bool SceneFile::Load(std::string_view path, Scene& scene, std::string& error)
{
    std::string bytes;
    return ReadFile(path, bytes, error) && Parse(bytes, path, scene, error);
}

bool SceneFile::Parse(std::string_view bytes, std::string_view file, Scene& scene, std::string& error)
{
    // Checked before any parsing, so a running scene is refused whatever the bytes contain.
    if (scene.IsActivated())
        return error = std::string(file) + ": cannot load into a running scene", false;
    // Declared in this scope because the reader keeps pointers into it until ReadFields returns.
    json document;
    if (!ParseDocument(bytes, file, document, error))
        return false;
    FileReader reader(file);
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!reader.ReadRoots(document, roots, error))
        return false;
    reader.ReadFields();
    // Ownership passes to the scene here, once all fields have been read and nothing further can
    // make the load fail.
    for (auto& root : roots)
        scene.AddRoot(std::move(root));
    return true;
}

std::unique_ptr<GameObject> SceneFile::LoadTemplate(std::string_view path, std::string& error)
{
    std::string bytes;
    if (!ReadFile(path, bytes, error))
        return nullptr;
    return ParseTemplate(bytes, path, error);
}

std::unique_ptr<GameObject> SceneFile::ParseTemplate(std::string_view bytes, std::string_view file, std::string& error)
{
    json document;
    if (!ParseDocument(bytes, file, document, error))
        return nullptr;
    FileReader reader(file);
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!reader.ReadRoots(document, roots, error))
        return nullptr;
    // Counts the roots that were built, not the entries listed, so malformed entries that were
    // skipped do not count. Checking before ReadFields avoids reading fields for a template that
    // is refused.
    if (roots.size() != 1)
        return error = std::string(file) + ": a template has exactly one root object", nullptr;
    reader.ReadFields();
    return std::move(roots.front());
}

} // namespace engine
