/*
 * Plays the ShadowMatching card's scene with simulated drags, taps and keys, and checks how
 * silhouettes are dealt, attached, judged and released. ShadowRun loads the scene and waits out
 * the opening line, then finds the right and wrong silhouettes of the current character by
 * comparing shadow indices, since the first deal is not scripted. Drags go from a silhouette to a
 * point near the attach point, and the tests then read the silhouette's own state, the character's
 * look and the sounds in the shared mixer. Changing character deals again, which the dealing tests
 * use by going to another character and back.
 */
#include "cards/ShadowMatching/ShadowMatchingCharacter.h"
#include "cards/ShadowMatching/ShadowMatchingItem.h"
#include "cards/ShadowMatching/ShadowMatchingItemList.h"
#include "cards/ShadowMatching/ShadowMatchingMain.h"
#include "cards/ShadowMatching/ShadowMatchingPositionResetter.h"
#include "cards/ShadowMatching/ShadowMatchingSeqSetter.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxDragableThreshold.h"
#include "touch/vyx/VyxPositionSnap.h"
#include "touch/vyx/VyxScaleBegin.h"
#include "touch/vyx/VyxScaleSnap.h"
#include "touch/vyx/VyxSoundGeneral.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Hears the card's own lines too, which the game manager silences for the developer log.
struct HeardLog : engine::CaptureLog
{
    bool HearsSilenced() const override { return true; }
    // Counts records at Error level only, so warnings and plain lines do not add to it.
    int Errors() const
    {
        int count = 0;
        for (const auto& record : records)
            count += record.level == engine::LogLevel::Error;
        return count;
    }
};

// The card's scene from the build list, played once the card is in play and its opening line is over.
struct ShadowRun : CardSceneRun
{
    ShadowMatchingMain* main = nullptr;

    ShadowRun()
    {
        EXPECT_TRUE(loader.LoadScene("ShadowMatching"));
        app.Frame();
        // Fetched after the first frame following the load, and used by the helpers below without
        // a null check.
        main = ShadowMatchingMain::Instance();
        EXPECT_TRUE(RunUntilPlaying());
        // Three seconds at sixty frames a second. The played list is cleared only afterwards, so
        // the opening line is not counted as a test's sound.
        Frames(180);
        engine::AudioMixer::Shared().ClearPlayed();
    }
    // A dealing test leaves its script installed, and this removes it before the next scene loads.
    ~ShadowRun() { engine::Random::Replace(nullptr); }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            app.Frame();
    }
    // Looked up on each call, so after a change of character the helpers follow the new one.
    ShadowMatchingCharacter& Character() const { return *main->curCharacter(); }
    ShadowMatchingItemList& List() const
    {
        return *Character().GetGameObject().GetComponentInChildren<ShadowMatchingItemList>();
    }
    // The silhouettes in child order, which dealing does not change.
    std::vector<ShadowMatchingItem*> Items() const
    {
        std::vector<ShadowMatchingItem*> out;
        const engine::Transform& root = List().GetTransform();
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            out.push_back(root.GetChild(i)->GetGameObject().GetComponent<ShadowMatchingItem>());
        return out;
    }
    // Throws when no silhouette carries the correct index, as when the type has no config and the
    // correct index is -1.
    ShadowMatchingItem& Right() const
    {
        for (ShadowMatchingItem* item : Items())
            if (item->shadowIndex == Character().correctShadowIndex())
                return *item;
        throw std::logic_error("no right silhouette");
    }
    ShadowMatchingItem& Wrong(int n = 0) const
    {
        // The count drops only for wrong silhouettes, because && skips n-- for the right one. With
        // n = 1 the first wrong one compares 1 to 0 and is passed over, and the second compares 0
        // to 0 and is returned.
        for (ShadowMatchingItem* item : Items())
            if (item->shadowIndex != Character().correctShadowIndex() && n-- == 0)
                return *item;
        throw std::logic_error("no wrong silhouette");
    }
    glm::vec3 AttachPoint() const { return main->attachTransform->Position(); }
    static glm::vec3 At(const ShadowMatchingItem& item) { return item.GetTransform().Position(); }

    // Presses at `from`, moves there in ten steps and holds until the silhouette has followed.
    void Hold(glm::vec3 from, glm::vec3 to)
    {
        Touch(1, engine::TouchAction::Down, from);
        // At k = 10 the factor is 1, so the last move ends on `to`. The finger stays down, and the
        // caller must lift it.
        for (int k = 1; k <= 10; ++k)
            Touch(1, engine::TouchAction::Move, from + (to - from) * (static_cast<float>(k) / 10.0f));
        Frames(60);
    }
    void Drag(ShadowMatchingItem& item, glm::vec3 to)
    {
        // The start is read before the press, so the drag begins on the silhouette wherever it now
        // lies.
        Hold(At(item), to);
        Touch(1, engine::TouchAction::Up, to);
    }
    bool Shown(const engine::Ref<engine::GameObject>& look) const { return look->ActiveSelf(); }
};

