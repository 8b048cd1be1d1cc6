/*
 * Runs a banner carousel frame by frame and checks which banner arrives when and how the two
 * banners of a slide move. The fixture mounts JSON templates from memory and sets up the player on
 * a bare area. Banners reads the live copies from the area's children, and Record builds on it to
 * list first appearances with their times. The expected times follow from the stay lengths, the
 * slide length and the fixed frame step, so those values have to be changed together.
 */
#include "shell/movies/BannerPlayer.h"

#include "engine/assets/AssetFiles.h"
#include "engine/assets/AssetStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "shell/movies/BannerItem.h"
#include "tests/shell/ShellUiFixture.h"
#include "tests/support/MemoryAssetSource.h"
#include "touch/easer/EaserMoveLocal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A step of 0.05 s makes the 0.5 s slide ten frames long, and timing checks allow about one step
// of error.
constexpr float FRAME = 0.05f;
constexpr float AREA_WIDTH = 400.0f;
constexpr float BANNER_WIDTH = 120.0f;

// One banner shown after a frame: its copy, its name and where it stands (its local x, the tween's).
struct Shown
{
    const engine::GameObject* object;
    std::string name;
    float x;
};

// A carousel over a 400-wide area of banners 120 wide from memory templates "Banners/banner_<n>", with their own
// stays; every frame is recorded.
class BannerCarousel : public ShellUiFixture
{
protected:
    void SetUp() override
    {
        // The store and the mounts are static and outlive a test, so the store is emptied here and
        // again in TearDown. The templates are mounted before the player exists to look for them.
        engine::AssetStore::Clear();
        source = std::make_shared<MemoryAssetSource>();
        AddBanner(1, 1.0f);
        AddBanner(2, 2.0f);
        AddBanner(3, 0.5f);
        engine::AssetFiles::Mount(source, true);
        OpenUi(FRAME);
        area = &Ui("BannerArea", canvas->GetTransform(), {AREA_WIDTH, 80.0f});
        player = &area->GetGameObject().AddComponent<BannerPlayer>();
        player->root.Reset(area);
        player->bannerCount = 3;
        player->defaultDirPath = "Banners";
        player->templateNamePrefix = "banner_";
        player->templateStartIndex = 1;
        player->initialStayDuration = 1.5f;
        player->changeDuration = 0.5f;
        // Half a banner's width beyond the area's edge puts a banner just out of sight: 200 + 60 =
        // 260 from the centre.
        player->changeDistanceOffset = BANNER_WIDTH / 2.0f;
        player->changeEase = EaserEase::InOutSine;
    }
    void TearDown() override
    {
        // The scene goes first, while the source its banners came from is still mounted.
        ShellUiFixture::TearDown();
        engine::AssetFiles::Unmount(*source);
        engine::AssetStore::Clear();
    }

    void AddBanner(int number, float stay)
    {
        // The object is named like its file, so a copy can be traced to its template by name.
        // std::to_string writes the stay with six decimals, such as 0.500000, which is a valid
        // JSON number.
        source->files["Banners/banner_" + std::to_string(number) + ".json"] =
            R"({"objects": [{"name": "banner_)" + std::to_string(number) +
            R"(", "components": [{"class": "RectTransform", "fields": {"sizeDelta": [120, 60]}},
                {"class": "BannerItem", "fields": {"stayDuration": )" +
            std::to_string(stay) + "}}]}]}";
    }

    std::vector<Shown> Banners() const
    {
        std::vector<Shown> out;
        for (std::size_t i = 0; i < area->GetGameObject().ChildCount(); ++i)
        {
            const engine::GameObject* child = area->GetGameObject().Child(i);
            // A destroyed object can still be among the children for a while; counting it would
            // make three banners of two.
            if (child->IsDestroying())
                continue;
            out.push_back({child, child->Name(), child->GetTransform().LocalPosition().x});
        }
        return out;
    }

    // Runs the frames and notes each banner copy's template and the time it first appeared.
    struct Arrival
    {
        const engine::GameObject* object;
        std::string name;
        double time;
    };
    // Time is the engine's, not the wall clock's, so the result does not depend on the speed of
    // the machine. A copy is dated with the frame in which it is first seen.
    std::vector<Arrival> Record(float seconds)
    {
        std::vector<Arrival> arrivals;
        const double begin = engine::Time::time();
        while (engine::Time::time() - begin < seconds)
        {
            app->Frame();
            const std::vector<Shown> now = Banners();
            EXPECT_LE(now.size(), 2u) << "at most the outgoing and the incoming banner";
            for (const Shown& s : now)
            {
                // Copies are told apart by object, because the same name comes round again.
                bool known = false;
                for (const Arrival& a : arrivals)
                    known = known || a.object == s.object;
                if (!known)
                    arrivals.push_back({s.object, s.name, engine::Time::time()});
            }
        }
        return arrivals;
    }

    std::shared_ptr<MemoryAssetSource> source;
    engine::RectTransform* area = nullptr;
    BannerPlayer* player = nullptr;
};

} // namespace

