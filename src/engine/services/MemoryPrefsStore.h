#pragma once
#include "engine/services/PrefsStore.h"

namespace engine {

// Keeps committed preferences in memory only: for tests, and as the fallback when no file opens.
class MemoryPrefsStore : public PrefsStore {
  public:
    bool LoadAll(PrefsMap& out, const PrefsReport& report) override;
    bool Commit(const PrefsChanges& changes, const PrefsReport& report) override;

  private:
    PrefsMap committed_;
};

}  // namespace engine
