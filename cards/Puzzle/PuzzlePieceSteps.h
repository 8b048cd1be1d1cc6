#pragma once

#include <memory>
#include <optional>

class VyxBase;
class VyxPositionSnap;
namespace engine
{
class AudioClip;
class Rigidbody2D;
} // namespace engine

// What every puzzle piece does, whichever edition's board it lies on: it is dragged loose, pulled into its place
// once released near it, then locked there.
struct PuzzlePieceSteps
{
    static constexpr float LOOSE_DRAG = 10.0f;
    static constexpr float PULLED_DRAG = 50.0f;
    static constexpr float PULLED_SNAP_RANGE = 100.0f; // nothing can leave the pull once it has begun
    static constexpr float LOCKED_SCALE = 0.95f;       // sunk slightly into the board
    static constexpr float LOCK_SECONDS = 0.3f;
    static constexpr int LOOSE_ORDER = 10;
    static constexpr int TOUCHED_ORDER = 20;
    static constexpr const char* LOCK_ROUTINE = "FinishCoroutine";

    // Loose again: neither pulled nor snapped, pulled from within `snapRange` once released, at the loose drag
    // and drawing order.
    static void Loosen(VyxBase& piece, VyxPositionSnap* snap, engine::Rigidbody2D* body, float snapRange);
    // Released within reach of its place: from now on the pull holds it and the finger no longer does.
    static void Pull(VyxBase& piece, VyxPositionSnap& snap, engine::Rigidbody2D* body);
    // In its place: the click, drawn at `order` (unchanged without one) and sunk slightly into the board.
    static void Lock(VyxBase& piece, const std::shared_ptr<engine::AudioClip>& clip, std::optional<int> order);

    static void SetSortingOrder(VyxBase& piece, int order);
    static int GetSortingOrder(const VyxBase& piece);
};