TEST_F(BannerCarousel, TemplatesTakeTurnsInOrderEachStayingItsOwnTime)
{
    EXPECT_EQ(player->GetTemplatePath(2), "Banners/banner_3");
    // The sixth arrival is due 1.5 + 2.5 + 1.0 + 1.5 + 2.5 = 9 s after the first, well inside the
    // 12 s.
    const std::vector<Arrival> arrivals = Record(12.0f);
    ASSERT_GE(arrivals.size(), 6u);
    const std::vector<std::string> expected{"banner_1(Clone)", "banner_2(Clone)", "banner_3(Clone)",
                                            "banner_1(Clone)", "banner_2(Clone)", "banner_3(Clone)"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(arrivals[i].name, expected[i]) << "arrival " << i;
    EXPECT_NE(arrivals[0].object, arrivals[3].object) << "a banner comes back as a new copy";

    // The first stays the initial time, every later one its own stay, each after a slide of 0.5 s.
    const std::vector<double> gaps{1.5, 0.5 + 2.0, 0.5 + 0.5, 0.5 + 1.0, 0.5 + 2.0};
    // A gap runs from one arrival to the next, so it holds the slide that brings a banner in and
    // then that banner's stay. For banner_2 this is 0.5 + 2.0 = 2.5 s. The small excess over one
    // frame in the tolerance absorbs rounding.
    for (std::size_t i = 0; i < gaps.size(); ++i)
        EXPECT_NEAR(arrivals[i + 1].time - arrivals[i].time, gaps[i], FRAME * 1.01) << "gap " << i;
}

TEST_F(BannerCarousel, ASlideMovesBothBannersOverTheChangeDurationFromOutsideToOutside)
{
    // Stops at about 1.4 s, two frames short of the first slide.
    Record(1.5f - FRAME * 2); // the first banner in the middle
    std::vector<Shown> shown = Banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].x, 0.0f);
    const engine::GameObject* first = shown[0].object;

    // Steps singly so that slideStart is the time of the very frame in which the second copy
    // appears.
    while (Banners().size() < 2)
        app->Frame();
    const double slideStart = engine::Time::time();
    shown = Banners();
    const float outside = AREA_WIDTH / 2.0f + BANNER_WIDTH / 2.0f;
    // The start is read from the tween, since the banner itself may already have moved by the time
    // it is seen.
    const EaserMoveLocal* incoming = shown[1].object->GetComponent<EaserMoveLocal>();
    ASSERT_NE(incoming, nullptr);
    EXPECT_FLOAT_EQ(incoming->prevPos.x, outside) << "it starts with its left edge on the area's right edge";
    EXPECT_FLOAT_EQ(incoming->duration, 0.5f);

    float lastIncoming = shown[1].x;
    float lastOutgoing = shown[0].x;
    // Positions are read before the next frame runs, so when the loop ends lastOutgoing holds the
    // last place seen while both banners existed. Neither banner may ever step back to the right.
    while (Banners().size() == 2 && Banners()[0].object == first)
    {
        shown = Banners();
        EXPECT_LE(shown[1].x, lastIncoming);
        EXPECT_LE(shown[0].x, lastOutgoing);
        lastIncoming = shown[1].x;
        lastOutgoing = shown[0].x;
        app->Frame();
    }
    EXPECT_NEAR(engine::Time::time() - slideStart, 0.5, FRAME * 1.01) << "the outgoing banner goes right after it";
    EXPECT_FLOAT_EQ(lastOutgoing, -outside) << "it ends with its right edge on the area's left edge";
    shown = Banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].x, 0.0f);
}

TEST_F(BannerCarousel, WithOneBannerTheSameTemplateSlidesInAgainAsANewCopy)
{
    // With a single template the next turn falls on the same one, and a slide still needs two
    // separate objects.
    player->bannerCount = 1;
    const std::vector<Arrival> arrivals = Record(5.0f);
    ASSERT_GE(arrivals.size(), 3u);
    for (const Arrival& a : arrivals)
        EXPECT_EQ(a.name, "banner_1(Clone)");
    EXPECT_NE(arrivals[0].object, arrivals[1].object);
    // The second gap is measured because the first depends on the initial stay instead of the
    // template's own.
    EXPECT_NEAR(arrivals[2].time - arrivals[1].time, 0.5 + 1.0, FRAME * 1.01);
}

TEST_F(BannerCarousel, AMissingTemplateIsLoggedOnceAndSkipped)
{
    player->bannerCount = 4; // there is no banner_4
    engine::CaptureLog log;
    // A round takes about 5.5 s here, so 22 s gives the missing template several turns and a
    // repeated log line would show up.
    const std::vector<Arrival> arrivals = Record(22.0f);
    ASSERT_GE(arrivals.size(), 6u);
    const std::vector<std::string> expected{"banner_1(Clone)", "banner_2(Clone)", "banner_3(Clone)",
                                            "banner_1(Clone)", "banner_2(Clone)", "banner_3(Clone)"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(arrivals[i].name, expected[i]) << "arrival " << i;
    int lines = 0;
    for (const engine::LogRecord& r : log.records)
        lines += r.level == engine::LogLevel::Error && r.message.find("Banners/banner_4") != std::string::npos;
    EXPECT_EQ(lines, 1) << "one line for the missing template, however often its turn comes";
    // The third banner stays on through the missing one's turn: its own stay, then another.
    EXPECT_NEAR(arrivals[3].time - arrivals[2].time, 0.5 + 0.5 + 0.5, FRAME * 1.01);
}
