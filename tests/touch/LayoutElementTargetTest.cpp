/*
 * Checks that a layout slot takes its preferred size from another rectangle, its target, and falls
 * back to its own preferred size once that target is destroyed. The fixture supplies a canvas; the
 * test puts the slot in a horizontal group, and after each change forces a rebuild before reading
 * sizes.
 */
#include "touch/scroll/LayoutElementTarget.h"

#include "TouchSceneFixture.h"

#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace
{
class LayoutElementTargetTest : public TouchSceneFixture
{
protected:
    void SetUp() override
    {
        TouchSceneFixture::SetUp();
        engine::GameObject& go = engine::GameObject::Create("Canvas");
        canvas = &go.AddComponent<engine::Canvas>();
        // Constant pixel size keeps the canvas from scaling with the screen, so the sizes below
        // can be compared as plain numbers.
        go.AddComponent<engine::CanvasScaler>().uiScaleMode = engine::ScaleMode::ConstantPixelSize;
        canvas->UpdateLayout();
    }
    static engine::RectTransform& Ui(const std::string& name, engine::Transform& parent, glm::vec2 size)
    {
        auto& rect = engine::GameObject::Create(name, &parent).AddComponent<engine::RectTransform>();
        rect.sizeDelta = size;
        // sizeDelta is written directly here, so Apply() has to follow before the rectangle is
        // used.
        rect.Apply();
        return rect;
    }
    engine::Canvas* canvas = nullptr;
};
} // namespace

TEST_F(LayoutElementTargetTest, SlotTakesTheTargetsSizeAndItsOwnWithoutOne)
{
    engine::RectTransform& strip = Ui("strip", canvas->GetTransform(), {400, 100});
    auto& group = strip.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // With these two flags the group sets its children's sizes; the slot's own 10 x 10 would
    // otherwise stand.
    group.childControlWidth = true;
    group.childControlHeight = true;
    engine::RectTransform& slot = Ui("slot", strip.GetTransform(), {10, 10});
    engine::RectTransform& after = Ui("after", strip.GetTransform(), {20, 20});
    // A child of the canvas, not of the strip, so the group neither places nor resizes the
    // rectangle being measured.
    engine::RectTransform& picture = Ui("picture", canvas->GetTransform(), {120, 80});
    auto& element = slot.GetGameObject().AddComponent<LayoutElementTarget>();
    element.SetPreferredWidth(30);
    element.SetPreferredHeight(40);
    element.target = picture;

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    EXPECT_FLOAT_EQ(slot.GetRect().width, 120.0f);
    EXPECT_FLOAT_EQ(slot.GetRect().height, 80.0f);
    // The strip's left edge is at -200, half of its 400; the slot takes 120, and half of this
    // child's 20 leads to its centre: -70.
    EXPECT_FLOAT_EQ(after.GetTransform().LocalPosition().x, -200.0f + 120.0f + 10.0f);
    EXPECT_FLOAT_EQ(element.preferredWidth, 30.0f) << "setting keeps the element's own value";

    picture.SetSizeDelta({60, 80});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    EXPECT_FLOAT_EQ(slot.GetRect().width, 60.0f);

    engine::Destroy(picture.GetGameObject());
    // A frame runs between Destroy and the rebuild so that the target is gone when sizes are asked
    // for. The picture reference must not be used from here on.
    app->Frame();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    EXPECT_FLOAT_EQ(slot.GetRect().width, 30.0f) << "a target gone leaves the element's own size";
    EXPECT_FLOAT_EQ(slot.GetRect().height, 40.0f);
}
