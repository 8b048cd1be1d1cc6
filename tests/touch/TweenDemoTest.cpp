#include "engine/assets/SceneLoader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "tests/touch/EaserTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

glm::vec3 Placement(engine::Application& app, const std::string& path)
{
    engine::GameObject* object = app.ActiveScene().Find(path);
    if (!object)
        return glm::vec3(NAN);
    const engine::Transform& t = object->GetTransform();
    return t.Position() + t.LocalScale() * 100.0f;
}

} // namespace

TEST(TweenDemo, LoadsCleanlyAndEveryVisibleTweenMoves)
{
    engine::Application app(TweenSettings(1.0f / 60.0f));
    engine::SceneLoader loader(app);
    engine::CaptureLog log;
    ASSERT_TRUE(loader.LoadScene("TweenDemo"));
    const char* const tweened[] = {"Move",  "Shelf/MoveLocal", "Parabola",     "Separate",
                                   "Scale", "MoveOnUpdate",    "ScaleOnUpdate"};
    app.RunFrames(10);
    std::map<std::string, glm::vec3> early;
    for (const char* path : tweened)
        early[path] = Placement(app, path);
    app.RunFrames(50);
    for (const char* path : tweened)
    {
        const glm::vec3 later = Placement(app, path);
        EXPECT_GT(glm::length(later - early[path]), 0.05f) << path;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
