#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "game/core/boot/FSMGameLoad.h"

class PlayerData;

// Turns the saved record into a playable zoo through the start-up machine, ticked by the loading
// page, and tears the zoo down when the player leaves for the mini-game.
class ZooGameLoader : public Singleton<ZooGameLoader> {
  public:
    using Action = std::function<void()>;
    using ProgressAction = std::function<void(float)>;

    void Init() override;
    // `ignored` is kept for the callers' sake; nothing calls it.
    void Load(Action finished = {}, Action ignored = {}, ProgressAction progress = {});
    void Tick(int deltaTimeMs);
    void NextLoadPart();
    void UnLoad(Action ignored = {});
    void LoadPartSceneForEditor();

    std::vector<Action> callbacks;
    PlayerData* playerData = nullptr;
    std::vector<int> loadGroup;
    std::unique_ptr<FSMGameLoad> fsmLoad;
};
