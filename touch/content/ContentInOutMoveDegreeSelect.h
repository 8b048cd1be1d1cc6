#pragma once

#include "touch/content/ContentInOutMove.h"

#include <glm/vec3.hpp>

// A flying part whose off-screen point lies in an authored range of directions from the world origin.
class ContentInOutMoveDegreeSelect : public ContentInOutMove
{
    ENGINE_TYPE(ContentInOutMoveDegreeSelect, ContentInOutMove)
public:
    float minDegree = 0.0f;
    float maxDegree = 0.0f;

    void SetDegree(float min, float max);
    void SetDegree(float angle);
    float GetRandomRadian() const;

protected:
    void InitItem() override;
    glm::vec3 GetRandomPoint() override;
};
