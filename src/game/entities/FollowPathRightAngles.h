#pragma once
#include <functional>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "framework/IntCD.h"
#include "game/entities/BehaviourBase.h"
#include "game/entities/PathManager.h"
#include "game/entities/RightAnglesControllNode.h"

// Drives a car along a road whose corners are right angles, rounding each corner on an arc of
// radius turnOffset. Its speed is kept in units per millisecond.
class FollowPathRightAngles : public BehaviourBase {
  public:
    FollowPathRightAngles();

    void Tick(int deltaTimeMS) override;
    void Release() override;
    // Driving backwards, a point ahead of the nose has been passed.
    bool IsPassed(engine::Vector3 target) override;

    virtual void TickTurn(int deltaTimeMS);
    // The visitor cars: corner nodes cached per path name. Throws when running.
    virtual void Init(EntityMovable* ownerEntity, const std::string& pathName, PathListPtr pathPosList,
                      engine::Vector3 orgPos, int nextPosIdx, float speed);
    // The ground-parking cars: corner nodes kept in the space's path unit. Throws when running.
    virtual void Init(EntityMovable* ownerEntity, int groupID, int idx, PathListPtr pathPosList,
                      engine::Vector3 orgPos, int nextPosIdx, float speed);
    virtual void Follow(int deltaTimeMS);
    // Sends ArrivedRightAngle with this mover and stops it.
    virtual void WhenArrivedEndPos();
    virtual void UnArrived(int deltaTimeMS, engine::Vector3 target);

    // Degrees per millisecond whose chord on the corner circle is the distance of one millisecond.
    float CalcTurnSpeed(float speedPerMS);
    // One node per inner point; none for fewer than three points.
    static RacList GenControllNodeList(const PathList& pathPosList, float turnOffset);

    void ModifyPath(engine::Vector3 offset);
    void ModifyPath(const std::function<void(FollowPathRightAngles*, engine::Vector3)>& modify,
                    engine::Vector3 offset);
    void TurnTo(engine::Vector3 pos);
    void ResetRoation();

    PathListPtr pathPosList;
    int nextPosIdx = 0;
    engine::Vector3 nextPos;
    bool isArrivedEnd = false;
    engine::Quaternion orgRotation;
    float turnOffset = 3.0f;
    float turnSpeed = 0.0f;
    RacListPtr ctrList;
    int idxCtr = 0;
    IntCD turnCD{0};
    int turnCDVal = 0;
    float cornerAngle;
    bool isForward = true;
    std::string pathName;
    int groupID = 0;
    int idx = 0;

  protected:
    bool IsArrivedTarget(engine::Vector3 target);

  private:
    void InitCommon(EntityMovable* owner, PathListPtr path, engine::Vector3 org, int index, float moveSpeed);
    void FaceFirstTarget();
};
