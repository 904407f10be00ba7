/*
 * Fills one pool of inactive template copies per kind, then opens the play scene and hands out
 * fresh copies on request. Start either runs the preload coroutine or, once loaded_ is set, goes
 * straight to the scene. PreloadChain works kind by kind through LoadKind, which writes resDic;
 * the getters read it through Pool and CopyOf. The pools, the flag and the instance reference are
 * static, so all ResourceData objects share them. A getter whose kind has no pool yet returns
 * null.
 */
#include "minigame/ResourceData.h"

#include <string>

#include "config/resourceConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "minigame/LittleGameDefine.h"

void ResourceData::Awake() {
    // A second "Load" scene must not take over from the object that holds the pools.
    if (loaded_ && instance_ && instance_.get() != this) return;
    instance_ = this;
}

void ResourceData::Start() {
    // The pools are already filled, so the preload is skipped and only the scene change is left to
    // do.
    if (loaded_) {
        engine::SceneManager::LoadSceneAsync(kPlayScene);
        // The copy that came with this scene is not needed: the pools live on the first one.
        if (instance_.get() != this) engine::Object::Destroy(gameObject());
        return;
    }
    Load3DTemplates();
    // The holders are created under this object's transform, so keeping this object keeps the
    // pooled copies with it.
    engine::Object::DontDestroyOnLoad(gameObject());
}

void ResourceData::Load3DTemplates() {
    // Set before the coroutine starts, because LoadKind parents its holders to resObj.
    resObj = transform();
    StartCoroutine(PreloadChain());
}

// Creates a holder object for the kind and fills the kind's pool with one copy per path, in path
// order. That order is what the index getters count on.
void ResourceData::LoadKind(TemplateType kind, const std::string& holderName,
                            const std::vector<std::string>& paths) {
    engine::GameObject* holder = engine::GameObject::Create(holderName, resObj.get());
    std::vector<engine::Ref<engine::GameObject>>& list = resDic[kind];
    // Loading a kind again replaces its entries instead of adding duplicates.
    list.clear();
    for (const std::string& path : paths) {
        if (kind == TemplateType::car) engine::Debug::Log("加载了一个");
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(path);
        // A missing template is logged and left out, so the pool can be shorter than the path
        // list.
        if (tmpl == nullptr) {
            engine::Debug::LogError("mini-game template not found: " + path);
            continue;
        }
        engine::GameObject* copy = engine::Engine::Get().Instantiate(tmpl, holder->transform(), false);
        // The pooled copy only serves as a source for CopyOf, so it stays inactive under its
        // holder.
        copy->SetActive(false);
        list.emplace_back(copy);
    }
}

// Loads one kind, then waits a frame before the next, which spreads the work over several frames
// instead of one long stall.
engine::Routine ResourceData::PreloadChain() {
    std::vector<std::string> cars;
    // Cars are picked from the config by a case-sensitive search: a path containing "Car" is
    // taken, one with only "car" is not.
    for (const auto& [key, row] : Config::resourceConfig::getInstace().AllData)
        if (row->templatepath.find("Car") != std::string::npos) cars.push_back(row->templatepath);
    LoadKind(TemplateType::car, "car", cars);
    co_await engine::NextFrame{};
    LoadKind(TemplateType::animals, "animals", {LittleGameDefine::AnimalResourcePath});
    co_await engine::NextFrame{};
    LoadKind(TemplateType::cage, "cage", {LittleGameDefine::CageResourcePath});
    co_await engine::NextFrame{};
    std::vector<std::string> roads;
    // Roads are numbered from 1 in their paths but stored from 0, so the path ending in 1 lands at
    // index 0.
    for (int n = 1; n <= 6; ++n)
        roads.push_back(LittleGameDefine::RoodResourcePath + std::to_string(n));
    LoadKind(TemplateType::road, "road", roads);
    co_await engine::NextFrame{};
    LoadKind(TemplateType::sceneTerrain, "sceneTerrainObj", {LittleGameDefine::SceneTerrainResourcePath});
    co_await engine::NextFrame{};
    LoadKind(TemplateType::destination, "destination", {LittleGameDefine::DestinationResourcePath});
    co_await engine::NextFrame{};
    std::vector<std::string> ornaments;
    for (int n = 1; n <= 5; ++n)
        ornaments.push_back(LittleGameDefine::LittleGameOrnamentalPath + std::to_string(n));
    LoadKind(TemplateType::ornamental, "ornamental", ornaments);
    // Set only after the last kind is stored, so IsLoaded never reports a half-filled set. From
    // here on, a ResourceData that starts takes the short path in Start.
    loaded_ = true;
    engine::SceneManager::LoadSceneAsync(kPlayScene);
    co_await engine::NextFrame{};
}

// Uses find rather than the index operator, so asking for an unloaded kind does not create an
// empty pool. The pointer is good only until Forget clears the map.
const std::vector<engine::Ref<engine::GameObject>>* ResourceData::Pool(TemplateType kind) {
    auto it = resDic.find(kind);
    return it == resDic.end() ? nullptr : &it->second;
}

// Shared end of the getters: a missing pool, an index out of range or an emptied reference gives
// null, otherwise a new instance without a parent. The pooled template itself is never handed out
// here.
engine::GameObject* ResourceData::CopyOf(TemplateType kind, int index) {
    const auto* list = Pool(kind);
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    engine::GameObject* tmpl = (*list)[static_cast<size_t>(index)].get();
    if (tmpl == nullptr) return nullptr;
    return engine::Engine::Get().Instantiate(tmpl, nullptr, true);
}

engine::GameObject* ResourceData::GetAnimal() {
    const auto* list = Pool(TemplateType::animals);
    // Checked before the draw, so the random range is never empty.
    if (list == nullptr || list->empty()) return nullptr;
    return CopyOf(TemplateType::animals, engine::Random::Range(0, static_cast<int>(list->size())));
}

engine::GameObject* ResourceData::GetCar() {
    const auto* list = Pool(TemplateType::car);
    if (list == nullptr || list->empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(list->size()));
    engine::Debug::Log("大小" + std::to_string(list->size()) + " 随机数 " + std::to_string(index));
    return CopyOf(TemplateType::car, index);
}

engine::GameObject* ResourceData::GetCage(int index) {
    return CopyOf(TemplateType::cage, index);
}

engine::GameObject* ResourceData::GetRood(int index) {
    // Callers count roads from 1: index 1 reads slot 0 and index 6 reads slot 5, while index 0
    // becomes -1 and gives null.
    return CopyOf(TemplateType::road, index - 1);
}

engine::GameObject* ResourceData::GetSceneTerrain() {
    return CopyOf(TemplateType::sceneTerrain, 0);
}

engine::GameObject* ResourceData::GetDestination(int index) {
    return CopyOf(TemplateType::destination, index);
}

engine::GameObject* ResourceData::GetOrnamental(int index) {
    return CopyOf(TemplateType::ornamental, index);
}

engine::GameObject* ResourceData::GetSceneRoad() {
    return CopyOf(TemplateType::sceneRoad, 0);
}

// With loaded_ cleared as well, the next Start runs the whole preload again.
void ResourceData::Forget() {
    resDic.clear();
    loaded_ = false;
    instance_.reset();
}
