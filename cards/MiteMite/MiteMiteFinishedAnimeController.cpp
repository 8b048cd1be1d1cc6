/*
 * Publishes itself and its sequence controller as statics in Start, so the card can play the
 * animation without holding a reference.
 */
#include "cards/MiteMite/MiteMiteFinishedAnimeController.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"
#include "touch/sequence/SequencialObjectController.h"

#include <string>

ENGINE_DEFINE_TYPE(MiteMiteFinishedAnimeController)

void MiteMiteFinishedAnimeController::Describe(engine::TypeBuilder<MiteMiteFinishedAnimeController>&) {}

void MiteMiteFinishedAnimeController::Start()
{
    Instance = this;
    controller = GetComponent<SequencialObjectController>();
}

void MiteMiteFinishedAnimeController::PlayAnime()
{
    // Does nothing before Start has run or when the object has no controller.
    if (SequencialObjectController* player = controller.Get())
        player->PlaySequence(std::string(SEQUENCE));
}
