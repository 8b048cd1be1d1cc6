#pragma once

#include "engine/render/RenderBackend.h"
#include "engine/runtime/Color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <span>
#include <vector>

namespace engine
{

class Camera;
struct SpriteMaskShape;

struct DrawBatch
{
    std::shared_ptr<Texture> texture; // null: plain colour
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
};

// What renderers hand their geometry to, in drawing order: world points projected through one camera into
// target pixels, merged into one batch while the texture stays the same.
class DrawList
{
public:
    explicit DrawList(const Camera& camera);

    const Camera& GetCamera() const { return _camera; }
    glm::vec3 Project(glm::vec3 world) const; // target pixels, z the distance in front of the camera

    // `colors` holds one colour for all vertices or one a vertex; `uv` may be empty for plain colour.
    void AddTriangles(const std::shared_ptr<Texture>& texture, std::span<const glm::vec3> world,
                      std::span<const glm::vec2> uv, std::span<const Color> colors, std::span<const int> indices);
    // Corners in the order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const std::shared_ptr<Texture>& texture, const glm::vec3 (&corners)[4], glm::vec2 uvMin,
                 glm::vec2 uvMax, Color color);

    std::span<const DrawBatch> Batches() const { return _batches; }

    // The sprite masks this camera's drawing honours; they outlive the list.
    void SetMasks(std::span<const SpriteMaskShape> masks) { _masks = masks; }
    std::span<const SpriteMaskShape> Masks() const { return _masks; }

private:
    DrawBatch& BatchFor(const std::shared_ptr<Texture>& texture);

    const Camera& _camera;
    glm::vec3 _position{0.0f};
    glm::quat _inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 _pixelOrigin{0.0f};
    glm::vec2 _pixelSize{0.0f};
    glm::vec2 _halfView{1.0f}; // orthographic half-extents; perspective: the tangents at depth 1
    bool _orthographic = true;
    std::vector<DrawBatch> _batches;
    std::span<const SpriteMaskShape> _masks;
};

} // namespace engine
