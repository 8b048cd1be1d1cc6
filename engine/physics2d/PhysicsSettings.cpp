/*
 * Keeps the one process-wide settings object and fills it from JSON. Both Load overloads fetch the
 * text their own way and meet in LoadText, which resets to the defaults, parses into a copy and
 * then stores that copy. Parse handles each key on its own, so one bad entry is logged and the
 * rest still apply. The collision matrix holds one 32-bit row per layer and is kept symmetric by
 * every writer here.
 */
#include "engine/physics2d/PhysicsSettings.h"

#include "engine/assets/AssetFiles.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/runtime/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine
{
namespace
{
// Built on first use, so other static initialisers may call it. The two layer names are repeated
// in ResetToDefaults and must be changed in both places.
PhysicsSettings& Storage()
{
    static PhysicsSettings settings = []
    {
        PhysicsSettings s;
        s.layerNames[0] = "Default";
        s.layerNames[2] = "IgnoreRaycast";
        return s;
    }();
    return settings;
}

// Demands exactly count numbers; out must have room for that many floats in a row.
bool ReadVector(const nlohmann::json& j, float* out, int count)
{
    if (!j.is_array() || static_cast<int>(j.size()) != count)
        return false;
    for (int i = 0; i < count; ++i)
    {
        if (!j[static_cast<std::size_t>(i)].is_number())
            return false;
        out[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}
} // namespace

PhysicsSettings& PhysicsSettings::Current()
{
    return Storage();
}

void PhysicsSettings::ResetToDefaults()
{
    PhysicsSettings fresh;
    fresh.layerNames[0] = "Default";
    fresh.layerNames[2] = "IgnoreRaycast";
    // Assigns into the existing object, so references from Current() stay valid and see the new
    // contents. Materials held elsewhere live on through their own shared pointers.
    Storage() = std::move(fresh);
}

std::array<std::uint32_t, PhysicsSettings::LAYER_COUNT> PhysicsSettings::AllCollide()
{
    std::array<std::uint32_t, LAYER_COUNT> all{};
    all.fill(~0u);
    return all;
}

bool PhysicsSettings::Load()
{
    std::string text;
    std::string error;
    const bool read = AssetFiles::Read(ASSET_PATH, text, error);
    return LoadText(read, text, ASSET_PATH, error);
}

// An empty file opens well, yields empty text and is then reported by LoadText as not being a JSON
// object. The fixed error text is used only when the stream has failed.
bool PhysicsSettings::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in)
        text << in.rdbuf();
    return LoadText(static_cast<bool>(in), text.str(), path, "the file cannot be opened");
}

bool PhysicsSettings::LoadText(bool read, const std::string& text, const std::string& name, const std::string& error)
{
    // The reset comes first, so each early return below leaves plain defaults and nothing from an
    // earlier load.
    ResetToDefaults();
    if (!read)
    {
        Log::RuntimeError(name + ": cannot read the physics settings (" + error + "); using the defaults");
        return false;
    }
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next check catches.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded() || !data.is_object())
    {
        Log::RuntimeError(name + ": the physics settings are not a JSON object; using the defaults");
        return false;
    }
    PhysicsSettings parsed = Current();
    const bool ok = parsed.Parse(data, name);
    // Stored even when ok is false, so the entries that did parse take effect.
    Storage() = std::move(parsed);
    return ok;
}

bool PhysicsSettings::Parse(const nlohmann::json& data, std::string_view file)
{
    std::string error;
    bool ok = true;
    const auto fail = [&](const std::string& what)
    {
        Log::RuntimeError(std::string(file) + ": " + what + "; using the defaults for it");
        ok = false;
    };
    // Layers come before ignoredLayerPairs because LayerIndex looks pair names up in layerNames.
    // An absent key is no error and leaves its member as it was.
    if (const auto it = data.find("layers"); it != data.end() && !ParseLayers(*it, error))
        fail("layers: " + error);
    if (const auto it = data.find("ignoredLayerPairs"); it != data.end() && !ParseIgnoredPairs(*it, error))
        fail("ignoredLayerPairs: " + error);
    if (const auto it = data.find("gravity2D"); it != data.end() && !ReadVector(*it, &gravity2D.x, 2))
        fail("gravity2D: expected [x, y]");
    if (const auto it = data.find("gravity3D"); it != data.end() && !ReadVector(*it, &gravity3D.x, 3))
        fail("gravity3D: expected [x, y, z]");
    if (const auto it = data.find("queriesHitTriggers"); it != data.end())
    {
        if (it->is_boolean())
            queriesHitTriggers = it->get<bool>();
        else
            fail("queriesHitTriggers: expected true or false");
    }
    if (const auto it = data.find("materials"); it != data.end() && !ParseMaterials(*it, error))
        fail("materials: " + error);
    return ok;
}

bool PhysicsSettings::ParseLayers(const nlohmann::json& layers, std::string& error)
{
    if (!layers.is_array() || layers.size() > LAYER_COUNT)
        return error = "expected a list of at most 32 names", false;
    // Names are gathered aside, so a bad entry leaves the old list whole. A good list replaces all
    // 32: ["A", "B"] empties slots 2 to 31, the default "IgnoreRaycast" included.
    std::array<std::string, LAYER_COUNT> names;
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        if (!layers[i].is_string())
            return error = "entry " + std::to_string(i) + " is not a name", false;
        names[i] = layers[i].get<std::string>();
    }
    layerNames = std::move(names);
    return true;
}

