#pragma once

#include "engine/assets/Asset.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class MeshRenderer;
class Texture;
} // namespace engine

// The hyper painter's pattern layer: a transparent picture tiled with a pattern, shown in front of the canvas.
// The pattern brush makes the layer's pixels visible under the finger; the canvas takes them in when the finger
// lifts and the layer starts again, hidden, with a new pattern.
class HyperOekakiBrushTexMaker : public engine::Behaviour
{
    ENGINE_TYPE(HyperOekakiBrushTexMaker, engine::Behaviour)
public:
    // One set of interchangeable patterns.
    struct Brush
    {
        std::vector<std::shared_ptr<engine::Texture>> patterns;
        int curPatternIndex = 0; // kept for the scene data; the pattern is drawn at random
        std::shared_ptr<engine::Texture> GetRandomPattern() const;
        template <typename B>
        static void DescribeRecord(B& b)
        {
            b.Field("patterns", &Brush::patterns).Field("curPatternIndex", &Brush::curPatternIndex);
        }
    };

    std::vector<Brush> brushes;
    std::shared_ptr<engine::Texture> brush; // the reveal mask
    int resolutionScale = 100;              // layer pixels per unit of the object's scale

    // Working state, read by the canvas and by tests.
    engine::Ref<engine::MeshRenderer> mainRenderer;
    std::shared_ptr<engine::Texture> drawTexture;
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t> buffer;
    int texWidth = 0;
    int texHeight = 0;
    std::vector<std::uint8_t> customBrush;
    int customBrushWidth = 0;
    int customBrushHeight = 0;
    int curBrushIndex = 0;
    bool needTextureUpdate = false;

    // Refills the layer with the pattern tiled from a random start, every pixel hidden.
    void SetBrush(const std::shared_ptr<engine::Texture>& pattern);
    // A random pattern of set `index`; an index outside the sets is ignored.
    void SetBrush(int index);
    void Draw(glm::vec2 point);
    void Clear();
    std::shared_ptr<engine::Texture> GetTexture2D() const { return drawTexture; }
    void UpdateTexture();

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Texture> RandomPatternOf(int index) const;
    void Show(); // the layer texture goes onto the material
};