// Sounds played since the mixer was cleared whose clip is `name`, with or without its folder.
int Played(const std::string& name)
{
    int count = 0;
    // The slash matters: "incorrect" ends with "correct", but a clip in a folder ends with
    // "/correct" only when that is its whole name.
    for (const engine::PlayedSound& sound : engine::AudioMixer::Shared().Played())
        count += sound.clip == name || sound.clip.ends_with("/" + name);
    return count;
}

const engine::SpriteRenderer& PictureOf(const ShadowMatchingItem& item)
{
    return *item.Picture()->GetGameObject().GetComponent<engine::SpriteRenderer>();
}

} // namespace

TEST(ShadowMatchingItemList, EveryDealMovesEverySilhouetteAndTheRightAnswer)
{
    // Tries draws at the bottom and near the top of the range, then a mix. With three distinct
    // indices, a deal that moves each one can only be a rotation, such as 0 1 2 to 1 2 0 or 2 0 1.
    for (const std::vector<double>& draws :
         {std::vector<double>{0.0}, std::vector<double>{0.99}, std::vector<double>{0.3, 0.8, 0.6}})
    {
        ShadowRun run;
        std::vector<ShadowMatchingItem*> items = run.Items();
        ASSERT_EQ(items.size(), 3u);
        std::vector<int> before;
        std::vector<std::shared_ptr<engine::Sprite>> pictures;
        for (ShadowMatchingItem* item : items)
        {
            before.push_back(item->shadowIndex);
            pictures.push_back(PictureOf(*item).sprite);
        }
        const ShadowMatchingItem* right = &run.Right();
        // Installed after the old deal is recorded, so the script steers only the deals that
        // follow.
        engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(draws));
        // Leaves and comes back, because returning to character 0 deals its silhouettes again. The
        // item pointers taken earlier still refer to the same objects.
        run.main->ChangeCharacter(1);
        run.main->ChangeCharacter(0);
        const ShadowMatchingMain::ShadowConfig& config = *run.main->GetConfig(run.Character().type);
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            EXPECT_NE(items[i]->shadowIndex, before[i]) << i;
            EXPECT_NE(PictureOf(*items[i]).sprite, pictures[i]) << i;
            // One index picks both the picture and its offset, so the two config lists must keep
            // the same order.
            const auto dealt = static_cast<std::size_t>(items[i]->shadowIndex);
            EXPECT_EQ(PictureOf(*items[i]).sprite, config.shadowSprits[dealt]);
            EXPECT_EQ(items[i]->shadowPosOffset, config.shadowOffset[dealt]);
        }
        // Compares addresses: the right answer must now be another object, not just another index.
        EXPECT_NE(&run.Right(), right);
    }
}

TEST(ShadowMatchingItem, AReleaseTwoOrMoreFromTheAttachPointDoesNotAttach)
{
    ShadowRun run;
    ShadowMatchingItem& item = run.Wrong();
    // Noted before the drag, as the place the silhouette must return to.
    const glm::vec3 home = ShadowRun::At(item);
    run.Drag(item, run.AttachPoint() + glm::vec3(2.3f, 0.0f, 0.0f));
    EXPECT_GE(glm::distance(ShadowRun::At(item), run.AttachPoint()), 2.0f);
    EXPECT_FALSE(item.isAttach);
    EXPECT_FALSE(run.main->currentAttachItem);
    // Four seconds for the position snap to bring it back.
    run.Frames(240);
    EXPECT_LT(glm::distance(ShadowRun::At(item), home), 0.05f) << "drawn home again";
}

