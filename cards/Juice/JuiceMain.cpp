/*
 * Runs the drinking card: a held touch moves the state through three sips to a spill, and letting
 * go during a sip ends in success. While a sip lasts LiquidRate falls, and the liquid sprite eases
 * towards the height it stands for. The filtered device tilt gives one direction that sets the
 * sprite's angle, the 3D gravity and the push on the ice cubes. ChangeState restarts the clock
 * shared by sips and rests and picks the matching looks. Sips and spoken lines share one sound
 * handle, so each new sound takes the place of the last.
 */
#include "cards/Juice/JuiceMain.h"

#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "touch/content/ContentEntireState.h"
#include "touch/content/ContentManager.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>

#include <charconv>
#include <cmath>
#include <string>

ENGINE_DEFINE_TYPE(JuiceMain)

engine::Ref<JuiceMain> JuiceMain::Instance;

namespace
{

constexpr float RAD_TO_DEG = 57.29578f;

// The shortest decimal text that reads back as the same float.
std::string ShortestText(float value)
{
    // The shortest form of a float needs far fewer than 32 characters, so the result's error code
    // is not looked at.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Gives zero for a vector too short to have a direction, which avoids dividing by nothing.
glm::vec2 Normalised(glm::vec2 v)
{
    const float length = glm::length(v);
    return length > JuiceMain::MIN_LENGTH ? v / length : glm::vec2(0.0f);
}

// A missing selector or an index without an object leaves the current look as it is.
void Select(ActiveObjectSelector* selector, int index)
{
    if (selector && index >= 0 && index < static_cast<int>(selector->objArray.size()))
        selector->SelectObjectByIndex(index);
}

bool IsDrinking(JuiceMain::State state)
{
    return state == JuiceMain::State::Drink1 || state == JuiceMain::State::Drink2 || state == JuiceMain::State::Drink3;
}

} // namespace

void JuiceMain::Describe(engine::TypeBuilder<JuiceMain>& type)
{
    type.Field("juiceColors", &JuiceMain::juiceColors)
        .Field("aos", &JuiceMain::aos)
        .Field("strawaos", &JuiceMain::strawaos)
        .Field("cupaos", &JuiceMain::cupaos)
        .Field("liquid", &JuiceMain::liquid)
        .Field("ices", &JuiceMain::ices)
        .Field("drinkClip", &JuiceMain::drinkClip)
        .Field("drinkNoJuiceClip", &JuiceMain::drinkNoJuiceClip)
        .Field("successClipJP", &JuiceMain::successClipJP)
        .Field("successClipEN", &JuiceMain::successClipEN)
        .Field("successClipCN", &JuiceMain::successClipCN)
        .Field("failClipJP", &JuiceMain::failClipJP)
        .Field("failClipEN", &JuiceMain::failClipEN)
        .Field("failClipCN", &JuiceMain::failClipCN)
        .Field("failJuice", &JuiceMain::failJuice)
        .Field("failJuiceMat", &JuiceMain::failJuiceMat)
        .Field("debugText", &JuiceMain::debugText)
        .Field("gravity", &JuiceMain::gravity)
        .Operation("NextJuiceType", &JuiceMain::NextJuiceType);
}

void JuiceMain::Awake()
{
    Instance = this;
}

void JuiceMain::OnDestroy()
{
    // An instance that has already been replaced must not clear its successor's entry.
    if (Instance.Get() == this)
        Instance = nullptr;
    // The tilt belongs to this card: no later scene inherits it.
    engine::Physics3D::SetGravity({0.0f, -GRAVITY, 0.0f});
}

void JuiceMain::Start()
{
    isDragging = false;
    LiquidRate = 1.0f;
    // A selector on the same object takes precedence over the one assigned to the field.
    if (auto* own = GetComponent<ActiveObjectSelector>())
        aos = own;
    ChangeState(State::Normal);
    ChangeJuiceType(JuiceType::Orange);
}

void JuiceMain::ChangeState(State state)
{
    CurrentState = state;
    elapsed = 0.0f;
    const int index = static_cast<int>(state);
    Select(aos.Get(), index);
    // Normal and the sips use looks 0 to 3; Success (4) and Fail (5) fall back to look 0.
    Select(strawaos.Get(), index < STRAW_LOOKS ? index : 0);
    // Every change hides the spill, so Spill has to show it after its own change of state.
    if (failJuice)
        failJuice->GetGameObject().SetActive(false);
}

void JuiceMain::ChangeJuiceType(JuiceType type)
{
    const auto index = static_cast<std::size_t>(type);
    Select(cupaos.Get(), static_cast<int>(index));
    if (index < juiceColors.size())
    {
        if (liquid)
            liquid->GetMaterial().SetColor(engine::Material::COLOR, juiceColors[index]);
        if (failJuiceMat)
            failJuiceMat->SetColor(engine::Material::COLOR, juiceColors[index]);
    }
    CurrentJuiceType = type;
    // Lets Drain notice an empty glass afresh and switch the sound again.
    noWater = false;
}

void JuiceMain::NextJuiceType()
{
    switch (CurrentJuiceType)
    {
    case JuiceType::Orange:
        ChangeJuiceType(JuiceType::Purple);
        break;
    case JuiceType::Purple:
        ChangeJuiceType(JuiceType::Green);
        break;
    default:
        ChangeJuiceType(JuiceType::Orange);
        break;
    }
}

float JuiceMain::SurfaceAngle(glm::vec2 v)
{
    if (v.x == 0.0f)
        return 0.0f;
    // A level tilt leaves y at zero: the quotient's infinity is worked out from the signs, without dividing.
    if (v.y == 0.0f)
        return std::copysign(90.0f, -v.x) * (std::signbit(v.y) ? -1.0f : 1.0f);
    // For v = (1, -1) the quotient is -1 / -1 = 1, so the surface turns by 45 degrees.
    return std::atan(-v.x / v.y) * RAD_TO_DEG;
}

void JuiceMain::SetGravityDirection(glm::vec2 vector)
{
    glm::vec2 v = vector;
    if (v.y > 0.0f)
        v.y = -v.y; // the juice never falls up the screen
    if (engine::Text* text = debugText.Get())
        text->SetText("gravity:" + ShortestText(v.x) + "," + ShortestText(v.y));
    // A vector too short to normalise has no direction either: it falls straight down.
    if (glm::length(v) <= MIN_LENGTH)
        v = {0.0f, -1.0f};
    // Never zero, since the fallback above has replaced short vectors; up and side are therefore
    // unit vectors.
    v = Normalised(v);
    if (liquid)
        liquid->GetTransform().SetEulerAngles({0.0f, 0.0f, SurfaceAngle(v)});
    // Upright, v = (0, -1) gives up = (0, 1) and side = (1, 0).
    up = -v;
    side = {-v.y, v.x};
    engine::Physics3D::SetGravity({v.x * GRAVITY, v.y * GRAVITY, 0.0f});
}

glm::vec2 JuiceMain::nearestPointOnLine(glm::vec2 linep, glm::vec2 linev, glm::vec2 p, bool isSegment)
{
    const float a = glm::dot(linev, linev);
    // A line without length is just its starting point, and dividing by a would fail.
    if (a == 0.0f)
        return linep;
    // Position along the line in units of linev. From (0, 0) along (2, 0), the point (3, 1) gives
    // 6 / 4 = 1.5: a segment stops at (2, 0), an endless line reaches (3, 0).
    const float t = glm::dot(linev, p - linep) / a;
    if (isSegment && t < 0.0f)
        return linep;
    if (isSegment && t > 1.0f)
        return linep + linev;
    return linep + t * linev;
}

float JuiceMain::lineToPointDistance(glm::vec2 linep, glm::vec2 linev, glm::vec2 p, bool isSegment)
{
    return glm::length(p - nearestPointOnLine(linep, linev, p, isSegment));
}

// The order matters. FollowTilt and EaseLiquid set the direction and surface position that Float
// reads, and Drain runs before Drink so that a glass emptied in this frame no longer counts
// towards a spill.
void JuiceMain::Update()
{
    ReleaseIces();
    FollowTilt();
    Drain();
    EaseLiquid();
    Float();
    Drink();
    Rest();
}

// The cubes keep the constraints they came with until the content is in Play; from then on these
// are cleared every frame.
void JuiceMain::ReleaseIces()
{
    const ContentManager* content = ContentManager::Instance();
    if (!content || content->CurrentState() != ContentEntireState::Play)
        return;
    for (const engine::Ref<engine::Rigidbody2D>& ice : ices)
        if (ice)
            ice->SetConstraints(engine::RigidbodyConstraints2D::None);
}

void JuiceMain::FollowTilt()
{
    const glm::vec3 acceleration = engine::Input::Acceleration();
    const glm::vec2 a = Normalised({acceleration.x, acceleration.y});
    // Each frame takes 5% of the new direction and keeps 95% of the old, so a sudden turn is about
    // half followed after 14 frames and sensor jitter is smoothed out.
    gravity = a * TILT_FILTER + gravity * (1.0f - TILT_FILTER);
    SetGravityDirection(gravity);
}

void JuiceMain::Drain()
{
    if (!IsDrinking(CurrentState))
        return;
    // Counted per frame, not per second, so the drinking speed follows the frame rate.
    LiquidRate -= LIQUID_PER_FRAME;
    if (LiquidRate >= 0.0f)
        return;
    LiquidRate = 0.0f;
    // The glass stays empty for the rest of the sip; without this check the sound would start
    // again every frame.
    if (noWater)
        return;
    // Set first, because PlayDrinking chooses the clip by it.
    noWater = true;
    PlayDrinking();
}

void JuiceMain::EaseLiquid()
{
    if (!liquid)
        return;
    engine::Transform& t = liquid->GetTransform();
    const float y = t.Position().y;
    // A rate of 0.5 aims at -4 + 0.5 * 5.9 = -1.05. The sprite covers a tenth of the remaining gap
    // each frame, so it slows down as it gets near.
    const float target = LiquidBottom + LiquidRate * (LiquidTop - LiquidBottom);
    t.SetPosition({0.0f, y + (target - y) * LIQUID_EASE, 0.0f});
}

void JuiceMain::Float()
{
    if (!liquid)
        return;
    const glm::vec2 surface(liquid->GetTransform().Position());
    for (const engine::Ref<engine::Rigidbody2D>& ice : ices)
    {
        engine::Rigidbody2D* body = ice.Get();
        if (!body)
            continue;
        const glm::vec2 cube(body->GetTransform().Position());
        // The dot product is zero or more for a cube at or under the surface. Upright, with the
        // surface at y 1.9 and a cube right below at y 1, it is 0.9 and the distance is 0.9, so
        // the cube is pushed with (0, 15).
        if (glm::dot(surface - cube, up) >= 0.0f && lineToPointDistance(surface, side, cube, true) > SURFACE_BAND)
            body->AddForce({up.x * BUOYANCY_SIDE, up.y * BUOYANCY_UP});
    }
}

void JuiceMain::Drink()
{
    if (!isDragging || !IsDrinking(CurrentState))
        return;
    elapsed += engine::Time::deltaTime();
    // An empty glass stops the stages, so holding on after the juice is gone never spills.
    if (elapsed <= STAGE_SECONDS || LiquidRate <= 0.0f)
        return;
    // ChangeState resets elapsed, so each stage gets its own half second and a full hold spills
    // after about 1.5 seconds.
    if (CurrentState == State::Drink1)
        ChangeState(State::Drink2);
    else if (CurrentState == State::Drink2)
        ChangeState(State::Drink3);
    else
        Spill();
}

void JuiceMain::Spill()
{
    ChangeState(State::Fail);
    if (failJuice)
    {
        failJuice->GetGameObject().SetActive(true);
        failJuice->PlaySequence("play");
    }
    // Passing through drinkHandle, the line also replaces the looping sip sound.
    Say(failClipJP, failClipEN, failClipCN);
}

// Shows the result for its time and then returns to Normal. It can share elapsed with Drink
// because no state belongs to both.
void JuiceMain::Rest()
{
    if (CurrentState != State::Success && CurrentState != State::Fail)
        return;
    elapsed += engine::Time::deltaTime();
    if (elapsed > (CurrentState == State::Success ? SUCCESS_SECONDS : FAIL_SECONDS))
        ChangeState(State::Normal);
}

void JuiceMain::Say(const std::shared_ptr<engine::AudioClip>& jp, const std::shared_ptr<engine::AudioClip>& en,
                    const std::shared_ptr<engine::AudioClip>& cn)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    const LocalizeSystem::Language language = LocalizeSystem::CurrentLanguage();
    // Any language other than Japanese and Chinese gets the English clip.
    const std::shared_ptr<engine::AudioClip>& clip = language == LocalizeSystem::Language::Japanese  ? jp
                                                     : language == LocalizeSystem::Language::Chinese ? cn
                                                                                                     : en;
    drinkHandle = audio->PlayManageSE(clip, drinkHandle, AudioPlayOption::Default());
}

void JuiceMain::PlayDrinking()
{
    if (AudioManager* audio = AudioManager::Instance())
        drinkHandle = audio->PlayManageSE(noWater ? drinkNoJuiceClip : drinkClip, drinkHandle, AudioPlayOption::Loop());
}

void JuiceMain::OnTouchBegan(engine::PointerEventData& eventData)
{
    isDragging = true;
    // A spill cannot be interrupted, while a touch during Success starts a new sip at once. A
    // finger held until the spill is over starts nothing, since Drink also needs a sip state.
    if (CurrentState != State::Fail)
    {
        ChangeState(State::Drink1);
        PlayDrinking();
    }
    VyxBehaviour::OnTouchBegan(eventData);
}

void JuiceMain::OnTouchEnd(engine::PointerEventData& eventData)
{
    isDragging = false;
    // Letting go after a spill, or with no sip under way, leaves the state and sound alone.
    if (IsDrinking(CurrentState))
    {
        ChangeState(State::Success);
        Say(successClipJP, successClipEN, successClipCN);
    }
    VyxBehaviour::OnTouchEnd(eventData);
}
