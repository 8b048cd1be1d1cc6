/*
 * Runs the scratch game's rounds: it draws a target character, hides one of the same kind in a
 * randomly chosen area and other kinds in the rest, then turns pointer hits into touched markers.
 * Each area counts its own markers and calls back into OnScratched when it opens. A matching kind
 * moves the game to Complete, from which a press or the time limit leads back to Start.
 * ChangeState drives the areas along with the game, so both stay in step.
 */
#include "cards/Scratch/ScratchMain.h"

#include "cards/Scratch/ScratchAreaMarker.h"
#include "cards/Scratch/ScratchPointer.h"
#include "core/audio/AudioManager.h"
#include "engine/input/Input.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

ENGINE_DEFINE_TYPE(ScratchMain)

void ScratchMain::Describe(engine::TypeBuilder<ScratchMain>& type)
{
    type.Field("_characterPrefabs", &ScratchMain::_characterPrefabs)
        .Field("_scratchAreas", &ScratchMain::_scratchAreas)
        .Field("_curCharacterRoot", &ScratchMain::_curCharacterRoot)
        .Operation("GenerateCurCharacter", &ScratchMain::GenerateCurCharacter)
        .Operation("GenerateScratchAreaCharacters", &ScratchMain::GenerateScratchAreaCharacters)
        .Operation("RemoveCurCharacter", &ScratchMain::RemoveCurCharacter);
}

void ScratchMain::Start()
{
    // The callback holds a Ref instead of a bare pointer, so an area that outlives this object
    // calls nothing.
    for (const auto& area : _scratchAreas)
        if (area)
            area->OnScratched = [self = engine::Ref<ScratchMain>(this)](ScratchArea* scratched)
            {
                if (ScratchMain* main = self.Get())
                    main->OnScratched(scratched);
            };
    ChangeState(ScratchMainState::Start);
}

void ScratchMain::ChangeState(ScratchMainState phase)
{
    _curState = phase;
    // Update compares this with RESTART_SECONDS in Complete, so the wait has to count from the
    // moment that state begins.
    _elapsedTime = 0.0f;
    switch (phase)
    {
    case ScratchMainState::Start:
        // Old characters go before new ones are made, because the generating calls overwrite the
        // references and the old objects could then no longer be reached for removal.
        RemoveCurCharacter();
        for (const auto& area : _scratchAreas)
            if (area)
            {
                area->RemoveCurCharacter();
                area->ChangeState(ScratchArea::ScratchAreaState::Start);
            }
        // The target must exist first: the areas are filled according to its kind.
        GenerateCurCharacter();
        GenerateScratchAreaCharacters();
        break;
    case ScratchMainState::Play:
        for (const auto& area : _scratchAreas)
            if (area)
                area->ChangeState(ScratchArea::ScratchAreaState::Play);
        break;
    case ScratchMainState::Complete:
        if (_curCharacter)
            _curCharacter->PlaySequence("right");
        // All areas go to End, the one whose callback led here included, so no more covers can be
        // rubbed and no further area can report.
        for (const auto& area : _scratchAreas)
            if (area)
                area->ChangeState(ScratchArea::ScratchAreaState::End);
        break;
    }
}

ScratchCharacter::ScratchCharacterType ScratchMain::KindOf(const engine::GameObject& prefab)
{
    const ScratchCharacter* character = prefab.GetComponent<ScratchCharacter>();
    // Both callers check for the component first, so the fallback kind does not decide a match.
    return character ? character->CharacterType() : ScratchCharacter::ScratchCharacterType::HatenaA;
}

ScratchCharacter* ScratchMain::Place(const engine::GameObject& prefab, engine::Transform* parent) const
{
    engine::GameObject& copy = engine::Instantiate(prefab, parent);
    // Puts the copy exactly on its parent, whatever offset the template had.
    copy.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    ScratchCharacter* character = copy.GetComponent<ScratchCharacter>();
    if (character)
        character->Setup();
    return character;
}

void ScratchMain::GenerateCurCharacter()
{
    if (_characterPrefabs.empty())
        return;
    // The index is used directly, which relies on Range leaving out its upper bound: four
    // templates give 0 to 3. A kind with two templates is drawn twice as often as a kind with one.
    const int index = engine::Random::Range(0, static_cast<int>(_characterPrefabs.size()));
    if (const engine::GameObject* prefab = _characterPrefabs[static_cast<std::size_t>(index)].get())
        _curCharacter.Reset(Place(*prefab, _curCharacterRoot.Get()));
}

const engine::GameObject* ScratchMain::GetCharacterPrefab(ScratchCharacter::ScratchCharacterType characterType) const
{
    // Templates without a ScratchCharacter are passed over, as KindOf would otherwise report them
    // as HatenaA.
    for (const auto& prefab : _characterPrefabs)
        if (prefab && prefab->GetComponent<ScratchCharacter>() && KindOf(*prefab) == characterType)
            return prefab.get();
    return nullptr;
}

