#include "cards/Juice/JuiceMenu.h"

#include "cards/Juice/JuiceMain.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(JuiceMenu)

void JuiceMenu::Describe(engine::TypeBuilder<JuiceMenu>&) {}

void JuiceMenu::OnTouchBegan(engine::PointerEventData& eventData)
{
    if (JuiceMain* main = JuiceMain::Instance.Get())
    {
        main->NextJuiceType();
        main->LiquidRate = 1.0f;
    }
    VyxBehaviour::OnTouchBegan(eventData);
}
