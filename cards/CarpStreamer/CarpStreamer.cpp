/*
 * Moves a streamer through two states, STOP and SWIM. OnGenerate disables touch, sets up colour
 * and bobbing, and lets the steam routine enable touch again. While stopped, Update writes the
 * height from a sine around curY; once swimming, it writes a constant velocity instead. A release
 * decides between them by how far right the streamer was dragged since the touch began, and
 * nothing here but Setup leads back to STOP.
 */
#include "cards/CarpStreamer/CarpStreamer.h"

#include "cards/CarpStreamer/CarpStreamerMofli.h"
#include "core/audio/AudioManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AudioClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "shell/toolbar/ToolMenu.h"
#include "touch/sequence/SequencialObjectController.h"

#include <cmath>

ENGINE_DEFINE_TYPE(CarpStreamer)

void CarpStreamer::Describe(engine::TypeBuilder<CarpStreamer>& type)
{
    type.Field("state", &CarpStreamer::state)
        .Field("colorBaseSprites", &CarpStreamer::colorBaseSprites)
        .Field("mofli", &CarpStreamer::mofli)
        .Field("sortingGroup", &CarpStreamer::sortingGroup)
        .Field("steamSoc", &CarpStreamer::steamSoc)
        .Field("touchSE", &CarpStreamer::touchSE)
        .Field("flyawaySE", &CarpStreamer::flyawaySE)
        .Operation("OnGenerate", &CarpStreamer::OnGenerate)
        .Operation("Setup", &CarpStreamer::Setup);
}

std::vector<engine::Color> CarpStreamer::BodyColors()
{
    // Channels are given from 0 to 255 and scaled to 0 to 1, so 90 becomes about 0.35.
    const auto rgb = [](float r, float g, float b) { return engine::Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    return {rgb(255, 90, 183), rgb(248, 169, 0), rgb(53, 53, 53), rgb(87, 178, 32), rgb(242, 82, 82), rgb(0, 156, 255)};
}

void CarpStreamer::OnGenerate()
{
    // No grabbing until the steam has cleared.
    SetIsEnabled(false);
    Setup();
    // An earlier steam run is stopped first, so two runs never wait on the same steam.
    StopRoutine(_steamRoutine);
    _steamRoutine = StartRoutine(SteamRoutine());
}

void CarpStreamer::Setup()
{
    state = CarpStreamerState::STOP;
    // The current height becomes the middle of the bobbing, so the streamer must be in its place
    // before Setup runs.
    curY = GetTransform().Position().y;
    elapsedTime = 0.0f;
    baseColors = BodyColors();
    _colorIndex = engine::Random::Range(0, static_cast<int>(baseColors.size()));
    PaintBody();
}

engine::Routine CarpStreamer::SteamRoutine()
{
    if (SequencialObjectController* steam = steamSoc.Get())
    {
        steam->PlaySequence(std::string(STEAM_SEQUENCE));
        // The reference is tested again after every frame, since the steam object may be gone by
        // the time the routine resumes.
        while (steamSoc && steamSoc->isPlaying)
            co_await engine::NextFrame{};
        if (steamSoc)
            steamSoc->GetGameObject().SetActive(false);
    }
    // Outside the block above, so a streamer without steam can be grabbed too.
    SetIsEnabled(true);
}

bool CarpStreamer::IsOut() const
{
    // The distance counts on both sides: x = -16 is out, and so is x = 16.
    return std::abs(GetTransform().Position().x) > OUT_X;
}

void CarpStreamer::OnTouchBegan(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchBegan(eventData);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(touchSE);
    if (engine::SortingGroup* group = sortingGroup.Get())
        group->sortingOrder = HELD_ORDER;
    touchBeganPos = GetTransform().Position();
}

void CarpStreamer::OnTouchEnd(engine::PointerEventData& eventData)
{
    VyxBehaviour::OnTouchEnd(eventData);
    const glm::vec3 position = GetTransform().Position();
    if (state == CarpStreamerState::STOP)
    {
        // The difference is signed, so only a drag to the right counts. From x = 1, letting go at
        // 3.5 starts the swim, while 2.5 or anything further left does not.
        if (position.x - touchBeganPos.x > FLING_DISTANCE)
            StartSwim();
        else if (engine::Rigidbody2D* body = GetRigidbody2D())
            body->SetVelocity(glm::vec2(0.0f)); // the drag's last pull would carry a bobbing streamer away
    }
    // The bobbing restarts around the release height with its time at zero, where the sine is zero
    // too, so the streamer does not jump.
    curY = position.y;
    elapsedTime = 0.0f;
    if (engine::SortingGroup* group = sortingGroup.Get())
        group->sortingOrder = RESTING_ORDER;
}

void CarpStreamer::StartSwim()
{
    state = CarpStreamerState::SWIM;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(flyawaySE);
    // The draw gives 0 to 9, and 8 or 9 shakes the rider off: two chances in ten.
    if (engine::Random::Range(0, FALL_DRAWS) >= FALL_FROM)
        if (CarpStreamerMofli* rider = mofli.Get())
        {
            // Detached before the fall, or the rider would be carried along with the swimming
            // streamer.
            rider->GetTransform().SetParent(nullptr);
            rider->Fall();
        }
}

void CarpStreamer::Update()
{
    // Painted every frame, held or not, so a change of the silhouette setting shows at once.
    PaintBody();
    // While held, neither height nor velocity is written, which would fight the drag.
    if (IsGrabbed())
        return;
    if (state == CarpStreamerState::STOP)
    {
        elapsedTime += engine::Time::deltaTime();
        engine::Transform& transform = GetTransform();
        glm::vec3 position = transform.Position();
        // After about 3.1 seconds the sine reaches 1 and the streamer is 0.5 above curY; a full
        // cycle takes about 12.6 seconds.
        position.y = curY + BOB_HEIGHT * std::sin(BOB_RATE * elapsedTime);
        transform.SetPosition(position);
    }
    else if (engine::Rigidbody2D* body = GetRigidbody2D())
    {
        // At 50 units a second, a streamer let go at x = 5 passes x = -15 in about 0.4 seconds.
        body->SetVelocity(glm::vec2(SWIM_SPEED, 0.0f));
    }
}

void CarpStreamer::PaintBody()
{
    // The body's colour is the streamer's own: the tool bar's silhouette turns it black, not back to white.
    if (baseColors.empty())
        return;
    const engine::Color color =
        ToolMenu::ColorSilhouette ? engine::Color::Black() : baseColors[static_cast<std::size_t>(_colorIndex)];
    for (const auto& renderer : colorBaseSprites)
        if (renderer)
            renderer->color = color;
}
