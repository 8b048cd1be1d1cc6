/*
 * Checks that VyxMessage passes touch events on to the handlers listed for each event type in
 * scene data. Relay instantiates a touch box with two child loggers, and its entries call
 * operations that MessageLog registers by name. Each call adds a line to one shared list, so the
 * tests can compare which child was called, with which pointer and in what order. That list is
 * static and has to be cleared before every test.
 */
#include "touch/vyx/VyxMessage.h"

#include "VyxTouchFixture.h"

#include "engine/assets/SceneFile.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace
{
// Writes "<object>:<what>:<pointer>" for each event a handler hands it; the first finger is pointer 0.
class MessageLog : public engine::Behaviour
{
    ENGINE_TYPE(MessageLog, engine::Behaviour)
public:
    // Shared by both loggers, so the list records the order of calls across the two children.
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    void Pressed(engine::PointerEventData* e) { Note("pressed", e); }
    void Tapped(engine::PointerEventData* e) { Note("tapped", e); }

private:
    // A null event is allowed and is written as "none", which is what a direct Execute without an
    // event produces.
    void Note(const char* what, const engine::PointerEventData* e)
    {
        Lines().push_back(GetGameObject().Name() + ":" + what + ":" + (e ? std::to_string(e->pointerId) : "none"));
    }
};
} // namespace

ENGINE_DEFINE_TYPE(MessageLog)
void MessageLog::Describe(engine::TypeBuilder<MessageLog>& type)
{
    // These strings are what the "operation" fields of the scene data refer to; renaming one here
    // without the other breaks the binding.
    type.Operation("Pressed", &MessageLog::Pressed).Operation("Tapped", &MessageLog::Tapped);
}

namespace
{
class VyxMessageTest : public VyxTouchFixture
{
protected:
    void SetUp() override
    {
        VyxTouchFixture::SetUp();
        MessageLog::Lines().clear();
    }

    // A touch box relaying to its two loggers: TouchBegan to both in list order (right first), Click to left, an
    // entry without handlers and a TouchLeave entry that a tap never triggers.
    VyxMessage& Relay()
    {
        // One TouchBegan entry gives its type by name and the other as the number 0, so both
        // spellings have to load as the same type. The entries marked dynamic receive the event
        // itself as their argument.
        std::string error;
        const auto original = engine::SceneFile::ParseTemplate(R"({"objects": [{"name": "relay", "components": [
            {"class": "BoxCollider2D", "fields": {"size": [0.8, 0.8]}}, {"class": "VyxElement"},
            {"class": "VyxMessage", "fields": {"dataList": [
                {"eventType": "TouchBegan", "messageEvent": [
                    {"target": {"ref": "relay/right", "component": "MessageLog"}, "operation": "Pressed", "dynamic": true}]},
                {"eventType": "Click", "messageEvent": []},
                {"eventType": "TouchLeave", "messageEvent": [
                    {"target": {"ref": "relay/left", "component": "MessageLog"}, "operation": "Pressed", "dynamic": true}]},
                {"eventType": 0, "messageEvent": [
                    {"target": {"ref": "relay/left", "component": "MessageLog"}, "operation": "Pressed", "dynamic": true}]},
                {"eventType": "Click", "messageEvent": [
                    {"target": {"ref": "relay/left", "component": "MessageLog"}, "operation": "Tapped", "dynamic": true}]}
            ]}}],
            "children": [{"name": "left", "components": [{"class": "MessageLog"}]},
                         {"name": "right", "components": [{"class": "MessageLog"}]}]}]})",
                                                               "relay.json", error);
        EXPECT_TRUE(original) << error;
        // The component belongs to the instantiated scene object, so the reference is good for as
        // long as that object lives.
        return *engine::Instantiate(*original).GetComponent<VyxMessage>();
    }
};
} // namespace

TEST_F(VyxMessageTest, RelaysEachEventToTheEntriesOfItsTypeInListOrder)
{
    Relay();
    Press();
    // Both TouchBegan entries run although others stand between them in the list, and right comes
    // first because its entry does.
    EXPECT_EQ(MessageLog::Lines(), (std::vector<std::string>{"right:pressed:0", "left:pressed:0"}));
    MessageLog::Lines().clear();
    Release();
    // The first Click entry has no handlers and adds nothing, so the line comes from the second
    // one.
    EXPECT_EQ(MessageLog::Lines(), (std::vector<std::string>{"left:tapped:0"})) << "the click; release has no entry";
}

TEST_F(VyxMessageTest, ExecuteCallsTheEntriesOfTheGivenType)
{
    VyxMessage& relay = Relay();
    // Reaches the entry that a tap does not trigger, with a null event passed through to the
    // handler. TouchDrop has no entry, so the next call leaves no line.
    relay.Execute(VyxEventType::TouchLeave, nullptr);
    relay.Execute(VyxEventType::TouchDrop, nullptr);
    EXPECT_EQ(MessageLog::Lines(), (std::vector<std::string>{"left:pressed:none"}));
}
