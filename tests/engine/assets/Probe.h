#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Curve.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/HandlerList.h"

#include <glm/vec2.hpp>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

enum class ProbeMode
{
    Slow,
    Fast
};
ENGINE_ENUM_NAMES(ProbeMode, {ProbeMode::Slow, "Slow"}, {ProbeMode::Fast, "Fast"})

struct ProbeSettings
{
    float gain = 1.0f;
    std::string name;
    static void DescribeRecord(engine::RecordBuilder<ProbeSettings>& record);
};

// A component with a field of every kind scene files set, which notes the callbacks it gets.
class Probe : public engine::Behaviour
{
    ENGINE_TYPE(Probe, engine::Behaviour)
public:
    float speed = 1.0f;
    int count = 0;
    bool flag = false;
    std::string label;
    ProbeMode mode = ProbeMode::Slow;
    glm::vec2 offset{0.0f};
    engine::Color tint = engine::Color::White();
    engine::Rect area;
    std::vector<int> values;
    std::array<float, 3> triple{};
    ProbeSettings settings;
    std::vector<const engine::TypeInfo*> kinds;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> other;
    std::shared_ptr<engine::Sprite> sprite;
    std::shared_ptr<engine::Sprite> sheetSprite;
    std::shared_ptr<engine::AudioClip> clip;
    std::shared_ptr<engine::GameObject> prefab;
    std::shared_ptr<engine::Curve> curveAsset;
    engine::Curve curve;
    std::shared_ptr<engine::TextAsset> data;
    engine::HandlerList<> onHit;

    int hits = 0;
    int score = 0;
    std::string awakeScene;
    int awakeIndex = -2;

    void Hit() { ++hits; }
    void AddScore(int points) { score += points; }
    std::vector<std::string> shakes; // "duration magnitude" of each Shake, in tenths
    void Shake(float duration, float magnitude)
    {
        shakes.push_back(std::to_string(std::lround(duration * 10)) + " " +
                         std::to_string(std::lround(magnitude * 10)));
    }

    // Every callback of every probe, as "label:Callback", in order.
    static std::vector<std::string>& Events();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Mounts tests/fixtures before the built-in assets and forgets every loaded asset on both ends.
struct FixtureAssets
{
    FixtureAssets();
    ~FixtureAssets();
};
