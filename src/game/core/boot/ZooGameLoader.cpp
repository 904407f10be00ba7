/*
 * Runs the start-up machine that builds the zoo, offers an editor path that builds it straight
 * from the tables, and takes the zoo down again. Init must come first, as it creates the machine
 * that Load starts and Tick advances. On the game path the states do the work; on the editor path
 * the stored callbacks do it once the scene has loaded. The list of groups is owned here and
 * shared with the state that fills it.
 */
#include "game/core/boot/ZooGameLoader.h"

#include <fmt/format.h>
#include <stdexcept>

#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "framework/PoolManager.h"
#include "game/Presentation.h"
#include "game/core/boot/LoadingMgr.h"
#include "game/core/boot/SceneMgr.h"
#include "game/core/boot/StateLoadAdMediation.h"
#include "game/core/boot/StateLoadAdNetwork.h"
#include "game/core/boot/StateLoadAnimalInLittleZooForGame.h"
#include "game/core/boot/StateLoadOrgSceneForGame.h"
#include "game/core/boot/StateLoadPartSceneForGame.h"
#include "game/core/boot/StateServerForGame.h"
#include "game/core/boot/StateShowUpdatePopup.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/entities/EntityManager.h"
#include "game/modules/LittleZooModule.h"

void ZooGameLoader::Init() {
    // StateLoadPartSceneForGame keeps a reference to this vector, so it is emptied in place. Being
    // declared before fsmLoad, it is also destroyed after the machine.
    loadGroup.clear();
    fsmLoad = std::make_unique<FSMGameLoad>(loadGroup);
    fsmLoad->AddState(std::make_unique<StateServerForGame>(fsmLoad.get()));
    fsmLoad->AddState(std::make_unique<StateLoadAdNetwork>(fsmLoad.get()));
    fsmLoad->AddState(std::make_unique<StateLoadAdMediation>(fsmLoad.get()));
    fsmLoad->AddState(std::make_unique<StateShowUpdatePopup>(fsmLoad.get()));
    fsmLoad->AddState(std::make_unique<StateLoadOrgSceneForGame>(fsmLoad.get()));
    fsmLoad->AddState(std::make_unique<StateLoadPartSceneForGame>(fsmLoad.get(), loadGroup));
    fsmLoad->AddState(std::make_unique<StateLoadAnimalInLittleZooForGame>(fsmLoad.get()));
    fsmLoad->SetDefaultState(StateServerForGame::kStateId);
}

void ZooGameLoader::Load(Action finished, Action, ProgressAction progress) {
    playerData = GlobalDataManager::GetInstance()->playerData.get();
    const LoadingMgr* entry = LoadingMgr::Inst();
    // Without a LoadingMgr the normal game path is taken.
    const RunTimeLoaderType type = entry != nullptr ? entry->runTimeLoaderType : RunTimeLoaderType::Game;
    switch (type) {
        case RunTimeLoaderType::Game:
            // The machine is only started here; finished and progress are not used on this path.
            fsmLoad->Run();
            return;
        case RunTimeLoaderType::Editor:
            // Callbacks run in the order stored, so finished is called before the parts are built.
            if (finished) callbacks.push_back(std::move(finished));
            callbacks.push_back([this] { LoadPartSceneForEditor(); });
            SceneMgr::Inst()->LoadSceneAsync(
                Config::globalConfig::getInstace().ZooSceneName,
                [this] {
                    // A copy: a callback may start another load.
                    std::vector<Action> run = callbacks;
                    for (const Action& action : run)
                        action();
                },
                std::move(progress));
            return;
    }
    throw std::runtime_error(fmt::format("runTimeLoaderType 类型错误{0}", static_cast<int>(type)));
}

void ZooGameLoader::Tick(int deltaTimeMs) {
    try {
        fsmLoad->Tick(deltaTimeMs);
    } catch (const std::exception& e) {
        // A state that cannot build the zoo would fail again on every tick behind the loading page:
        // the machine stops and the run ends with the error.
        const FSMState* state = fsmLoad->GetCurrentState();
        // The state was fetched before Stop so that its number can go into the message.
        fsmLoad->Stop();
        engine::Application::FailStartup(
            state ? fmt::format("game load state {}", state->stateName) : std::string("game load"), e.what());
        // Passes the original exception on, so the caller sees the failure too.
        throw;
    }
}

void ZooGameLoader::NextLoadPart() {
    if (FSMState* state = fsmLoad->GetCurrentState()) state->ChangeState();
}

void ZooGameLoader::UnLoad(Action) {
    callbacks.clear();
    Presentation::Current().CloseTopPage();
    // Ticking is stopped before the entities and pools are released, and the scene is removed
    // last.
    GameModuleManager::GetInstance()->tickObj->Stop();
    EntityManager::GetInstance()->Release();
    PoolManager::GetInstance()->Release();
    SceneMgr::RemoveScene(Config::globalConfig::getInstace().ZooSceneName);
}

void ZooGameLoader::LoadPartSceneForEditor() {
    engine::GameObject* littleZoo = engine::GameObject::Find("LittleZoo");
    if (littleZoo == nullptr) throw std::runtime_error("zoo scene has no object LittleZoo");
    const LoadingMgr* entry = LoadingMgr::Inst();
    // A value of -1 sets no limit on the parts; without a LoadingMgr the limit is one.
    const int wanted = entry != nullptr ? entry->ExtendLoadGroupNum : 1;
    const Config::groupConfig& groups = Config::groupConfig::getInstace();
    const engine::Vector3 forward = GlobalDataManager::GetInstance()->SceneForward();
    float offset = 0.0f;
    const Config::groupCell* previous = nullptr;
    int loaded = 0;
    for (int i = 0; i < groups.AllData.Count(); ++i) {
        const Config::groupCell& group = groups.AllData.RowAt(i);
        // Index 0 is used for every enclosure, as no saved level is consulted here. This runs
        // before the checks below, so a group without a part still gets its enclosures.
        for (int id : group.startid)
            LittleZooModule::LoadLittleZoo(id, 0, littleZoo->transform(), true);
        if (group.zoopartresID < 1) continue;
        if (wanted != -1 && loaded >= wanted) break;
        engine::GameObject* part = LittleZooModule::LoadResource(group.zoopartresID);
        // Parts move along the zoo's forward direction, from their own position, by the summed
        // sizes of the earlier ones. Two parts of sizes 30 and 40 move by 0 and 30, and the exit
        // gate gets 70.
        if (previous != nullptr) offset += previous->groundsize;
        part->transform()->set_position(part->transform()->position() + forward * offset);
        part->set_name(fmt::format("Group_{0}", group.zoopartresID));
        previous = &group;
        ++loaded;
    }
    if (previous != nullptr) offset += previous->groundsize;
    LittleZooModule::LoadExitGate(0, offset);
}
