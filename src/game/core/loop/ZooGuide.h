#pragma once

class EntityMovable;

// The tutorial as the zoo's entities see it (the car park drives it through the presentation): its step
// counter, the entity its camera is to follow, and its advance. The tutorial page implements it and
// the presentation answers the registered page (`Presentation::Guide`) or none.
//
// The hooks below are what the zoo's entities report while the tutorial runs (the saved isGuide). Each does
// nothing outside the tutorial, and nothing while no tutorial page is registered.
class ZooGuide {
  public:
    virtual ~ZooGuide() = default;

    // The step.
    virtual int procedure() const = 0;
    virtual void set_procedure(int step) = 0;
    // 1 once the first visitor has been taken to be followed.
    virtual int number() const = 0;
    virtual void set_number(int number) = 0;
    // The entity the tutorial's camera follows from its next follow on.
    virtual void set_entity(EntityMovable* entity) = 0;
    // One step on.
    virtual void OnClickDialogBoxButton() = 0;
    // Shows the tutorial page again; showing it advances one step.
    virtual void ShowAgain() = 0;

    // The registered tutorial page while the tutorial runs; none otherwise.
    static ZooGuide* Running();

    // A ground car has parked in its space.
    static void OnGroundCarParked(EntityMovable* car);
    // A visitor of a ground-parked car sets off towards the zoo entry.
    static void OnGroundVisitorSetOff(EntityMovable* visitor);
    // A visitor has reached the head of an entry queue.
    static void OnVisitorAtQueueHead();
    // The check-in countdown at the head of a queue has ended.
    static void OnCheckInFinished();
    // A visitor has sat down at a visit seat.
    static void OnVisitorSeated();

    // Steps at which the zoo's hooks act.
    static constexpr int kWaitCarParked = 3;
    static constexpr int kFollowVisitor = 9;
    static constexpr int kWaitQueueHead = 10;
    static constexpr int kCheckInShown = 14;
    static constexpr int kWaitCheckIn = 15;
    static constexpr int kCheckInDone = 16;
    static constexpr int kWaitSeated = 17;
};
