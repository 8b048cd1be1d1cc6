/*
 * Checks an emitter that places copies of a template inside a rectangle at a steady rate, and the
 * factory that builds such an emitter from an asset. The emitter works out a sparkle's lifetime
 * from the frame count and rate of the template's sequence, then writes its own rate into that
 * shared template, so the order of emitters on one template matters. The fixture's frame of 1/64 s
 * is exact in binary, which lets the tests pin an event to a single frame.
 */
#include "touch/emit/TwinkleEmitter.h"

#include "TouchSceneFixture.h"

#include "engine/assets/SceneFile.h"
#include "engine/object/Objects.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "touch/emit/TwinkleFX.h"
#include "touch/sequence/SequencialObjectController.h"

#include <vector>

namespace
{
class TwinkleEmitterTest : public TouchSceneFixture
{
protected:
    void TearDown() override
    {
        // The random source is shared by the whole program, so a scripted one must not outlive its
        // test.
        engine::Random::Replace(nullptr);
        TouchSceneFixture::TearDown();
    }

    // A sparkle of three frames authored at 6 frames a second.
    static std::shared_ptr<engine::GameObject> Sparkle()
    {
        std::string error;
        std::shared_ptr<engine::GameObject> sparkle = engine::SceneFile::ParseTemplate(
            R"({"objects": [{"name": "sparkle", "children": [{"name": "f0"}, {"name": "f1"}, {"name": "f2"}],
                "components": [{"class": "SequencialObjectController", "fields": {"seqObjList": [
                    {"name": "shine", "objList": ["sparkle/f0", "sparkle/f1", "sparkle/f2"], "fps": 6}]}}]}]})",
            "sparkle.json", error);
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(sparkle) << error;
        return sparkle;
    }

    static TwinkleEmitter& Emitter(const std::shared_ptr<engine::GameObject>& sparkle)
    {
        engine::GameObject& go = engine::GameObject::Create("emitter");
        // Kept inactive until the fields are set, so that the component starts with these values
        // and not its defaults.
        go.SetActive(false);
        go.GetTransform().SetPosition({1.0f, -1.0f, 0.0f});
        TwinkleEmitter& emitter = go.AddComponent<TwinkleEmitter>();
        emitter.twinkleTemplate = sparkle;
        emitter.emitFps = 2;
        emitter.emitDuration = 100.0f;
        // These are half extents: around the centre (1, -1) sparkles fall in x from 0.5 to 1.5 and
        // in y from -1.25 to -0.75.
        emitter.emitRect = {0.5f, 0.25f};
        emitter.oneFps = 10;
        go.SetActive(true);
        return emitter;
    }

    static std::vector<engine::GameObject*> Sparkles()
    {
        std::vector<engine::GameObject*> out;
        // Sparkles are recognised by their sequence controller. The template has one too but is
        // not found, as the tests rely on an empty result before the first emission.
        for (auto* player : engine::FindObjectsOfType<SequencialObjectController>())
            out.push_back(&player->GetGameObject());
        return out;
    }
};
} // namespace

TEST_F(TwinkleEmitterTest, TheFirstEmitterMeasuresTheAuthoredRateAndRewritesTheTemplate)
{
    const auto sparkle = Sparkle();
    TwinkleEmitter& first = Emitter(sparkle);
    app->Frame();
    EXPECT_FLOAT_EQ(first.oneDuration, 0.5f) << "3 frames at 6 a second";
    const SequencialObject& record = sparkle->GetComponent<SequencialObjectController>()->seqObjList.front();
    EXPECT_FLOAT_EQ(record.duration, 0.5f);
    EXPECT_FLOAT_EQ(record.fps, 10.0f);

    // The template now says 10 frames a second, so the same measurement gives 3 / 10 = 0.3 s.
    TwinkleEmitter& later = Emitter(sparkle);
    app->Frame();
    EXPECT_FLOAT_EQ(later.oneDuration, 0.3f) << "3 frames at the rate the first one wrote";
}

