#include "engine/Camera.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "support/EngineStage.h"

#include <gtest/gtest.h>

namespace {

class SceneCameraTest : public support::StageTest {};

// Clearing a scene takes its camera off the tree too; drawing the next frame
// must still find a live camera.
TEST_F(SceneCameraTest, RemovingEveryChildKeepsTheDefaultCameraAlive) {
    engine::Camera* camera = scene()->getDefaultCamera();
    ASSERT_NE(camera, nullptr);
    camera->setPosition(10.f, 20.f);
    scene()->removeAllChildren();
    EXPECT_TRUE(scene()->getCameras().empty());
    frames(2);
    EXPECT_EQ(scene()->getDefaultCamera(), camera);
    EXPECT_FLOAT_EQ(camera->getPosition().x, 10.f);
}

} // namespace
