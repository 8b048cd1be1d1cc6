/*
 * A touch switches the piece's whole game object off, and Reset switches it on again.
 */
#include "cards/Cake/CakePiece.h"

#include "engine/object/GameObject.h"
#include "engine/object/TypeBuilder.h"

ENGINE_DEFINE_TYPE(CakePiece)

void CakePiece::Describe(engine::TypeBuilder<CakePiece>&) {}

void CakePiece::Reset()
{
    GetGameObject().SetActive(true);
}

void CakePiece::OnTouchBegan(engine::PointerEventData&)
{
    GetGameObject().SetActive(false);
}
