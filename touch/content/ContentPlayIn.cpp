/*
 * Files a single request from either Awake or Start, as the timing field selects; the state itself
 * changes in the manager's Update, and without a manager the request is dropped, not retried.
 */
#include "touch/content/ContentPlayIn.h"

#include "engine/object/TypeBuilder.h"
#include "touch/content/ContentManager.h"

ENGINE_DEFINE_TYPE(ContentPlayIn)

void ContentPlayIn::Describe(engine::TypeBuilder<ContentPlayIn>& type)
{
    type.Field("timing", &ContentPlayIn::timing);
}

void ContentPlayIn::RequestIn()
{
    if (ContentManager* manager = ContentManager::Instance())
        manager->PlayIn();
}

void ContentPlayIn::Awake()
{
    if (timing == Timing::Created)
        RequestIn();
}

void ContentPlayIn::Start()
{
    if (timing == Timing::Started)
        RequestIn();
}
