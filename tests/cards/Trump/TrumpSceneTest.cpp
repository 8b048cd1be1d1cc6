/*
 * Plays the loaded Trump scene with taps and frames at 60 a second, and checks the deal, the
 * judging of a try, completion and the deal after it. TrumpRun loads the scene with a fixed seed
 * and reads the result through the card places, whose ids tell which two belong together. Two
 * turned cards are judged after half a second, then both faces play a reaction, and no other card
 * turns until that is over. The waits in the tests are chosen to fall between those moments, so
 * changing a delay or the length of a reaction means recalculating them.
 */
#include "cards/Trump/TrumpCard.h"
#include "cards/Trump/TrumpFront.h"
#include "cards/Trump/TrumpMain.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "shell/toolbar/ToolMenu.h"
#include "shell/toolbar/VyxColorBegin.h"
#include "shell/toolbar/VyxContentTitleSprite.h"
#include "tests/cards/CardSceneRun.h"
#include "touch/sequence/ActiveObjectSelector.h"
#include "touch/sequence/SequencialObjectController.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

// A running game. Places are numbered 0 to 11, and the helpers look up the card and face at a
// place on each call, so they stay right after a new deal moves the faces.
struct TrumpRun : CardSceneRun
{
    TrumpMain* main = nullptr;

    explicit TrumpRun(std::uint32_t seed = 7)
    {
        // The seed has to be set before the scene loads, because the deal already draws from it.
        engine::Random::Seed(seed);
        EXPECT_TRUE(loader.LoadScene("Trump"));
        app.Frame();
        main = engine::FindObjectOfType<TrumpMain>();
        EXPECT_NE(main, nullptr);
        EXPECT_TRUE(RunUntilPlaying());
    }
    ~TrumpRun()
    {
        // These flags are static and would outlive the scene, leaving the next test with a hidden
        // title or a black mascot.
        ToolMenu::NameHidden = false;
        ToolMenu::ColorSilhouette = false;
    }
    TrumpCard* Card(int i) const { return main->Card[static_cast<std::size_t>(i)]->GetComponent<TrumpCard>(); }
    TrumpFront* Face(int i) const { return Card(i)->FrontFace(); }
    int Shown(int i) const { return Card(i)->aos()->CurObjIndex(); }
    void TapCard(int i) { Tap(Card(i)->GetTransform().Position() + glm::vec3(0.3f, -0.6f, 0.0f)); }
    // The two places holding each id, by id.
    std::map<int, std::vector<int>> Pairs() const
    {
        std::map<int, std::vector<int>> pairs;
        // Places are added in rising order and the map is sorted by id, so the same deal gives the
        // same plan.
        for (int i = 0; i < 12; ++i)
            pairs[Card(i)->id].push_back(i);
        return pairs;
    }
    // Counts 60 frames a second and cuts to whole frames: 0.45 s is 27 frames.
    void RunSeconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 60.0f)); }
    // Finds every pair, one try after the other, waiting for each try to settle.
    void FindAllPairs()
    {
        // The pairs are collected once, before the first tap, so this works only while no new deal
        // happens on the way.
        for (const auto& [id, places] : Pairs())
        {
            TapCard(places[0]);
            TapCard(places[1]);
            // 1.5 s covers the half second before the judgement and the cheer after it. A shorter
            // wait could let the next tap fall into a running try, where it would turn nothing.
            RunSeconds(1.5f);
        }
    }
};

} // namespace

