// A full zoo launched as a player launches it: every enclosure open at its top levels, every entry
// gate open at its top check-in level, the car park at its top levels and full. A saved game with
// everything open is stored, then the first scene "Start" runs the game's start-up (zoo scene
// "dwy_9", enclosures, group parts, car park, gates and animals from the saved game, then the
// zoo-loaded message). The same saved zoo as BM_ZooFrame's, for benchmarks that draw it.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "config/buildupConfig.h"
#include "config/parkingConfig.h"
#include "config/ticketConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "game/Presentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/data/LogicTableEntryGate.h"
#include "game/core/data/LogicTableGroup.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/core/loop/GameRun.h"
#include "game/core/save/PlayerData.h"
#include "ui/PageMgr.h"
#include "ui/UIPresentation.h"

namespace bench {

class FullZooLaunch {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // `beforeStart` runs once the content is known and before the first scene loads (a screen
    // made there sets the size the interface lays itself out for).
    template <class F>
    explicit FullZooLaunch(F&& beforeStart) {
        engine::Debug::SetEchoToStderr(false);
        hook_ = engine::Debug::AddLogHook(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                // The main page has no layout yet, which the start-up reports as an error.
                if (type == engine::LogType::Exception || (type == engine::LogType::Error && started_))
                    problems.push_back(text);
            });
        Prepare({});
        beforeStart();

        engine::SceneManager::LoadScene("Start");
        int frames = 0;
        // The last start-up state asks for the main page once the zoo runs.
        while (PageMgr::FindPage("UIMainPage") == nullptr && frames++ < kStartUpFrames)
            Frame();
        if (PageMgr::FindPage("UIMainPage") == nullptr ||
            !GameModuleManager::GetInstance()->tickObj->IsRunning())
            throw std::runtime_error("the zoo did not start" +
                                     (problems.empty() ? std::string() : ": " + problems.front()));
        started_ = true;
    }
    ~FullZooLaunch() {
        ForgetGameRun();
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetEchoToStderr(true);
    }
    FullZooLaunch(const FullZooLaunch&) = delete;
    FullZooLaunch& operator=(const FullZooLaunch&) = delete;

    static void Frame() { engine::Engine::Get().Step(kFrameSeconds); }

    std::vector<std::string> problems;

    // Writes the full zoo's saved game into `dataDir` (as the game's --data-dir), for running the
    // game itself on it, e.g. windowed. False when the folder cannot be written.
    static bool WriteSavedGame(const std::filesystem::path& dataDir) {
        const bool opened = Prepare(dataDir);
        const bool saved = opened && engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();
        ForgetGameRun();
        return saved;
    }

  private:
    // The start-up takes a few seconds of frames (the ads wrapper waits two).
    static constexpr int kStartUpFrames = 60 * 30;

    // Content, components and the saved full zoo, in memory or in `dataDir`'s preferences.
    static bool Prepare(const std::filesystem::path& dataDir) {
        ForgetGameRun();
        bool opened = true;
        if (dataDir.empty())
            engine::PlayerPrefs::UseMemoryStore();
        else
            opened = engine::PlayerPrefs::OpenFile(dataDir);
        engine::Random::InitState(20240317);
        // The game shows its pages through the presentation, as the program installs it.
        Presentation::Install(std::make_unique<UIPresentation>());
        const std::string content = ZOO_DEFAULT_CONTENT_DIR;
        engine::Application::set_contentPath(content);
        engine::Resources::Rescan();
        RegisterGameComponents();
        engine::LocalizationSettings::Initialize(content);
        engine::AnalyticsService::Open("");
        StoreFullZoo();
        GlobalDataManager::DestroyInstance();
        return opened;
    }

    // A saved game past the tutorial with every enclosure, animal, gate and car-park level at the
    // top.
    static void StoreFullZoo() {
        PlayerData& record = *GlobalDataManager::GetInstance()->playerData;
        PlayerZoo& zoo = record.playerZoo;
        record.isFirst = false;
        zoo.isGuide = false;
        zoo.coin = "1" + std::string(60, '0');
        zoo.star = 100000;
        zoo.littleZooModuleDatas.clear();
        const LogicTableGroup& groups = *GlobalDataManager::GetInstance()->logicTableGroup;
        for (int groupID : groups.sortedGroupID)
            for (int littleZooID : groups.sortedLittleZooIDs.at(groupID)) {
                const Config::buildupCell& row = *Config::buildupConfig::getInstace().getCell(littleZooID);
                zoo.littleZooModuleDatas.push_back({littleZooID, row.lvmax, row.watchmaxlv, row.itemmaxlv});
                for (int animalID : row.animalid)
                    zoo.playerAnimal.SetPlayerAnimalDataAlreadyOpen(animalID, 0);
            }
        zoo.entryGateList.clear();
        for (int gateID : GlobalDataManager::GetInstance()->logicTableEntryGate->sortGateIDs)
            zoo.entryGateList.push_back(
                {gateID, Config::ticketConfig::getInstace().getCell(gateID)->speedmaxlv});
        zoo.numEntryGate = static_cast<int>(zoo.entryGateList.size());
        const Config::parkingCell& parking = *Config::parkingConfig::getInstace().getCell(1);
        zoo.parkingCenterData = {parking.lvmax, parking.spacemaxlv, parking.touristmaxlv};
        PlayerData::Save(record);
    }

    bool started_ = false;
    int hook_ = 0;
};

}  // namespace bench
