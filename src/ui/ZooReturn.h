#pragma once
#include "engine/core/ScriptBehaviour.h"

// The way back from the mini-game. Leaving saves the game and closes the mini-game's pages; the
// scene "Loading" then holds a ZooReturn component, which throws away everything the zoo kept at
// run time (modules, entities, pools, the start-up loader, the data hub, the scene registries and
// every page with its view) and shows the loading page, which builds the zoo from the saved game
// exactly as at launch.
class ZooReturn : public engine::ScriptBehaviour {
  public:
    void Start() override;
    unsigned framePasses() const override { return 0; }

    // Before the mini-game's scene goes.
    static void PrepareLeave();
    // Everything of the previous zoo is dropped and the loading page is shown.
    static void Rebuild();
    // How many times the zoo was rebuilt in this run.
    static int rebuilds() { return rebuilds_; }

  private:
    static void SaveRecord();
    static void DropPages();
    static inline int rebuilds_ = 0;
};
