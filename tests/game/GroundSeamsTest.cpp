// The zoo's ground pieces lie flat: a thin slab on the ground shows its side face as a dark line
// where it ends, and the ground of a piece ends right across the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "config/resourceConfig.h"
#include "engine/core/Application.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshPrimitive.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"

namespace {

class GroundSeamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
    }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
};

// The scene pieces the zoo loads as it grows, and the exit area at its far end.
std::vector<std::string> PiecePaths() {
    std::vector<std::string> out;
    for (const auto& [key, row] : Config::groupConfig::getInstace().AllData)
        if (row->zoopartresID >= 1)
            out.push_back(Config::resourceConfig::getInstace().getCell(row->zoopartresID)->templatepath);
    out.push_back(Config::resourceConfig::getInstace()
                      .getCell(Config::globalConfig::getInstace().EndPartResID)
                      ->templatepath);
    return out;
}

TEST_F(GroundSeamsTest, NoPieceLaysAThinSlabAcrossTheGround) {
    const std::vector<std::string> pieces = PiecePaths();
    ASSERT_GE(pieces.size(), 7u);
    int groundQuads = 0;
    for (const std::string& path : pieces) {
        engine::GameObject* piece = engine::Resources::LoadTemplate(path);
        ASSERT_NE(piece, nullptr) << path;
        for (engine::MeshPrimitive* p : piece->GetComponentsInChildren<engine::MeshPrimitive>(true)) {
            const engine::Vector3 size = p->size;
            const float span = std::max(size.x, size.z);
            if (p->shape == engine::PrimitiveShape::Quad && span >= 10.0f) ++groundQuads;
            if (p->shape != engine::PrimitiveShape::Box) continue;
            const engine::Vector3 centre = p->gameObject()->transform()->TransformPoint(p->center);
            const bool onTheGround = std::abs(centre.y + size.y / 2.0f) < 0.3f || std::abs(centre.y) < 0.3f;
            EXPECT_FALSE(onTheGround && size.y < 0.3f && span >= 10.0f)
                << path << ": a slab " << size.x << " x " << size.y << " x " << size.z
                << " on the ground at (" << centre.x << ", " << centre.y << ", " << centre.z << ")";
        }
    }
    // The ground and the promenades are there, as flat quads.
    EXPECT_GE(groundQuads, static_cast<int>(pieces.size()));
}

}  // namespace
