/*
 * Shows the picture that matches each face the doll announces, using the enum value as the index,
 * so the pictures must stay in the order A to D.
 */
#include "cards/Koboshi/KoboshiMofliOneframe.h"

#include "cards/Koboshi/KoboshiMofli.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/ActiveObjectSelector.h"

ENGINE_DEFINE_TYPE(KoboshiMofliOneframe)

void KoboshiMofliOneframe::Describe(engine::TypeBuilder<KoboshiMofliOneframe>& type)
{
    type.Field("activeObjectSelector", &KoboshiMofliOneframe::activeObjectSelector);
}

void KoboshiMofliOneframe::Awake()
{
    if (!activeObjectSelector)
        activeObjectSelector = GetComponent<ActiveObjectSelector>();
    koboshiMofli = GetGameObject().GetComponentInParent<KoboshiMofli>();
}

// The previous face is ignored, and a repeated face simply selects the same picture again.
void KoboshiMofliOneframe::OnChangeFaceState(KoboshiFaceState curState, KoboshiFaceState)
{
    if (ActiveObjectSelector* faces = activeObjectSelector.Get())
        faces->SelectObjectByIndex(static_cast<int>(curState));
}
