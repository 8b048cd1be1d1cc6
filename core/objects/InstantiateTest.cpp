/*
 * Copies the mask object once per press of space, since GetKeyDown reports only the frame of the
 * press; without a mask nothing happens.
 */
#include "core/objects/InstantiateTest.h"

#include "engine/input/Input.h"
#include "engine/object/Objects.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(InstantiateTest)

void InstantiateTest::Describe(engine::TypeBuilder<InstantiateTest>& type)
{
    type.Field("mask", &InstantiateTest::mask);
}

void InstantiateTest::Update()
{
    if (engine::Input::GetKeyDown("space") && mask)
        engine::Instantiate(*mask);
}