TEST(TrumpScene, TheDealPutsEveryFaceFaceDownOnItsPlace)
{
    engine::CaptureLog log;
    TrumpRun run;
    ASSERT_EQ(run.main->Card.size(), 12u);
    std::map<int, int> ids;
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        TrumpCard* card = run.Card(i);
        engine::GameObject& face = run.Face(i)->GetGameObject();
        EXPECT_EQ(face.GetTransform().Parent(), &card->GetTransform());
        EXPECT_LT(glm::length(face.GetTransform().LocalPosition()), 1e-6f);
        EXPECT_FALSE(face.ActiveSelf());
        EXPECT_EQ(run.Shown(i), TrumpCard::SLOT_BACK);
        // The selector must hold the dealt face itself in its face slot, or turning the card would
        // show something else.
        EXPECT_EQ(card->aos()->objArray[TrumpCard::SLOT_FACE].Get(), &face);
        EXPECT_EQ(run.Face(i)->soc()->seqObjName, "default");
        EXPECT_FALSE(card->IsReversed);
        EXPECT_EQ(card->id, run.Face(i)->id);
        ++ids[card->id];
        // The list is searched for this very renderer, since the tint also has to reach a face
        // that was put on the card by the deal.
        const auto& tinted = card->GetComponent<VyxColorBegin>()->tgtSRList;
        const auto* faceRenderer = face.GetComponent<engine::SpriteRenderer>();
        EXPECT_TRUE(std::any_of(tinted.begin(), tinted.end(), [&](const auto& r) { return r.Get() == faceRenderer; }))
            << "the press tint covers the dealt face";
    }
    EXPECT_EQ(ids.size(), 6u);
    for (const auto& [id, count] : ids)
        EXPECT_EQ(count, 2) << id;

    // Seed 7 is also the default used by run, so both must deal alike. The three games stay alive
    // side by side because their face names are compared below.
    TrumpRun same(7);
    TrumpRun other(8);
    int differs = 0;
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(same.Face(i)->GetGameObject().Name(), run.Face(i)->GetGameObject().Name()) << "seeded deal";
        // Single places may agree by chance under another seed, so the differences are counted and
        // one is enough.
        differs += other.Face(i)->GetGameObject().Name() != run.Face(i)->GetGameObject().Name();
    }
    EXPECT_GT(differs, 0);
    CardSceneRun::ExpectNoErrors(log);
}

TEST(TrumpScene, AMissShowsBothFacesSadThenTurnsThemBack)
{
    TrumpRun run;
    auto pairs = run.Pairs();
    // Taking one place from each of two ids guarantees a miss, whatever the deal.
    const int a = pairs[0][0];
    const int b = pairs[1][0];
    run.TapCard(a);
    EXPECT_TRUE(run.Card(a)->IsReversed);
    EXPECT_EQ(run.Shown(a), TrumpCard::SLOT_FACE);
    EXPECT_EQ(CardSceneRun::PlayedCount("turn"), 1);
    run.TapCard(b);
    EXPECT_TRUE(run.main->IsCheckingReversed);
    EXPECT_EQ(CardSceneRun::PlayedCount("turn"), 2);

    // Earlier taps may already have played this sound, so only the increase is checked: one for
    // each of the two taps that turn nothing.
    const int general = CardSceneRun::PlayedCount("touch_0");
    run.TapCard(pairs[2][0]);
    run.TapCard(a);
    EXPECT_FALSE(run.Card(pairs[2][0])->IsReversed) << "no card turns while a try is judged";
    EXPECT_EQ(CardSceneRun::PlayedCount("touch_0") - general, 2);
    EXPECT_EQ(CardSceneRun::PlayedCount("turn"), 2);

    // The taps since the second card have used up part of the half second, so 27 more frames are
    // enough to pass it.
    run.RunSeconds(0.45f); // the judgement comes after half a second
    EXPECT_EQ(CardSceneRun::PlayedCount("machigai"), 1);
    EXPECT_EQ(run.Face(a)->soc()->seqObjName, "sad");
    EXPECT_EQ(run.Face(b)->soc()->seqObjName, "sad");
    // Judgement at 0.5 s plus half a second of "sad" puts the turn back at about 1.0 s. This wait
    // ends near 0.85 s plus the time of the taps, still before it, and the next 0.3 s goes past
    // it.
    run.RunSeconds(0.4f); // "sad" lasts half a second
    EXPECT_EQ(run.Shown(b), TrumpCard::SLOT_FACE);
    EXPECT_TRUE(run.main->IsCheckingReversed);
    run.RunSeconds(0.3f);
    for (const int i : {a, b})
    {
        EXPECT_EQ(run.Shown(i), TrumpCard::SLOT_BACK) << i;
        EXPECT_FALSE(run.Card(i)->IsReversed);
        EXPECT_EQ(run.Face(i)->soc()->seqObjName, "default");
    }
    EXPECT_FALSE(run.main->IsCheckingReversed);
    // ReversedCount counts found pairs, not cards lying face up, so a miss leaves it at 0.
    EXPECT_EQ(run.main->ReversedCount, 0);

    run.TapCard(a);
    EXPECT_TRUE(run.Card(a)->IsReversed) << "the next try begins";
}

