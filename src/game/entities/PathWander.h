#pragma once
#include <vector>

#include "engine/core/Vector3.h"
#include "game/entities/BehaviourBase.h"
#include "game/entities/PathManager.h"

// An animal's pacing line: the points, the whole length and each segment's length (0 first).
struct PathWanderData {
    PathListPtr vertices;
    float lenTotal = 0.0f;
    std::vector<float> segmentLens;
};

// Slides an animal to and fro along its enclosure path at constant speed, on the engine's game
// clock, and sends WanderArrived at each end.
class PathWander : public BehaviourBase {
  public:
    // Throws when running. The last argument has no use.
    void Init(EntityMovable* ownerEntity, PathListPtr pathPosList, float speed, float t);
    void Tick(int deltaTimeMS) override;
    // Restarts the traverse clock at the end it stands at.
    void Run() override;

    static void InitPath(const PathListPtr& pathPosList, PathWanderData& data);
    // The point at fraction t of the path's length, with the segment's end and start points.
    static engine::Vector3 PathEvaluate(const PathWanderData& data, float t, engine::Vector3& segmentEnd,
                                        engine::Vector3& segmentStart);
    void AnimTo(float t);

    PathWanderData pathData;
    float pathLenTotal = 0.0f;
    std::vector<float> pathSegmentLens;
    double beginTime = 0.0;
    float normalizedSpeed = 0.0f;
    bool reverse = false;

  private:
    // The point the animal was last turned to. Along one segment its heading stays the same, so it
    // is turned again only for another point, or when a traverse starts.
    engine::Vector3 facedPoint_;
    bool facing_ = false;
};
