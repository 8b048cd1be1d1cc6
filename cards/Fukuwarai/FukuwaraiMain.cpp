/*
 * Runs the face game as a loop of two states. ChangeGame shows one face and has the part store
 * offer parts, AddElement collects the placed ones, and the last one moves the state to Complete.
 * Update then wobbles the parts and, after a delay, sets _canReset, which NextGame needs before it
 * starts another round. Elements links the phases: it is filled during play, used while complete
 * and cleared by ChangeGame.
 */
#include "cards/Fukuwarai/FukuwaraiMain.h"

#include "cards/Fukuwarai/FukuwaraiBase.h"
#include "cards/Fukuwarai/FukuwaraiPart.h"
#include "cards/Fukuwarai/FukuwaraiPartElement.h"
#include "core/audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

#include <string>

ENGINE_DEFINE_TYPE(FukuwaraiMain)

void FukuwaraiMain::Describe(engine::TypeBuilder<FukuwaraiMain>& type)
{
    type.Field("bases", &FukuwaraiMain::bases)
        .Field("parts", &FukuwaraiMain::parts)
        .Field("complete", &FukuwaraiMain::complete)
        .Operation("NextGame", &FukuwaraiMain::NextGame)
        .Operation("NextPartsType", &FukuwaraiMain::NextPartsType);
}

void FukuwaraiMain::Awake()
{
    _instance = this;
    // Kinds are offered in this order, so index 0 offers kind 2 and index 2 offers kind 0.
    for (int kind : {2, 3, 0, 1, 4, 5, 6, 7})
        PartsOrder.push_back(static_cast<FukuwaraiPartsType>(kind));
    if (bases.size() < 2)
        engine::Log::Error("FukuwaraiMain " + GetGameObject().Name() + ": " + std::to_string(bases.size()) +
                           " faces, the next game needs another");
}

void FukuwaraiMain::OnDestroy()
{
    // If a newer instance has taken over, destroying this one must not clear it.
    if (_instance == this)
        _instance = nullptr;
}

void FukuwaraiMain::Start()
{
    _currentState = State::Play;
    _currentBaseType = FukuwaraiBaseType::Mofli;
    if (FukuwaraiPart* store = parts.Get())
        store->DisableAllParts();
    // The state is already Play, so the state change inside ChangeGame does nothing on this first
    // call.
    ChangeGame(GameType::SelectFromBaseType, FukuwaraiBaseType::Mofli);
}

void FukuwaraiMain::ChangeGame(GameType gType, FukuwaraiBaseType baseType)
{
    // Must come before _currentBaseType changes, because leaving Complete turns the press effect
    // back on for the face that was finished.
    ChangeState(State::Play);
    _currentGameType = gType;
    _currentBaseType = baseType;
    // Only the face whose index equals baseType stays active.
    for (std::size_t i = 0; i < bases.size(); ++i)
        if (FukuwaraiBase* face = bases[i].Get())
            face->GetGameObject().SetActive(static_cast<int>(i) == static_cast<int>(baseType));
    if (gType == GameType::SelectFromPartsType)
        ChangePartsType(0);
    else if (FukuwaraiPart* store = parts.Get())
        store->InitByBaseType(_currentBaseType);
    // The last round's parts become draggable again and lose their entered mark. This needs the
    // old list, so it is cleared only afterwards.
    for (const auto& element : Elements)
        if (FukuwaraiPartElement* part = element.Get())
        {
            part->EnableDraggable(true);
            part->SetIsEnter(false);
        }
    Elements.clear();
}

void FukuwaraiMain::ChangeState(State state)
{
    if (state == _currentState)
        return;
    if (state == State::Complete)
    {
        EnterComplete();
        return;
    }
    // Going back to Play is refused until Update has allowed it. Using up the flag here means that
    // the next round must earn it again.
    if (!_canReset)
        return;
    _canReset = false;
    EnableFaceScale(true);
    _currentState = State::Play;
}

