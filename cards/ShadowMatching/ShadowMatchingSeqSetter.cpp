/*
 * Fills the first two sequences of the frame player on the same object from that object's first
 * two children, leaving any further sequences as they are.
 */
#include "cards/ShadowMatching/ShadowMatchingSeqSetter.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"

ENGINE_DEFINE_TYPE(ShadowMatchingSeqSetter)

void ShadowMatchingSeqSetter::Describe(engine::TypeBuilder<ShadowMatchingSeqSetter>&) {}

void ShadowMatchingSeqSetter::Fill()
{
    auto* seq = GetComponent<SequencialObjectController>();
    const engine::Transform& own = GetTransform();
    // The sequences must already exist, since only their object lists are replaced; with one child
    // or one sequence nothing is changed.
    if (!seq || own.ChildCount() < 2 || seq->seqObjList.size() < 2)
        return;
    engine::GameObject& first = own.GetChild(0)->GetGameObject();
    engine::GameObject& second = own.GetChild(1)->GetGameObject();
    seq->defaultObj = first;
    seq->seqObjList[0].objList = {engine::Ref<engine::GameObject>(first), engine::Ref<engine::GameObject>(second)};
    seq->seqObjList[1].objList = {engine::Ref<engine::GameObject>(first)};
}
