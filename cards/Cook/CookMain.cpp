#include "cards/Cook/CookMain.h"

#include "cards/Cook/CookMofli.h"
#include "cards/Cook/CookVegeSet.h"
#include "core/audio/AudioManager.h"
#include "core/localize/LocalizeSystem.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

#include <string>

ENGINE_DEFINE_TYPE(CookMain)

namespace
{
constexpr int LANGUAGE_COUNT = 3;
}

void CookMain::Describe(engine::TypeBuilder<CookMain>& type)
{
    type.Field("state", &CookMain::state)
        .Field("mofli", &CookMain::mofli)
        .Field("vegeList", &CookMain::vegeList)
        .Field("curVegeIndex", &CookMain::curVegeIndex)
        .Field("moveLength", &CookMain::moveLength)
        .Field("nextVoice", &CookMain::nextVoice)
        .Field("finishVoice", &CookMain::finishVoice)
        .Field("finishSE", &CookMain::finishSE)
        .Operation("NextVege", &CookMain::NextVege);
}

void CookMain::Start()
{
    engine::Log::Info("VegeMain:Init");
    curVegeIndex = 0;
    InstantiateVege();
}

void CookMain::Update()
{
    switch (state)
    {
    case CookState::CHANGING:
        if (curVege && curVege->isMoving())
            ChangeState(CookState::CUTTING);
        break;
    case CookState::CUTTING:
        if (curVege && curVege->finished)
        {
            ChangeState(CookState::FINISH);
            break;
        }
        if (curVegeIndex == DISH_INDEX)
        {
            elapsedTime += engine::Time::deltaTime();
            if (elapsedTime > DISH_SECONDS)
                ChangeState(CookState::FINISH);
        }
        break;
    case CookState::FINISH:
        break;
    }
}

void CookMain::ChangeState(CookState next)
{
    if (next == state)
        return;
    state = next;
    switch (state)
    {
    case CookState::CHANGING:
        if (curVegeIndex == DISH_INDEX)
        {
            AudioManager* audio = AudioManager::Instance();
            if (audio && finishSE)
                audio->PlaySE(finishSE);
            PlayVoice(finishVoice);
        }
        else
            PlayVoice(nextVoice);
        break;
    case CookState::CUTTING:
        if (mofli)
            mofli->SetNormal(curVegeIndex == DISH_INDEX);
        if (curVegeIndex == DISH_INDEX)
            elapsedTime = 0.0f;
        break;
    case CookState::FINISH:
        if (mofli)
            mofli->Next(curVegeIndex);
        break;
    }
}

void CookMain::NextVege()
{
    if (vegeList.empty())
        return;
    curVegeIndex = (curVegeIndex + 1) % static_cast<int>(vegeList.size());
    if (curVege)
        curVege->MoveOut(moveLength);
    InstantiateVege();
    ChangeState(CookState::CHANGING);
}

void CookMain::InstantiateVege()
{
    const bool inList = curVegeIndex >= 0 && curVegeIndex < static_cast<int>(vegeList.size());
    const engine::GameObject* original = inList ? vegeList[static_cast<std::size_t>(curVegeIndex)].get() : nullptr;
    if (!original)
    {
        engine::Log::Error("CookMain: no vegetable template at index " + std::to_string(curVegeIndex) + " of " +
                           std::to_string(vegeList.size()));
        curVege = nullptr;
        return;
    }
    engine::GameObject& copy = engine::Instantiate(*original);
    copy.GetTransform().SetPosition(glm::vec3(moveLength, 0.0f, 0.0f));
    copy.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    curVege = copy.GetComponent<CookVegeSet>();
    if (!curVege)
    {
        engine::Log::Error("CookMain: the template " + original->Name() + " has no CookVegeSet");
        return;
    }
    curVege->MoveIn();
}

int CookMain::LangIndex()
{
    const int index = static_cast<int>(LocalizeSystem::CurrentLanguage()) - 1;
    return index >= 0 && index < LANGUAGE_COUNT ? index : ENGLISH_INDEX;
}

void CookMain::PlayVoice(const std::vector<std::shared_ptr<engine::AudioClip>>& voices) const
{
    const auto index = static_cast<std::size_t>(LangIndex());
    if (index >= voices.size() || !voices[index])
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySE(voices[index]);
}