// Accepts an index or a name and returns -1 for no match. 31 is valid, 32 is not, and 3.0 fails
// because it is not a JSON integer. With duplicate names the lowest index wins, and unnamed layers
// can be reached by index only.
int PhysicsSettings::LayerIndex(const nlohmann::json& value) const
{
    if (value.is_number_integer())
    {
        const long long index = value.get<long long>();
        return index >= 0 && index < LAYER_COUNT ? static_cast<int>(index) : -1;
    }
    if (value.is_string())
        for (int i = 0; i < LAYER_COUNT; ++i)
            if (!layerNames[static_cast<std::size_t>(i)].empty() &&
                layerNames[static_cast<std::size_t>(i)] == value.get<std::string>())
                return i;
    return -1;
}

bool PhysicsSettings::ParseIgnoredPairs(const nlohmann::json& pairs, std::string& error)
{
    if (!pairs.is_array())
        return error = "expected a list of [layer, layer] pairs", false;
    // Starts from all colliding, so the list replaces earlier exclusions instead of adding to
    // them.
    std::array<std::uint32_t, LAYER_COUNT> matrix = AllCollide();
    for (std::size_t i = 0; i < pairs.size(); ++i)
    {
        const nlohmann::json& pair = pairs[i];
        const int a = pair.is_array() && pair.size() == 2 ? LayerIndex(pair[0]) : -1;
        const int b = pair.is_array() && pair.size() == 2 ? LayerIndex(pair[1]) : -1;
        if (a < 0 || b < 0)
            return error = "pair " + std::to_string(i) + " does not name two known layers", false;
        // Both rows are cleared to keep the matrix symmetric: [1, 3] clears bit 3 of row 1 and bit
        // 1 of row 3. [4, 4] stops layer 4 from colliding with itself.
        matrix[static_cast<std::size_t>(a)] &= ~(1u << b);
        matrix[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
    _matrix = matrix;
    return true;
}

bool PhysicsSettings::ParseMaterials(const nlohmann::json& materials, std::string& error)
{
    if (!materials.is_object())
        return error = "expected a record of named materials", false;
    std::map<std::string, std::shared_ptr<PhysicsMaterial2D>, std::less<>> parsed;
    for (auto it = materials.begin(); it != materials.end(); ++it)
    {
        const nlohmann::json& m = *it;
        // m.end() stands for "not given" and selects the default below. A value that is not an
        // object is turned down before anything is read from it.
        const auto friction = m.is_object() ? m.find("friction") : m.end();
        const auto bounciness = m.is_object() ? m.find("bounciness") : m.end();
        const bool frictionOk = friction == m.end() || friction->is_number();
        const bool bouncinessOk = bounciness == m.end() || bounciness->is_number();
        if (!m.is_object() || !frictionOk || !bouncinessOk)
            return error = it.key() + " needs numbers for friction and bounciness", false;
        parsed[it.key()] = PhysicsMaterial2D::Create(
            it.key(), friction == m.end() ? PhysicsMaterial2D::DEFAULT_FRICTION : friction->get<float>(),
            bounciness == m.end() ? 0.0f : bounciness->get<float>());
    }
    // Swaps the whole map only once every entry has passed; materials missing from the new record
    // can no longer be found by name.
    _materials = std::move(parsed);
    return true;
}

bool PhysicsSettings::LayersCollide(int a, int b) const
{
    // An index out of range collides with everything, in line with the all-ones mask from
    // CollisionMask. The check also keeps the shift below within 0 to 31.
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT)
        return true;
    return (_matrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Sets or clears the bit in both rows, so LayersCollide(a, b) and LayersCollide(b, a) agree.
// Indices out of range are ignored.
void PhysicsSettings::SetLayerCollision(int a, int b, bool collide)
{
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT)
        return;
    if (collide)
    {
        _matrix[static_cast<std::size_t>(a)] |= 1u << b;
        _matrix[static_cast<std::size_t>(b)] |= 1u << a;
    }
    else
    {
        _matrix[static_cast<std::size_t>(a)] &= ~(1u << b);
        _matrix[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
}

std::uint32_t PhysicsSettings::CollisionMask(int layer) const
{
    if (layer < 0 || layer >= LAYER_COUNT)
        return ~0u;
    return _matrix[static_cast<std::size_t>(layer)];
}

std::shared_ptr<PhysicsMaterial2D> PhysicsSettings::FindMaterial(std::string_view name) const
{
    // The map's std::less<> compares a string_view directly, so no temporary string is built.
    const auto it = _materials.find(name);
    return it == _materials.end() ? nullptr : it->second;
}

void PhysicsSettings::AddMaterial(std::shared_ptr<PhysicsMaterial2D> material)
{
    // The key is the name at this moment. An equal name replaces the map entry, while holders of
    // the old material keep it. Name() is still readable because std::move empties nothing until
    // the assignment runs.
    if (material)
        _materials[material->Name()] = std::move(material);
}

} // namespace engine
