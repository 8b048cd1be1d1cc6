#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

// What both puzzle editions share about where scattered pieces lie and which piece draws over which.
class PuzzleOrder
{
public:
    // The scatter corner of list place `index`, four places round: upper left, upper right, lower right, lower left.
    static glm::vec2 Corner(int index)
    {
        static constexpr glm::vec2 corners[] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
        return corners[((index % 4) + 4) % 4];
    }

    // Sorts the pieces by their drawing order and renumbers them from just above `minSortingOrder`, so the piece
    // touched last stays on top and the others keep the order of their last touches.
    template <typename Piece>
    static void Normalize(std::vector<Piece>& pieces, int minSortingOrder)
    {
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const Piece& a, const Piece& b) { return OrderOf(a) < OrderOf(b); });
        for (std::size_t k = 0; k < pieces.size(); ++k)
            if (auto* piece = pieces[k].Get())
                piece->SetSortingOrder(minSortingOrder + 1 + static_cast<int>(k));
    }

private:
    template <typename Piece>
    static int OrderOf(const Piece& piece)
    {
        return piece.Get() ? piece->GetSortingOrder() : 0;
    }
};
