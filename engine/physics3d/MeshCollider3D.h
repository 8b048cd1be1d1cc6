#pragma once
#include "engine/object/TypeFwd.h"
#include "engine/object/TypeInfo.h"
#include "engine/physics3d/Collider3D.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <vector>

class btTriangleMesh;

namespace engine
{

// Triangles for a mesh collider: three vertex indices per triangle, one texture coordinate per vertex (or
// none). Triangles may face either way.
struct PhysicsMesh
{
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs;
    std::vector<int> triangles;
};

// A physics mesh field reads {"vertices": [[x, y, z], ...], "uvs": [[u, v], ...], "triangles": [0, 1, 2, ...]}
// or the primitive a mesh names, {"primitive": "sphere", "segments": 32, "rings": 16}, with its texture
// coordinates.
template <>
struct FieldCodec<PhysicsMesh>
{
    static constexpr const char* NAME = "physics mesh";
    static bool Read(const nlohmann::json& j, PhysicsMesh& v, FieldContext& c, std::string& error);
};

// A fixed triangle mesh (a canvas, a floor); it reports the texture coordinate of a ray's hit. On an object with
// a Rigidbody3D it takes part only as a fixed shape of a kinematic body.
class MeshCollider3D final : public Collider3D
{
    ENGINE_TYPE(MeshCollider3D, Collider3D)
public:
    MeshCollider3D();
    ~MeshCollider3D() override;

    const PhysicsMesh& Mesh() const { return _mesh; }
    // Triangles with an index out of range or no area are left out, with one warning.
    void SetMesh(PhysicsMesh mesh);
    bool TextureCoord(int triangle, glm::vec3 worldPoint, glm::vec2& uv) const override;
    int SourceTriangle(int triangle) const override
    {
        return triangle >= 0 && triangle < static_cast<int>(_kept.size()) ? _kept[static_cast<std::size_t>(triangle)]
                                                                          : -1;
    }

protected:
    std::unique_ptr<btCollisionShape> MakeShape(glm::vec3 scale) override;

private:
    PhysicsMesh _mesh;
    std::unique_ptr<btTriangleMesh> _triangles; // the shape's data; outlives the shape made from it
    std::vector<int> _kept;                     // the mesh triangle of each triangle handed to Bullet
    glm::vec3 _scale{1.0f};
};

} // namespace engine
