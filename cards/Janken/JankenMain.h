#pragma once

#include "cards/Janken/JankenButton.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <vector>

class JankenMofli;
class JankenMofliManager;

// The janken card: panel A starts a game, the hand buttons throw, panel B shows the result and ends the game.
class JankenMain : public engine::Behaviour
{
    ENGINE_TYPE(JankenMain, engine::Behaviour)
public:
    engine::Ref<JankenMofliManager> _mofli;
    engine::Ref<engine::GameObject> _frontA;
    engine::Ref<engine::GameObject> _frontB;
    std::vector<engine::Ref<JankenButton>> _buttons;

    void OnClickedFrontA();
    void OnClickedFrontB();
    void OnClickedJankenButton(enum JankenButton::Type type);

protected:
    void Start() override;

private:
    JankenMofli* CurMofli() const;
    void InitButtons();
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);
};
