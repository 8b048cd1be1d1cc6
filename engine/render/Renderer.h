#pragma once

#include "engine/object/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Event.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>

namespace engine
{

class DrawList;

// Something a camera draws. Order: the material's render queue, then sorting layer, then order in layer, then
// farther from the camera first. Each drawing works out whether any camera sees it, even in a headless run.
class Renderer : public Behaviour
{
    ENGINE_TYPE(Renderer, Behaviour)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // The material as named by the scene: a material file's instance is shared by every holder of its path.
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own material: the shared one is copied on first use, so changes stay here.
    Material& GetMaterial();
    int RenderQueue() const { return sharedMaterial ? sharedMaterial->renderQueue : Material::DEFAULT_RENDER_QUEUE; }

    virtual Bounds GetBounds() const = 0; // world space
    virtual void Render(DrawList& list) const = 0;

    int SortingLayerIndex() const;
    bool IsVisible() const { return _visible; } // seen by some camera in the last drawing
    bool IsSeenByMainCamera() const { return _seenByMain; }

    // Raised by the drawing that first finds no camera seeing a renderer that was seen (not for one being
    // destroyed). Components of the object also get the message "OnBecameInvisible" / "OnBecameVisible".
    Event<> becameVisible;
    Event<> becameInvisible;

protected:
    Renderer() = default;
    Color MaterialColor() const { return sharedMaterial ? sharedMaterial->MainColor() : Color::White(); }
    // A rectangle in the object's local plane, in world space: its corners from `min` counter-clockwise, or the
    // box around them.
    void WorldCorners(glm::vec2 min, glm::vec2 max, glm::vec3 (&corners)[4]) const;
    Bounds WorldBounds(glm::vec2 min, glm::vec2 max) const;

private:
    bool _visible = false;
    bool _seenByMain = false;
    bool _ownMaterial = false;

    friend class RenderSystem;
};

} // namespace engine
