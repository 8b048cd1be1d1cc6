#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class PhysicsMaterial2D;

// Process-wide physics data authored in the asset roots' settings/physics.json: layer names, which layers collide,
// default gravity and the named materials. A world made after a change takes the new gravity; layers and
// materials apply at once.
class PhysicsSettings
{
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr const char* ASSET_PATH = "settings/physics.json";

    std::array<std::string, LAYER_COUNT> layerNames;
    glm::vec2 gravity2D{0.0f, -9.81f};
    glm::vec3 gravity3D{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true; // the default of every query's trigger switch

    static PhysicsSettings& Current();
    static void ResetToDefaults();
    // Replaces the current settings with the file's: the authored one read through the asset roots, or a file on
    // disk. A missing or bad file logs one line naming it and the problem and leaves the defaults for whatever
    // could not be read; false then.
    static bool Load();
    static bool Load(const std::string& path);
    bool Parse(const nlohmann::json& data, std::string_view file);

    bool LayersCollide(int a, int b) const;
    void SetLayerCollision(int a, int b, bool collide);
    std::uint32_t CollisionMask(int layer) const; // bit j set: collides with layer j

    std::shared_ptr<PhysicsMaterial2D> FindMaterial(std::string_view name) const;
    void AddMaterial(std::shared_ptr<PhysicsMaterial2D> material);

private:
    static bool LoadText(bool read, const std::string& text, const std::string& name, const std::string& error);
    bool ParseLayers(const nlohmann::json& layers, std::string& error);
    bool ParseIgnoredPairs(const nlohmann::json& pairs, std::string& error);
    bool ParseMaterials(const nlohmann::json& materials, std::string& error);
    int LayerIndex(const nlohmann::json& value) const;

    std::array<std::uint32_t, LAYER_COUNT> _matrix = AllCollide();
    std::map<std::string, std::shared_ptr<PhysicsMaterial2D>, std::less<>> _materials;

    static std::array<std::uint32_t, LAYER_COUNT> AllCollide();
};

} // namespace engine