TEST(ShadowMatchingItem, AReleaseNearerSnapsOnWithAnOvershootThatSettles)
{
    ShadowRun run;
    ShadowMatchingItem& item = run.Right();
    // The release is about 1.68 from the point, the root of 1.6² + 0.5², so it falls inside the
    // limit of 2.
    run.Drag(item, run.AttachPoint() + glm::vec3(1.6f, 0.5f, 0.0f));
    ASSERT_TRUE(item.isAttach);
    EXPECT_LT(glm::distance(ShadowRun::At(item), run.AttachPoint()), 1e-4f);
    // Read straight after the release, while the scale still has its extra 0.1. The 90 frames
    // further down let it settle.
    EXPECT_FLOAT_EQ(item.GetTransform().LocalScale().x, item.scaleOnAttach + 0.1f);
    EXPECT_EQ(item.sortingGroup->sortingOrder, item.initialOrder - 1);
    EXPECT_EQ(glm::vec2(item.Picture()->LocalPosition()), item.shadowPosOffset);
    // With the snap still on, the silhouette would be drawn home from the attach point.
    EXPECT_FALSE(item.positionSnap->Enabled());
    EXPECT_FALSE(item.soundGeneral->Enabled());
    // While attached, a drag has to go two units before it moves the silhouette. Detaching puts
    // this back to 0.
    EXPECT_EQ(item.dragableThreshold->thresholdDistance, 2.0f);
    run.Frames(90);
    EXPECT_FLOAT_EQ(item.GetTransform().LocalScale().x, item.scaleOnAttach);
    EXPECT_FLOAT_EQ(run.main->attachTransform->LocalScale().x, item.scaleOnAttach) << "the point settles with it";
    EXPECT_LT(glm::distance(ShadowRun::At(item), run.AttachPoint()), 1e-4f);
}

TEST(ShadowMatchingItem, ASecondSilhouetteDetachesTheFirstWhereItLies)
{
    ShadowRun run;
    // Both are wrong ones, so the swap is tested without a right answer coming into it.
    ShadowMatchingItem& first = run.Wrong(0);
    ShadowMatchingItem& second = run.Wrong(1);
    run.Drag(first, run.AttachPoint());
    ASSERT_TRUE(first.isAttach);
    run.Frames(30);
    run.Drag(second, run.AttachPoint() + glm::vec3(-0.5f, 0.5f, 0.0f));
    ASSERT_TRUE(second.isAttach);
    EXPECT_FALSE(first.isAttach);
    EXPECT_EQ(run.main->currentAttachItem.Get(), &second);
    // From here on, the changes made by attaching must be undone: scale, sorting order, picture
    // offset, snap, sound and drag threshold.
    EXPECT_FLOAT_EQ(first.GetTransform().LocalScale().x, first.initialScale);
    EXPECT_EQ(first.sortingGroup->sortingOrder, first.initialOrder);
    EXPECT_EQ(first.Picture()->LocalPosition(), glm::vec3(0.0f));
    // Checked before further frames run, since the snap, on again, would soon draw it home.
    EXPECT_LT(glm::distance(ShadowRun::At(first), run.AttachPoint()), 0.3f) << "it lies where it was pushed";
    EXPECT_TRUE(first.positionSnap->Enabled());
    EXPECT_TRUE(first.soundGeneral->Enabled());
    EXPECT_EQ(first.dragableThreshold->thresholdDistance, 0.0f);
}

TEST(ShadowMatchingItem, AnAttachedSilhouetteHoldsUpToTwoUnitsOfPullAndComesOffBeyond)
{
    ShadowRun run;
    ShadowMatchingItem& item = run.Wrong();
    run.Drag(item, run.AttachPoint());
    ASSERT_TRUE(item.isAttach);
    run.Frames(60);
    const glm::vec3 point = run.AttachPoint();
    // Pulls 1.9 units, just under the threshold, and keeps the finger down for the second stage.
    run.Hold(point, point + glm::vec3(0.0f, -1.9f, 0.0f));
    EXPECT_TRUE(item.isAttach);
    EXPECT_LT(glm::distance(ShadowRun::At(item), point), 1e-4f);
    // Goes on from the same hold in steps of 0.25. The first reaches 2.15, already past the limit,
    // and the sixth ends at 3.4.
    for (int k = 1; k <= 6; ++k)
        run.Touch(1, engine::TouchAction::Move, point + glm::vec3(0.0f, -1.9f - 0.25f * k, 0.0f));
    run.Frames(60);
    EXPECT_FALSE(item.isAttach);
    EXPECT_FALSE(run.main->currentAttachItem);
    EXPECT_GT(glm::distance(ShadowRun::At(item), point), 3.0f) << "it follows the finger";
    run.Touch(1, engine::TouchAction::Up, point + glm::vec3(0.0f, -3.4f, 0.0f));
}

