#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/scene/GameObject.h"
#include "minigame/TemplateType.h"

// The mini-game's template pools: on the first entry of a run it copies every template the levels
// need under one holder per kind, inactive, keeps them for the rest of the run, and then opens the
// play scene. Its object is kept across scene loads, so a later entry (and every getter) reads the
// pools of the object that filled them.
class ResourceData : public engine::ScriptBehaviour {
  public:
    static constexpr const char* kPlayScene = "LittleScene";

    static ResourceData* Instance() { return instance_.get(); }

    engine::Ref<engine::Transform> resObj;

    void Awake() override;
    void Start() override;
    unsigned framePasses() const override { return 0; }

    void Load3DTemplates();

    engine::GameObject* GetAnimal();
    engine::GameObject* GetCar();
    engine::GameObject* GetCage(int index);
    engine::GameObject* GetRood(int index);
    engine::GameObject* GetSceneTerrain();
    engine::GameObject* GetDestination(int index);
    engine::GameObject* GetOrnamental(int index);
    engine::GameObject* GetSceneRoad();

    // Whether the pools were filled in this run.
    static bool IsLoaded() { return loaded_; }
    // The pooled templates of a kind (none when the kind has no pool).
    static const std::vector<engine::Ref<engine::GameObject>>* Pool(TemplateType kind);
    // A fresh run of the process (tests): the pools are dropped with their objects.
    static void Forget();

  private:
    engine::Routine PreloadChain();
    void LoadKind(TemplateType kind, const std::string& holder, const std::vector<std::string>& paths);
    static engine::GameObject* CopyOf(TemplateType kind, int index);

    static inline engine::Ref<ResourceData> instance_;
    static inline std::map<TemplateType, std::vector<engine::Ref<engine::GameObject>>> resDic;
    static inline bool loaded_ = false;
};
