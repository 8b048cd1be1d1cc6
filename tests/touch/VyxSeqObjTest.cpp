/*
 * Checks that press and release ask a sequence player for the "play" and "stop" sequences. The
 * player must hold records under these names, as the component's own names are left at their
 * defaults.
 */
#include "touch/vyx/VyxSeqObj.h"

#include "VyxTouchFixture.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

using VyxSeqObjTest = VyxTouchFixture;

TEST_F(VyxSeqObjTest, PressAndReleasePlayTheirSequences)
{
    engine::GameObject& holder = engine::GameObject::Create("frames");
    SequencialObjectController& player = holder.AddComponent<SequencialObjectController>();
    for (const char* name : {"play", "stop"})
    {
        // This reference ends with the round, since the next emplace_back may move the records.
        SequencialObject& record = player.seqObjList.emplace_back();
        record.name = name;
        record.objList.push_back(engine::GameObject::Create(std::string(name) + " frame", &holder.GetTransform()));
    }
    VyxSeqObj& seq = Touchable("toy").AddComponent<VyxSeqObj>();
    seq.soc = player;
    Press();
    EXPECT_EQ(player.seqObjName, "play");
    Release();
    EXPECT_EQ(player.seqObjName, "stop");

    seq.soc = nullptr;
    Tap(); // without a player nothing happens
    EXPECT_EQ(player.seqObjName, "stop");
}
