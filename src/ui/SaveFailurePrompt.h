#pragma once

// Shows the player a toast when the game could not be saved. Failures are noted when they happen
// (possibly before the interface exists) and shown on the next frame once the game runs.
class SaveFailurePrompt {
  public:
    static constexpr const char* kTextKey = "Save_Failed";

    // Adds the frame hook that shows the toast.
    static void Install();
    // A failure to show once the game can.
    static void Note() { pending_ = true; }
    // Shows the toast now if a failure waits and the game can show it; true when it was shown.
    static bool ShowPending();

  private:
    static inline bool pending_ = false;
};