TEST(TrumpScene, SixPairsCompleteTheGameAndTheNextTouchDealsAgain)
{
    TrumpRun run;
    const auto pairs = run.Pairs();
    const int first = pairs.begin()->second[0];
    const int second = pairs.begin()->second[1];
    run.TapCard(first);
    run.TapCard(second);
    // Just past the judgement, so the cheer has begun but is not over.
    run.RunSeconds(0.6f);
    EXPECT_EQ(CardSceneRun::PlayedCount("seikai"), 1);
    EXPECT_EQ(run.Face(first)->soc()->seqObjName, "happy");
    // Brings the total to 1.5 s, by which time the cheer has ended and the pair has been counted.
    run.RunSeconds(0.9f);
    EXPECT_TRUE(run.Card(first)->IsReversed) << "a pair stays face up";
    EXPECT_EQ(run.Shown(second), TrumpCard::SLOT_FACE);
    EXPECT_EQ(run.main->ReversedCount, 1);

    run.TapCard(first);
    EXPECT_TRUE(run.Card(first)->IsReversed) << "a face-up card only answers with a touch sound";

    std::vector<std::string> before;
    for (const auto& [id, places] : pairs)
    {
        if (places[0] == first)
            continue;
        EXPECT_FALSE(run.main->Completed);
        // The wait stands before the taps, not after them, so that when the loop ends the sixth
        // try has only just begun and its timing can be followed below.
        run.RunSeconds(1.2f);
        run.TapCard(places[0]);
        run.TapCard(places[1]);
    }
    // At 0.9 s the sixth pair is judged and counted but still cheering. The next 0.4 s leads past
    // the end of the cheer to completion, which also sets the count back to 0.
    run.RunSeconds(0.9f);
    EXPECT_EQ(run.main->ReversedCount, 6);
    EXPECT_EQ(CardSceneRun::PlayedCount("complete"), 0) << "only after the sixth pair's cheer";
    run.RunSeconds(0.4f);
    EXPECT_TRUE(run.main->Completed);
    EXPECT_EQ(CardSceneRun::PlayedCount("complete"), 1);
    EXPECT_EQ(run.main->ReversedCount, 0);
    for (int i = 0; i < 12; ++i)
    {
        // All twelve faces join in, not just the last pair.
        EXPECT_EQ(run.Face(i)->soc()->seqObjName, "complete") << i;
        // Remembers which face lay on which place, to be compared after the new deal.
        before.push_back(run.Face(i)->GetGameObject().Name());
    }

    const int turns = CardSceneRun::PlayedCount("turn");
    run.TapCard(5);
    EXPECT_FALSE(run.main->Completed);
    EXPECT_EQ(CardSceneRun::PlayedCount("turn"), turns) << "the touch that deals turns no card";
    int moved = 0;
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_FALSE(run.Card(i)->IsReversed) << i;
        EXPECT_EQ(run.Shown(i), TrumpCard::SLOT_BACK) << i;
        // A face may land on its old place by chance, so the test asks only that at least one has
        // moved.
        moved += run.Face(i)->GetGameObject().Name() != before[static_cast<std::size_t>(i)];
    }
    EXPECT_GT(moved, 0) << "dealt anew";
    run.FindAllPairs();
    EXPECT_TRUE(run.main->Completed) << "the new game can be won too";
}

TEST(TrumpScene, FacesMatchByIdWhateverTheyShow)
{
    TrumpRun run;
    // Pair each face with the face of the next animal, so that no pair shows one picture twice.
    std::vector<TrumpFront*> faces;
    for (const auto& face : run.main->Front)
        faces.push_back(face->GetComponent<TrumpFront>());
    std::sort(faces.begin(), faces.end(),
              [](TrumpFront* x, TrumpFront* y) { return x->GetGameObject().Name() < y->GetGameObject().Name(); });
    // Sorting puts the two faces of an animal next to each other, and the shift by one splits
    // them. With twelve faces, positions 1 and 2 get id 1, 3 and 4 get id 2, and positions 11 and
    // 0 share id 0.
    for (std::size_t i = 0; i < faces.size(); ++i)
        faces[i]->id = static_cast<int>(((i + 1) % faces.size()) / 2);
    // Deals again so that the cards take over the changed ids; Pairs reads the ids of the cards,
    // not of the faces.
    run.main->SetCard();
    for (const auto& [id, places] : run.Pairs())
    {
        ASSERT_EQ(places.size(), 2u);
        // Two faces of one animal share the first eight characters of their names, so a difference
        // here means two different pictures.
        EXPECT_NE(run.Face(places[0])->GetGameObject().Name().substr(0, 8),
                  run.Face(places[1])->GetGameObject().Name().substr(0, 8));
    }
    run.FindAllPairs();
    EXPECT_TRUE(run.main->Completed);
    // Not one miss on the way shows that the judgement looked at the ids alone.
    EXPECT_EQ(CardSceneRun::PlayedCount("machigai"), 0);
}

