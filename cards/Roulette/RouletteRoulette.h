#pragma once

#include "cards/Roulette/RouletteMofli.h"
#include "cards/Roulette/RouletteRouletteItem.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxBehaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Rigidbody2D;
}

class VyxElement;

// The wheel: a flick spins it, it ticks every turn of `_angleInterval`, and when it has nearly stopped the picture
// nearest the pointer flashes and its reaction plays; the reaction's end deals six new pictures.
class RouletteRoulette : public VyxBehaviour
{
    ENGINE_TYPE(RouletteRoulette, VyxBehaviour)
public:
    using ItemType = RouletteRouletteItem::ItemType;
    static constexpr int ITEM_COUNT = 6;

    std::shared_ptr<engine::AudioClip> _rotationClip; // the tick
    std::shared_ptr<engine::AudioClip> _stopClip;
    float _angleInterval = 30.0f;               // degrees between ticks
    float _preAngle = 0.0f;                     // the wheel's z angle at the last tick, degrees
    float _startRotateVelocityThreshold = 0.0f; // degrees per second
    float _endRotateVelocityThreshold = 0.0f;
    engine::Ref<engine::GameObject> _mark; // the pointer
    std::vector<engine::Ref<RouletteRouletteItem>> _rouletteItems;
    std::vector<engine::Ref<RouletteMofli>> moflis;
    engine::Ref<SequencialObjectController> _callMofli;
    engine::Ref<engine::GameObject> _frontCollider; // blocks the wheel from a reaction's end to the next deal
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    engine::Ref<VyxElement> _vyxElement;
    bool _isRotate = false;
    std::string _setsumei = "Setsumei";
    std::vector<std::shared_ptr<engine::AudioClip>> _setsumeiClips;
    std::string _def = "Def";
    bool _isTest = false;
    ItemType _testItemType = ItemType::Cat;

    // Deals six new pictures and makes the wheel ready at angle 0.
    void Init();
    // `count` distinct outcomes in the order drawn.
    static std::vector<ItemType> GetRandomItems(int count);
    // The picture nearest the pointer, the earlier one on a tie; none without a pointer or pictures.
    RouletteRouletteItem* NearestItem() const;
    // Starts every reaction to `type`.
    void PlayReaction(ItemType type);
    // The spin watch of one frame: start, tick or stop.
    void UpdateRotate();

protected:
    void Start() override;
    void Update() override { UpdateRotate(); }

private:
    void DealItems();
    void HideReactions();
    void StopRotate();
    float Angle() const;
};