TEST(ShadowMatchingMain, TheRightSilhouettePleasesTheCharacterAndAWrongOnePuzzlesIt)
{
    ShadowRun run;
    ShadowMatchingCharacter& character = run.Character();
    EXPECT_TRUE(run.main->hatena->ActiveSelf());
    EXPECT_FALSE(run.main->panel->ActiveSelf());
    EXPECT_TRUE(run.Shown(character.baseObj));

    ShadowMatchingItem& wrong = run.Wrong();
    run.Drag(wrong, run.AttachPoint());
    EXPECT_TRUE(run.Shown(character.ngObj));
    EXPECT_FALSE(run.Shown(character.baseObj));
    EXPECT_FALSE(run.Shown(character.okObj));
    EXPECT_FALSE(run.main->hatena->ActiveSelf());
    EXPECT_FALSE(run.main->panel->ActiveSelf());
    EXPECT_EQ(Played("incorrect"), 1);
    EXPECT_EQ(Played("correct"), 0);

    run.Frames(30);
    const glm::vec3 point = run.AttachPoint();
    // Ends about 4.2 units away, so it comes off, and the release there is too far out to attach
    // it again.
    run.Hold(point, point + glm::vec3(-3.0f, -3.0f, 0.0f));
    run.Touch(1, engine::TouchAction::Up, point + glm::vec3(-3.0f, -3.0f, 0.0f));
    ASSERT_FALSE(wrong.isAttach);
    EXPECT_TRUE(run.Shown(character.ngObj)) << "the puzzled look stays after the pull";
    EXPECT_FALSE(run.main->hatena->ActiveSelf());

    run.Drag(run.Right(), run.AttachPoint());
    EXPECT_TRUE(run.Shown(character.okObj));
    EXPECT_FALSE(run.Shown(character.ngObj));
    EXPECT_TRUE(run.main->panel->ActiveSelf());
    EXPECT_EQ(Played("correct"), 1);
    // The pleased look must be playing its "Speak" sequence as well as being shown.
    const auto* ok = character.okObj->GetComponent<SequencialObjectController>();
    EXPECT_TRUE(ok->isPlaying);
    EXPECT_EQ(ok->curSeqObj->name, "Speak");
}

TEST(ShadowMatchingMain, TheCharacterIndexWrapsAndTheSpaceKeyMovesOn)
{
    ShadowRun run;
    const std::size_t count = run.main->characters.size();
    ASSERT_GE(count, 2u);
    // Gives the right answer first, so the panel is on and the change of character has something
    // to reset.
    run.Drag(run.Right(), run.AttachPoint());
    ASSERT_TRUE(run.main->panel->ActiveSelf());
    for (std::size_t n = 1; n <= count; ++n)
    {
        run.main->ChangeNextCharacter();
        // With three characters this expects 1, 2 and then 0, so the last pass checks the wrap at
        // the end.
        const int expected = static_cast<int>(n % count);
        EXPECT_EQ(run.main->curCharacterIndex, expected);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(run.main->characters[i]->GetGameObject().ActiveSelf(), static_cast<int>(i) == expected);
        EXPECT_TRUE(run.main->hatena->ActiveSelf());
        EXPECT_FALSE(run.main->panel->ActiveSelf());
        EXPECT_TRUE(run.Shown(run.Character().baseObj));
    }
    // An index below zero wraps to the last character, from which the space key must lead to 0.
    run.main->ChangeCharacter(-1);
    EXPECT_EQ(run.main->curCharacterIndex, static_cast<int>(count) - 1);
    // The key is held for one frame and let go for the next, so one press moves on by one
    // character.
    engine::Input::InjectKey("space", true);
    run.Frames(1);
    engine::Input::InjectKey("space", false);
    run.Frames(1);
    EXPECT_EQ(run.main->curCharacterIndex, 0);
}