TEST_F(TwinkleEmitterTest, SparklesComeAtTheRateInsideTheAreaAndLiveTheirTime)
{
    TwinkleEmitter& emitter = Emitter(Sparkle());
    // x at the left edge, y at the top edge, then the middle.
    engine::Random::Replace(std::make_unique<engine::ScriptedRandom>(std::vector<double>{0.0, 1.0, 0.5, 0.5}));
    // Two sparkles a second means a gap of 0.5 s that must be exceeded: 32 / 64 is exactly 0.5, so
    // the first one comes on frame 33.
    Frames(32); // 0.5 s
    EXPECT_TRUE(Sparkles().empty()) << "not before more than half a second";
    app->Frame();
    ASSERT_EQ(Sparkles().size(), 1u);
    const glm::vec3 at = Sparkles().front()->GetTransform().Position();
    EXPECT_NEAR(at.x, 0.5f, 1e-5f);
    EXPECT_NEAR(at.y, -0.75f, 1e-5f);
    EXPECT_EQ(at.z, 0.0f);

    Frames(33);
    ASSERT_EQ(Sparkles().size(), 1u) << "the first gone after its 0.5 s as the second comes";
    EXPECT_NEAR(Sparkles().front()->GetTransform().Position().x, 1.0f, 1e-5f);

    emitter.emitDuration = 1.25f;
    // A Ref turns false once its object is destroyed, so it can still be asked after the emitter
    // is gone.
    const engine::Ref<engine::GameObject> self(&emitter.GetGameObject());
    // 66 frames have run and 14 more make 80, exactly 1.25 s; the limit is passed on frame 81.
    Frames(14);
    EXPECT_TRUE(self) << "1.25 s";
    app->Frame();
    EXPECT_FALSE(self) << "past its time the emitter removes itself";
    EXPECT_EQ(Sparkles().size(), 1u) << "the sparkle made before lives on";
}

TEST_F(TwinkleEmitterTest, AMissingTemplateOrSequenceIsReportedAndTheEmitterStillEnds)
{
    engine::CaptureLog log;
    TwinkleEmitter& bare = Emitter(nullptr);
    bare.emitDuration = 1.0f;
    const engine::Ref<engine::GameObject> self(&bare.GetGameObject());
    // 70 frames are about 1.09 s, past the limit of 1 s, so the emitter must be gone even though
    // it had nothing to emit.
    Frames(70);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TwinkleEmitter on emitter has no sparkle template"));
    EXPECT_FALSE(self);

    std::string error;
    std::shared_ptr<engine::GameObject> plain =
        engine::SceneFile::ParseTemplate(R"({"objects": [{"name": "plain"}]})", "plain.json", error);
    TwinkleEmitter& unmeasured = Emitter(plain);
    app->Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the sparkle template plain has no frame sequence"));
    EXPECT_FLOAT_EQ(unmeasured.oneDuration, 1.0f) << "its own value stays";
}

TEST(TwinkleFX, MakesAnEmitterFromTheAuthoredTemplate)
{
    engine::Application app;
    app.CreateScene("Top");
    app.Frame();
    TwinkleEmitter* emitter = TwinkleFX::Make({0.5f, 1.0f, 0.0f}, {2.0f, 2.0f}, 100000.0f, 2);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->GetTransform().Position(), glm::vec3(0.5f, 1.0f, 0.0f));
    EXPECT_EQ(emitter->emitFps, 2);
    EXPECT_EQ(emitter->emitDuration, 100000.0f);
    EXPECT_EQ(emitter->emitRect, glm::vec2(2.0f, 2.0f));
    EXPECT_EQ(emitter->oneFps, 10);
    ASSERT_TRUE(emitter->twinkleTemplate);
    for (int i = 0; i < 40; ++i)
        app.Frame();
    EXPECT_FALSE(engine::FindObjectsOfType<SequencialObjectController>().empty()) << "sparkles come";
}

TEST(TwinkleFX, AMissingOrWrongTemplateIsReported)
{
    engine::Application app;
    app.CreateScene("Top");
    app.Frame();
    engine::CaptureLog log;
    EXPECT_EQ(TwinkleFX::MakeFrom("Prefabs/noSuchEmitter", {}, {1.0f, 1.0f}, 1.0f, 1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TwinkleFX: cannot load Prefabs/noSuchEmitter"));
    // This template does load but lacks the component, a separate failure with its own message.
    EXPECT_EQ(TwinkleFX::MakeFrom("Prefabs/twinkle", {}, {1.0f, 1.0f}, 1.0f, 1), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TwinkleFX: Prefabs/twinkle holds no TwinkleEmitter"));
    // The search comes after a full frame, so a sparkle found then would really have stayed in the
    // scene.
    app.Frame();
    EXPECT_TRUE(engine::FindObjectsOfType<SequencialObjectController>().empty()) << "nothing left behind";
}