TEST(TrumpScene, CheersOfUnequalLengthsStrandNoCard)
{
    TrumpRun run;
    // The two faces of each pair cheer for different times.
    for (const auto& face : run.main->Front)
    {
        TrumpFront* front = face->GetComponent<TrumpFront>();
        // At 3 pictures a second a cheer lasts four times as long as at 12, so one card of a pair
        // is done well before the other.
        front->soc()->GetSequencialObject("happy")->fps = face->Name().back() == '1' ? 3.0f : 12.0f;
    }
    run.main->SetCard();
    // Quick touches: each frame the next card of the plan is tapped until it turns.
    std::vector<int> plan;
    // Lays the places out pair after pair, so each second card of the plan completes a pair.
    for (const auto& [id, places] : run.Pairs())
        plan.insert(plan.end(), places.begin(), places.end());
    std::size_t next = 0;
    // Gives up after 1800 rounds, at least 30 s of play. It also stops at completion, because one
    // more touch would deal again.
    for (int frame = 0; frame < 60 * 30 && !run.main->Completed; ++frame)
    {
        if (next < plan.size())
        {
            run.TapCard(plan[next]);
            // A tap during a running try turns nothing, so the plan moves on only once the card
            // really lies face up, and the same card is tapped again until then.
            if (run.Card(plan[next])->IsReversed)
                ++next;
        }
        else
        {
            run.app.Frame();
        }
    }
    EXPECT_TRUE(run.main->Completed);
    // A miss would mean that a tap slipped in between the end of one cheer and the other, and was
    // judged against a card of the earlier try.
    EXPECT_EQ(CardSceneRun::PlayedCount("machigai"), 0) << "no try compared the wrong cards";
}

TEST(TrumpScene, AFaceWhoseReactionNeverEndsIsReportedAtCreation)
{
    engine::Application app;
    engine::CaptureLog log;
    engine::GameObject& face = engine::GameObject::Create("Face_x");
    engine::GameObject& frame = engine::GameObject::Create("Frame");
    // The records must be in place before TrumpFront is added below, since it checks them as it is
    // created.
    auto& player = face.AddComponent<SequencialObjectController>();
    for (const char* name : {"default", "happy", "sad"})
    {
        SequencialObject record;
        record.name = name;
        record.objList.emplace_back(&frame);
        // A looping "sad" never finishes, so a try waiting for its end would hang. "complete" is
        // left out altogether as a second mistake.
        record.loopable = std::string(name) == "sad";
        player.seqObjList.push_back(record);
    }
    face.AddComponent<TrumpFront>();
    int errors = 0;
    for (const auto& record : log.records)
        if (record.level == engine::LogLevel::Error)
        {
            ++errors;
            EXPECT_NE(record.message.find("Face_x"), std::string::npos) << record.message;
            EXPECT_NE(record.message.find("\"sad\" never ends"), std::string::npos) << record.message;
            EXPECT_NE(record.message.find("lacks \"complete\""), std::string::npos) << record.message;
        }
    // Both mistakes are reported together in one message that names the face, not in one message
    // each.
    EXPECT_EQ(errors, 1);
}

TEST(TrumpScene, TheToolBarHidesTheTitleAndBlackensTheMascotButNotTheFaces)
{
    TrumpRun run;
    ToolMenu* menu = engine::FindObjectOfType<ToolMenu>();
    ASSERT_NE(menu, nullptr);
    auto* title = engine::FindObjectOfType<VyxContentTitleSprite>();
    ASSERT_NE(title, nullptr);
    auto* titleSprite = title->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(titleSprite->Enabled());
    menu->OnClickNameButton();
    EXPECT_FALSE(titleSprite->Enabled());

    engine::GameObject* mofli = nullptr;
    // The mascot is recognised by its silhouette setting, which sets its tint apart from those of
    // the cards.
    for (VyxColorBegin* tint : engine::FindObjectsOfType<VyxColorBegin>())
        if (tint->enableSilhouette)
            mofli = &tint->GetGameObject();
    ASSERT_NE(mofli, nullptr);
    // Turns a card first, so that a face is on show when the silhouette is switched on.
    run.TapCard(0);
    menu->OnClickColorButton();
    // The colour is checked after a frame, which gives the tints the chance to act on the button.
    run.app.Frame();
    EXPECT_EQ(mofli->GetComponent<engine::SpriteRenderer>()->color, engine::Color::Black());
    EXPECT_NE(run.Face(0)->GetComponent<engine::SpriteRenderer>()->color, engine::Color::Black())
        << "the faces stay visible";
}
