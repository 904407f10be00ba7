#pragma once

namespace engine {
struct TapGesture;
}

// The building tap router of the zoo scene: a tap on a building opens that building's page, and the
// next tap closes it. There is one while the zoo scene is loaded; it makes itself current when it
// wakes and stops being current when it goes.
class TapRouter {
  public:
    virtual ~TapRouter();

    // A tap on the zoo away from the interface.
    virtual void OnTap(const engine::TapGesture& tap) = 0;
    // Forgets the building page it opened: some page is being closed.
    virtual void ForgetOpenPage() = 0;

    // Null while there is no router.
    static TapRouter* Current();
    static void SetCurrent(TapRouter* router);
};