TEST(ShadowMatchingMain, TheNarrationControlWaitsForItsLineToEnd)
{
    ShadowRun run;
    HeardLog log;
    const glm::vec3 control = engine::FindGameObject("NareButton")->GetTransform().Position();
    run.Tap(control);
    run.Frames(10);
    EXPECT_TRUE(run.main->isPlayingNare);
    EXPECT_EQ(CardSceneRun::PlayedCount("nare_"), 1);
    const auto* base = run.Character().baseObj->GetComponent<SequencialObjectController>();
    EXPECT_EQ(base->curSeqObj->name, "Speak");
    // The second tap comes while isPlayingNare is still true, so the count of narration sounds
    // must stay at 1.
    run.Tap(control);
    run.Frames(10);
    EXPECT_EQ(CardSceneRun::PlayedCount("nare_"), 1) << "a press while it speaks does nothing";
    // Long enough for the line to end, after which the look returns to "Default" and the control
    // works again.
    run.Frames(150);
    EXPECT_FALSE(run.main->isPlayingNare);
    EXPECT_EQ(base->curSeqObj->name, "Default");
    run.Tap(control);
    run.Frames(10);
    EXPECT_EQ(CardSceneRun::PlayedCount("nare_"), 2);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(ShadowMatchingMain, TheNextControlBringsTheNextCharacter)
{
    ShadowRun run;
    // Tapped with no silhouette attached, so moving on does not depend on a right answer.
    run.Tap(engine::FindGameObject("NextButton")->GetTransform().Position());
    EXPECT_EQ(run.main->curCharacterIndex, 1);
}

TEST(ShadowMatchingItemList, ATypeWithoutAConfigIsReportedOnceAndDealsNothing)
{
    ShadowRun run;
    HeardLog log;
    run.main->ChangeCharacter(1);
    std::vector<int> before;
    for (ShadowMatchingItem* item : run.Items())
        before.push_back(item->shadowIndex);
    // Relies on the second config belonging to character 1, which then has none while character 0
    // keeps its own.
    run.main->shadowConfigs.erase(run.main->shadowConfigs.begin() + 1);
    // Visits character 1 twice without its config, to show that the second visit adds no error.
    // The run ends on that character, so the checks below read it.
    run.main->ChangeCharacter(0);
    run.main->ChangeCharacter(1);
    run.main->ChangeCharacter(0);
    run.main->ChangeCharacter(1);
    std::vector<int> after;
    for (ShadowMatchingItem* item : run.Items())
        after.push_back(item->shadowIndex);
    EXPECT_EQ(after, before);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(run.Character().correctShadowIndex(), -1);
    // Takes a silhouette by position, because Right() would throw here.
    run.Drag(*run.Items()[0], run.AttachPoint());
    EXPECT_TRUE(run.Shown(run.Character().ngObj)) << "no silhouette is right";
}

TEST(ShadowMatchingScene, TheToolBarHidesTheTitleAndDrawsTheCharacterAsASilhouette)
{
    // Declared before the run, so it is already listening while the scene loads.
    HeardLog log; // from the load on
    ShadowRun run;
    auto* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    const auto& title = *engine::FindObjectOfType<VyxContentTitleSprite>()->GetComponent<engine::SpriteRenderer>();
    const auto& face =
        *run.Character().baseObj->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::White());
    // The buttons toggle, so the same two presses further down bring the title and the colours
    // back. A frame follows each pair before the result is read.
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.Frames(1);
    EXPECT_FALSE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::Black());
    menu->OnClickNameButton();
    menu->OnClickColorButton();
    run.Frames(1);
    EXPECT_TRUE(title.Enabled());
    EXPECT_EQ(face.color, engine::Color::White());
    // These flags are static and outlast the scene, so they are cleared for the tests that come
    // after.
    ToolMenu::NameHidden = false;
    ToolMenu::ColorSilhouette = false;
    CardSceneRun::ExpectNoErrors(log);
}
