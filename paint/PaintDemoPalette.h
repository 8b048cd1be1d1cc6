#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Color.h"

#include <memory>
#include <vector>

namespace engine
{
struct AudioClip;
class AudioSource;
class GameObject;
} // namespace engine

class SmudgelCustom;

// The paint demo's side panel: its buttons pick the painter's pen colour and tool, mark what is picked by
// enlarging it, and click.
class PaintDemoPalette : public engine::Behaviour
{
    ENGINE_TYPE(PaintDemoPalette, engine::Behaviour)
public:
    engine::Ref<SmudgelCustom> painter;
    std::vector<engine::Color> colors;                     // the pens, by swatch index
    std::vector<engine::Ref<engine::GameObject>> swatches; // same indexes as `colors`
    engine::Ref<engine::GameObject> penTool;
    std::vector<engine::Ref<engine::GameObject>> stampTools; // by brush index
    engine::Ref<engine::GameObject> fillTool;
    float pickedScale = 1.2f;
    engine::Ref<engine::AudioSource> speaker;
    std::shared_ptr<engine::AudioClip> pickClip;
    std::shared_ptr<engine::AudioClip> undoClip;

    void PickColor(int index);
    void PickPen();
    void PickStamp(int brush);
    void PickFill();
    void Undo();
    void Clear();

protected:
    void Start() override;

private:
    void MarkTool(const engine::GameObject* picked);
    void Mark(const engine::Ref<engine::GameObject>& item, bool picked) const;
    void Play(const std::shared_ptr<engine::AudioClip>& clip) const;
};
