#include "cards/Cook/CookMofli.h"

#include "cards/Cook/CookMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"
#include "touch/vyx/VyxSoundLanguage.h"

#include <array>

ENGINE_DEFINE_TYPE(CookMofli)

namespace
{
// By vegetable index; the last is the dish.
constexpr std::array<const char*, 4> REACTIONS{"kyuuri", "ninjin", "finish", "daikon"};
} // namespace

void CookMofli::Describe(engine::TypeBuilder<CookMofli>& type)
{
    type.Field("finish", &CookMofli::finish);
}

void CookMofli::Awake()
{
    VyxBehaviour::Awake();
    // The controller must come before the mascot in the scene: a find sees only components already created.
    main = engine::FindObjectOfType<CookMain>();
    soc = GetComponent<SequencialObjectController>();
    tssl = GetComponent<VyxSoundLanguage>();
}

void CookMofli::SetNormal(bool cleared)
{
    finish = false;
    if (cleared)
    {
        if (soc)
            soc->PlaySequence("clear");
        return;
    }
    if (soc)
        soc->PlaySequence("normal");
    if (tssl)
        tssl->SetEnabled(true);
}

void CookMofli::Next(int curIndex)
{
    if (curIndex >= 0 && curIndex < static_cast<int>(REACTIONS.size()) && soc)
        soc->PlaySequence(REACTIONS[static_cast<std::size_t>(curIndex)]);
    finish = true;
    if (tssl)
        tssl->SetEnabled(false);
}

void CookMofli::OnTouchBegan(engine::PointerEventData& eventData)
{
    if (finish && main)
        main->NextVege();
    VyxBehaviour::OnTouchBegan(eventData);
}
