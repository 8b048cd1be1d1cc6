/*
 * Moves clouds up or down by one shared state and keeps their number below a shared limit. Each
 * cloud counts itself in Awake, joins the list in Start and is counted off once on its way out.
 * AllClear removes the listed clouds, while Setup resets only the shared numbers and the state, so
 * the two do different halves of a restart.
 */
#include "cards/Onara/OnaraCloudHyper.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <algorithm>

ENGINE_DEFINE_TYPE(OnaraCloudHyper)

std::vector<engine::Ref<OnaraCloudHyper>> OnaraCloudHyper::cloudList;
float OnaraCloudHyper::speed = 1.0f;
int OnaraCloudHyper::count = 0;
OnaraCloudHyperState OnaraCloudHyper::curState = OnaraCloudHyperState::MOVEDOWN;
int OnaraCloudHyper::minCount = 20;

void OnaraCloudHyper::Describe(engine::TypeBuilder<OnaraCloudHyper>& type)
{
    type.Field("minScale", &OnaraCloudHyper::minScale)
        .Field("maxScale", &OnaraCloudHyper::maxScale)
        .Field("localScale", &OnaraCloudHyper::localScale)
        .Operation("DestroyMe", &OnaraCloudHyper::DestroyMe)
        .Operation("OnBecameInvisible", &OnaraCloudHyper::OnBecameInvisible);
}

void OnaraCloudHyper::Setup()
{
    speed = 1.0f;
    count = 0;
    curState = OnaraCloudHyperState::MOVEDOWN;
}

void OnaraCloudHyper::ChangeState(OnaraCloudHyperState state)
{
    curState = state;
}

// DestroyMe does not touch cloudList, so the loop can run over it directly. References to clouds
// that are already gone stay in the list until this clear and are skipped.
void OnaraCloudHyper::AllClear()
{
    for (const engine::Ref<OnaraCloudHyper>& cloud : cloudList)
        if (OnaraCloudHyper* live = cloud.Get(); live && !live->GetGameObject().IsDestroying())
            live->DestroyMe();
    cloudList.clear();
}

void OnaraCloudHyper::Awake()
{
    ++count;
    _counted = true;
    // The new cloud is already in the count: with a limit of 20, the twentieth brings it to 20 and
    // goes at once, leaving 19.
    if (count >= minCount)
    {
        DestroyMe();
        return;
    }
    localScale = engine::Random::Range(minScale, maxScale);
    GetTransform().SetLocalScale(glm::vec3(localScale));
}

void OnaraCloudHyper::Start()
{
    cloudList.emplace_back(this);
}

void OnaraCloudHyper::Update()
{
    float direction = 0.0f;
    switch (curState)
    {
    case OnaraCloudHyperState::MOVEDOWN:
        direction = -1.0f;
        break;
    case OnaraCloudHyperState::MOVEUP:
        direction = 1.0f;
        break;
    // The sign is negative although the name says up, because the clouds must fall for the flight
    // to seem to rise. At speed 1, a cloud of scale 0.5 moves 7 * 0.5 = 3.5 units down a second.
    case OnaraCloudHyperState::FASTMOVEUP:
        direction = -FAST_RATE; // the clear flight rises past them
        break;
    case OnaraCloudHyperState::STOP:
        return;
    }
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() +
                          glm::vec3(0.0f, direction * speed * localScale * engine::Time::deltaTime(), 0.0f));
}

void OnaraCloudHyper::DestroyMe()
{
    // Counting off here frees the place immediately, without waiting for OnDestroy.
    CountOff();
    engine::Destroy(GetGameObject());
}

void OnaraCloudHyper::CountOff()
{
    // DestroyMe and OnDestroy both come through here for the same cloud; the flag lets only the
    // first call lower the count.
    if (!_counted)
        return;
    _counted = false;
    // The reset may have zeroed the count while clouds were still on their way out.
    count = std::max(0, count - 1);
}

void OnaraCloudHyper::OnBecameInvisible()
{
    DestroyMe();
}

void OnaraCloudHyper::OnDestroy()
{
    // Counted off however the cloud goes, with the scene too, so a later visit starts with its clouds.
    CountOff();
}
