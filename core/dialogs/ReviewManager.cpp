/*
 * Answers every review request with false, so the caller goes on to its own prompt; the
 * identifiers are only registered as fields here.
 */
#include "core/dialogs/ReviewManager.h"

#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(ReviewManager)

void ReviewManager::Describe(engine::TypeBuilder<ReviewManager>& type)
{
    type.Field("_iosID", &ReviewManager::_iosID)
        .Field("_androidID", &ReviewManager::_androidID)
        .Operation("RequestReview", &ReviewManager::RequestReview);
}

bool ReviewManager::RequestReview()
{
    return false;
}
