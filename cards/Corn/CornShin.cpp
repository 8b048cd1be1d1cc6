#include "cards/Corn/CornShin.h"

#include "cards/Corn/CornMain.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

#include <glm/gtc/quaternion.hpp>

ENGINE_DEFINE_TYPE(CornShin)

void CornShin::Describe(engine::TypeBuilder<CornShin>& type)
{
    type.Field("eml", &CornShin::eml);
}

void CornShin::Start()
{
    main = engine::FindObjectOfType<CornMain>();
}

void CornShin::OnTouchBegan(engine::PointerEventData&)
{
    if (main)
        main->PopAll();
    if (eml)
        eml->EaseMove(glm::vec3(-1.0f, 0.0f, 0.0f));
}

void CornShin::OnTouchEnd(engine::PointerEventData&)
{
    if (eml)
        eml->EaseMove(glm::vec3(0.0f));
}
