/*
 * Checks how a ToolMenu keeps and calls the handlers registered for its buttons, with no scene
 * content around it. The fixture starts an application, makes an empty scene and adds a bare menu
 * to it. Each test hangs hooks on named objects, registers them under a flag and runs that flag's
 * handlers directly. The hooks write into one journal owned by the fixture, so its contents show
 * who was called and in what order.
 */
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Application.h"
#include "shell/toolbar/ToolMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Flag = ToolMenu::ToolTypeFlag;
using Pre = ToolMenu::ToolMenuButtonPreHandler;
using Post = ToolMenu::ToolMenuButtonPostHandler;

// A card's hooks: each writes its name into the shared journal.
class Hooks : public engine::Behaviour
{
    ENGINE_TYPE(Hooks, engine::Behaviour)
public:
    std::vector<std::string>* journal = nullptr;
    bool answer = false;
    bool Take()
    {
        journal->push_back(GetGameObject().Name() + ".Take");
        return answer;
    }
    void After() { journal->push_back(GetGameObject().Name() + ".After"); }
};

} // namespace

ENGINE_DEFINE_TYPE(Hooks)
void Hooks::Describe(engine::TypeBuilder<Hooks>&) {}

class ToolMenuHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.CreateScene("Card");
        app.Frame();
        menu = &engine::GameObject::Create("CommonMenu").AddComponent<ToolMenu>();
    }
    Hooks& MakeHooks(const std::string& name, bool answer)
    {
        Hooks& hooks = engine::GameObject::Create(name).AddComponent<Hooks>();
        // The journal has to be set before a handler runs, because the hooks dereference the
        // pointer without a check.
        hooks.journal = &journal;
        hooks.answer = answer;
        return hooks;
    }

    engine::Application app;
    ToolMenu* menu = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ToolMenuHandlerTest, PreHandlersAreAllCalledAndTheirResultsOred)
{
    Hooks& first = MakeHooks("first", true);
    Hooks& second = MakeHooks("second", false);
    menu->RegisterPreMenuHandler(Flag::Card, Pre(first, &Hooks::Take));
    // The first hook answers true and the second false, so the second's journal entry shows that a
    // true result does not end the walk.
    menu->RegisterPreMenuHandler(Flag::Card, Pre(second, &Hooks::Take));

    EXPECT_TRUE(menu->ExecutePreMenuHandler(Flag::Card));
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Take", "second.Take"}));
    EXPECT_FALSE(menu->ExecutePreMenuHandler(Flag::Home));
}

TEST_F(ToolMenuHandlerTest, AnEqualHandlerIsRegisteredOnceAndRemovedByANewlyMadeOne)
{
    Hooks& hooks = MakeHooks("card", false);
    menu->RegisterPostMenuHandler(Flag::Name, Post(hooks, &Hooks::After));
    menu->RegisterPostMenuHandler(Flag::Name, Post(hooks, &Hooks::After));
    menu->ExecutePostMenuHandler(Flag::Name);
    EXPECT_EQ(journal, (std::vector<std::string>{"card.After"}));

    // Removing under Color must leave the entry under Name alone; the removal under Name then
    // matches by object and method, since the Post is a new one.
    menu->UnregisterPostMenuHandler(Flag::Color, Post(hooks, &Hooks::After));
    menu->UnregisterPostMenuHandler(Flag::Name, Post(hooks, &Hooks::After));
    journal.clear();
    menu->ExecutePostMenuHandler(Flag::Name);
    EXPECT_TRUE(journal.empty());
}
