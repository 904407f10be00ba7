#pragma once
#include "engine/core/Vector3.h"

// Constants of the road-crossing mini-game.
struct LittleGameDefine {
    // The step between two animals of the column, along the road direction z.
    static inline const engine::Vector3 AnimalWidth{0.0f, 0.0f, 2.0f};
    // The width of one lane along z.
    static constexpr float RoadWidth = 1.5f;
    static constexpr int CageWidth = 6;
    static constexpr int RoomNumber = 6;
    static constexpr int DefaultAnimalsNum = 5;
    static constexpr int MaxAnimalsNum = 25;
    static constexpr int OrnamentalNum = 4;
    static constexpr const char* AnimalResourcePath = "prefabs/Animal/cattle";
    static constexpr const char* CageResourcePath = "prefabs/Probe/longzi_01";
    // A lane count 1 to 6 is appended.
    static constexpr const char* RoodResourcePath = "prefabs/Little_scene_prefabs/chedao_0";
    static constexpr const char* SceneTerrainResourcePath = "prefabs/Little_scene_prefabs/Little_scene01";
    static constexpr const char* SceneRoadResourcePath = "prefabs/Probe/lu_01";
    static constexpr const char* DestinationResourcePath = "prefabs/Probe/zhongdian01";
    // A number 1 to 5 is appended.
    static constexpr const char* LittleGameOrnamentalPath = "prefabs/Little_scene_prefabs/Little_scene01_00";
    static constexpr const char* CarResourcePath = "LittleRes/Car_Large_03";
    static constexpr const char* TreeResourcePath = "prefabs/Tree/";
    static constexpr const char* LittleGameTexturePath = "LittleGameTexture/";
};
