/*
 * Reads a triangle mesh from JSON, turns it into a static Bullet mesh shape and maps hits back to
 * texture coordinates. MakeShape scales the vertices, leaves out unusable triangles and records in
 * _kept which authored triangle each Bullet triangle came from. TextureCoord goes through that
 * table and the stored _scale, so both have to describe the shape currently in use. The Bullet
 * shape only points at _triangles, which must outlive it.
 */
#include "engine/physics3d/MeshCollider3D.h"

#include "BulletMath.h"

#include "engine/assets/MeshPrimitive.h"
#include "engine/object/GameObject.h"
#include "engine/object/SceneLocation.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeBuilder.h"
#include "engine/runtime/Log.h"

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
// Compared with the squared length of the edge cross product, not with the area itself. A right
// triangle with legs of 0.003 gives 9e-6, squared 8.1e-11, and is dropped; legs of 0.004 give
// 2.56e-10 and stay.
constexpr float MIN_AREA = 1e-10f;
}

// Accepts either a primitive description or a record of arrays. The result is assigned only after
// everything has been read, so a failure leaves v as it was. Absent fields stay empty, while an
// unknown one is an error.
bool FieldCodec<PhysicsMesh>::Read(const nlohmann::json& j, PhysicsMesh& v, FieldContext& c, std::string& error)
{
    if (MeshPrimitive::IsPrimitive(j))
    {
        MeshGeometry geometry;
        if (!MeshPrimitive::FromJson(j, geometry, error))
            return false;
        v = {std::move(geometry.vertices), std::move(geometry.uv), std::move(geometry.triangles)};
        return true;
    }
    if (!j.is_object())
        return error = "expected a physics mesh record", false;
    PhysicsMesh mesh;
    for (auto it = j.begin(); it != j.end(); ++it)
    {
        bool read = false;
        if (it.key() == "vertices")
            read = FieldCodec<std::vector<glm::vec3>>::Read(*it, mesh.vertices, c, error);
        else if (it.key() == "uvs")
            read = FieldCodec<std::vector<glm::vec2>>::Read(*it, mesh.uvs, c, error);
        else if (it.key() == "triangles")
            read = FieldCodec<std::vector<int>>::Read(*it, mesh.triangles, c, error);
        else
            return error = "unknown field " + it.key(), false;
        if (!read)
            return error = it.key() + ": " + error, false;
    }
    v = std::move(mesh);
    return true;
}

ENGINE_DEFINE_TYPE(MeshCollider3D)

void MeshCollider3D::Describe(TypeBuilder<MeshCollider3D>& type)
{
    type.Field("mesh", &MeshCollider3D::_mesh);
}

MeshCollider3D::MeshCollider3D() = default;
MeshCollider3D::~MeshCollider3D()
{
    DropShape(); // the shape refers to `_triangles`, which goes with this class's members
}

void MeshCollider3D::SetMesh(PhysicsMesh mesh)
{
    _mesh = std::move(mesh);
    Changed();
}

std::unique_ptr<btCollisionShape> MeshCollider3D::MakeShape(glm::vec3 scale)
{
    _scale = scale;
    _kept.clear();
    auto triangles = std::make_unique<btTriangleMesh>();
    const int vertexCount = static_cast<int>(_mesh.vertices.size());
    int dropped = 0;
    // Indices are taken in threes and one or two left over at the end are ignored. The range check
    // has to come before the vertices are read.
    for (std::size_t i = 0; i + 2 < _mesh.triangles.size(); i += 3)
    {
        const int a = _mesh.triangles[i], b = _mesh.triangles[i + 1], c = _mesh.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
        {
            ++dropped;
            continue;
        }
        const glm::vec3 pa = _mesh.vertices[a] * scale, pb = _mesh.vertices[b] * scale, pc = _mesh.vertices[c] * scale;
        const glm::vec3 n = glm::cross(pb - pa, pc - pa);
        if (!BulletMath::Finite(n) || glm::dot(n, n) < MIN_AREA)
        {
            ++dropped;
            continue;
        }
        triangles->addTriangle(BulletMath::ToBt(pa), BulletMath::ToBt(pb), BulletMath::ToBt(pc));
        // Bullet numbers triangles in the order they are added, so position in _kept is Bullet's
        // index. If the second of three is dropped, _kept is {0, 2} and Bullet's triangle 1 is
        // authored triangle 2, whose indices start at 6.
        _kept.push_back(static_cast<int>(i / 3));
    }
    if (_mesh.triangles.size() % 3 != 0 || dropped > 0)
        Log::RuntimeWarning(SceneLocation(GetGameObject()) + ": MeshCollider3D left out " + std::to_string(dropped) +
                            " bad triangle(s) of " + std::to_string(_mesh.triangles.size() / 3));
    if (_kept.empty())
        return nullptr;
    // Replacing the old mesh data here relies on the old shape being gone already; Rebuild calls
    // DropShape before MakeShape for that reason.
    _triangles = std::move(triangles);
    return std::make_unique<btBvhTriangleMeshShape>(_triangles.get(), true);
}

bool MeshCollider3D::TextureCoord(int triangle, glm::vec3 worldPoint, glm::vec2& uv) const
{
    if (triangle < 0 || triangle >= static_cast<int>(_kept.size()))
        return false;
    const std::size_t first = static_cast<std::size_t>(_kept[static_cast<std::size_t>(triangle)]) * 3;
    const int ia = _mesh.triangles[first], ib = _mesh.triangles[first + 1], ic = _mesh.triangles[first + 2];
    // Texture coordinates are looked up by vertex index, so there must be exactly one per vertex.
    if (_mesh.uvs.size() != _mesh.vertices.size())
        return false;
    const Transform& t = GetTransform();
    // The shape is placed by position and rotation; its vertices carry the scale and the centre.
    const glm::vec3 local = glm::inverse(t.Rotation()) * (worldPoint - t.Position()) - Center() * _scale;
    const glm::vec3 a = _mesh.vertices[ia] * _scale, b = _mesh.vertices[ib] * _scale, c = _mesh.vertices[ic] * _scale;
    const glm::vec3 v0 = b - a, v1 = c - a, v2 = local - a;
    // Barycentric weights from dot products; a point slightly off the plane is treated as its
    // projection onto it. With a = (0,0,0), b = (1,0,0), c = (0,1,0) and the point (0.25,0.5,0), v
    // is 0.25, w is 0.5 and u, the weight of a, is the remaining 0.25.
    const float d00 = glm::dot(v0, v0), d01 = glm::dot(v0, v1), d11 = glm::dot(v1, v1);
    const float d20 = glm::dot(v2, v0), d21 = glm::dot(v2, v1);
    const float denominator = d00 * d11 - d01 * d01;
    // Zero means the two edges are parallel or one has no length, so no weights exist and the
    // division has to be avoided.
    if (denominator == 0.0f)
        return false;
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    const float u = 1.0f - v - w;
    uv = _mesh.uvs[ia] * u + _mesh.uvs[ib] * v + _mesh.uvs[ic] * w;
    return true;
}

} // namespace engine