void FukuwaraiMain::EnterComplete()
{
    _canReset = false;
    if (AudioManager* audio = AudioManager::Instance())
        completeHandle = audio->PlayManageSE(complete, completeHandle);
    for (const auto& element : Elements)
        if (FukuwaraiPartElement* part = element.Get())
        {
            // Placed parts were hidden during play and are shown together here, locked against
            // dragging.
            part->GetGameObject().SetActive(true);
            part->EnableDraggable(false);
        }
    elapsed = 0.0f;
    // Any value above WOBBLE_SECONDS makes the first Wobble call tilt the parts at once instead of
    // half a second later.
    angleElapsed = 10.0f;
    angledLeft = false;
    EnableFaceScale(false);
    _currentState = State::Complete;
}

void FukuwaraiMain::EnableFaceScale(bool enable)
{
    const auto index = static_cast<std::size_t>(_currentBaseType);
    if (FukuwaraiBase* face = index < bases.size() ? bases[index].Get() : nullptr)
        face->EnableScaleSnap(enable);
}

void FukuwaraiMain::NextGame()
{
    // The flag becomes true only in Complete, so the key and touches have no effect during play.
    if (!_canReset)
        return;
    ChangeState(State::Play);
    // The two game types alternate from round to round.
    const GameType next =
        _currentGameType == GameType::SelectFromBaseType ? GameType::SelectFromPartsType : GameType::SelectFromBaseType;
    FukuwaraiBaseType face = _currentBaseType;
    // With a single face there is no other to draw: the game restarts on it.
    if (bases.size() >= 2)
        do
            face = static_cast<FukuwaraiBaseType>(engine::Random::Range(0, static_cast<int>(bases.size())));
        while (face == _currentBaseType);
    ChangeGame(next, face);
}

void FukuwaraiMain::AddElement(FukuwaraiPartElement& element)
{
    Elements.emplace_back(&element);
    // Entries are counted without a check for duplicates, so a part must be added once per round.
    // With eight kinds, the eighth entry completes the face.
    if (static_cast<int>(Elements.size()) >= FUKUWARAI_PARTS_COUNT)
        ChangeState(State::Complete);
    else if (_currentGameType == GameType::SelectFromPartsType)
        ChangePartsType(_currentPartsTypeIndex + 1);
}

void FukuwaraiMain::ChangePartsType(int partsTypeIndex)
{
    // The index is a position in PartsOrder, not a kind. Past the last position nothing changes,
    // so a further request keeps the last kind on offer.
    if (partsTypeIndex < 0 || partsTypeIndex >= static_cast<int>(PartsOrder.size()))
        return;
    if (FukuwaraiPart* store = parts.Get())
        store->InitByPartsType(PartsOrder[static_cast<std::size_t>(partsTypeIndex)]);
    _currentPartsTypeIndex = partsTypeIndex;
}

void FukuwaraiMain::NextPartsType()
{
    ChangePartsType(_currentPartsTypeIndex + 1);
}

void FukuwaraiMain::Update()
{
    if (engine::Input::GetKeyDown(NEXT_GAME_KEY))
        NextGame();
    if (_currentState != State::Complete)
        return;
    Wobble();
    if (!_canReset)
    {
        // Counting stops once the flag is set; the wobble goes on until the next game.
        elapsed += engine::Time::deltaTime();
        if (elapsed > RESET_SECONDS)
            _canReset = true;
    }
}

void FukuwaraiMain::Wobble()
{
    angleElapsed += engine::Time::deltaTime();
    if (angleElapsed <= WOBBLE_SECONDS)
        return;
    // The first tilt is -10 degrees, then +10, changing each time more than half a second has
    // built up. The angle is set, not added, so it does not drift.
    const float degrees = angledLeft ? WOBBLE_DEGREES : -WOBBLE_DEGREES;
    for (const auto& element : Elements)
        if (FukuwaraiPartElement* part = element.Get())
            part->GetTransform().SetEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
    angleElapsed = 0.0f;
    angledLeft = !angledLeft;
}