void ScratchMain::GenerateScratchAreaCharacters()
{
    const ScratchCharacter* target = _curCharacter.Get();
    // The twin is the first template of the target's kind, so it need not be the template the
    // target itself was copied from.
    const engine::GameObject* twin = target ? GetCharacterPrefab(target->CharacterType()) : nullptr;
    std::vector<const engine::GameObject*> others;
    for (const auto& prefab : _characterPrefabs)
        if (prefab && target && prefab->GetComponent<ScratchCharacter>() && KindOf(*prefab) != target->CharacterType())
            others.push_back(prefab.get());
    // Nothing is placed unless a match and at least one different kind are available; otherwise
    // the round would have no wrong answer, or no right one.
    if (!twin || others.empty() || _scratchAreas.empty())
    {
        // The exchange returns the old flag while setting it, so later rounds with the same
        // templates stay quiet.
        if (!std::exchange(_loggedTemplateError, true))
            engine::Log::Error(
                "ScratchMain " + GetGameObject().Path() +
                ": the character templates need two kinds, one of them the target's; the areas stay empty");
        return;
    }
    // With three areas and a draw of 1, area 1 gets the twin while areas 0 and 2 each draw from
    // the others, possibly the same template twice.
    const int twinArea = engine::Random::Range(0, static_cast<int>(_scratchAreas.size()));
    for (int i = 0; i < static_cast<int>(_scratchAreas.size()); ++i)
    {
        ScratchArea* area = _scratchAreas[static_cast<std::size_t>(i)].Get();
        if (!area)
            continue;
        const engine::GameObject* prefab = twin;
        if (i != twinArea)
            prefab = others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
        area->SetCurCharacter(Place(*prefab, &area->GetTransform()));
    }
}

void ScratchMain::RemoveCurCharacter()
{
    if (ScratchCharacter* character = _curCharacter.Get())
        engine::Destroy(character->GetGameObject());
    _curCharacter.Reset(nullptr);
}

void ScratchMain::OnScratched(ScratchArea* scratchArea)
{
    if (!scratchArea)
        return;
    const ScratchCharacter* hidden = scratchArea->CurCharacter();
    const ScratchCharacter* target = _curCharacter.Get();
    // An area without a character, or a game without a target, counts as a wrong answer. The game
    // stays in Play, so the remaining areas can still be opened.
    if (!hidden || !target || hidden->CharacterType() != target->CharacterType())
    {
        scratchArea->OnWrong();
        return;
    }
    // This runs inside the area's own change to Complete. The hidden character reacts first, then
    // the game's change makes the target cheer and sends the areas to End.
    scratchArea->OnRight();
    ChangeState(ScratchMainState::Complete);
}

void ScratchMain::MarkTouchedMarkers(bool startPlay)
{
    bool onArea = false;
    // Goes through every hit, since a marker and the area it belongs to can lie under the same
    // point on separate colliders.
    for (const engine::RaycastHit2D& hit : ScratchPointer::All())
    {
        if (!hit.collider)
            continue;
        if (ScratchAreaMarker* marker = hit.collider->GetComponent<ScratchAreaMarker>())
            marker->OnTouch();
        onArea = onArea || hit.collider->GetComponent<ScratchArea>();
    }
    // The change waits until the loop is done, so every marker under the first rub is touched
    // before play begins. A press away from the areas starts nothing.
    if (startPlay && onArea)
        ChangeState(ScratchMainState::Play);
}

void ScratchMain::Update()
{
    _elapsedTime += engine::Time::deltaTime();
    switch (_curState)
    {
    case ScratchMainState::Start:
        if (engine::Input::GetMouseButton(0))
            MarkTouchedMarkers(true);
        break;
    case ScratchMainState::Play:
        if (engine::Input::GetMouseButton(0))
        {
            // Takes a single hit, so at most one marker is touched per frame, and a marker counts
            // when its collider is the one returned.
            const engine::RaycastHit2D hit = ScratchPointer::First();
            if (hit.collider)
                if (ScratchAreaMarker* marker = hit.collider->GetComponent<ScratchAreaMarker>())
                    marker->OnTouch();
        }
        break;
    case ScratchMainState::Complete:
        // A fresh press is required: the finger still rubbing when the right area opened does not
        // skip the cheer. Without a press, the new round begins once more than ten seconds have
        // passed.
        if (engine::Input::GetMouseButtonDown(0) || _elapsedTime > RESTART_SECONDS)
        {
            if (AudioManager* audio = AudioManager::Instance())
                audio->PlayGeneralSE();
            ChangeState(ScratchMainState::Start);
        }
        break;
    }
}
