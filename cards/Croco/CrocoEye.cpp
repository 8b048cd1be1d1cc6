/*
 * Shows one of the eye pictures by passing its index to the selector on the same object.
 */
#include "cards/Croco/CrocoEye.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(CrocoEye)

void CrocoEye::Describe(engine::TypeBuilder<CrocoEye>& type)
{
    type.Operation("ChangeEye", &CrocoEye::ChangeEye);
}

ActiveObjectSelector* CrocoEye::Selector()
{
    // The lookup is repeated until a selector is found.
    if (!_aos)
        _aos = GetComponent<ActiveObjectSelector>();
    return _aos.Get();
}

void CrocoEye::ChangeEye(int n)
{
    if (ActiveObjectSelector* selector = Selector())
        selector->SelectObjectByIndex(n);
}
