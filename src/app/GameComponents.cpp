/*
 * Ties component names to C++ types in the engine's ComponentRegistry. GameHost runs this before
 * its content check, which reports a component whose "type" is not registered as a fault, so a
 * type left out here keeps a game whose content uses it from starting. Ad and mini-game types are
 * added through functions of their own.
 */
#include "app/GameComponents.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsInitHelper.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/TimerMgr.h"
#include "game/camera/DragRecognizer.h"
#include "game/camera/RotationCamera.h"
#include "game/camera/ShowAnimelCamera.h"
#include "game/camera/TraceCamera.h"
#include "game/camera/ZooCamera.h"
#include "game/core/boot/LoadingMgr.h"
#include "game/core/boot/SceneMgr.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameSoundManager.h"
#include "minigame/MiniGameComponents.h"
#include "ui/RepeatButton.h"
#include "ui/TyperTest.h"
#include "ui/UIInteractive.h"
#include "ui/ZooReturn.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    // The string is the name that content files use. It is separate from the class name, so
    // renaming a class needs no change in content, while changing the string does.
    ComponentRegistry::Register<TimerMgr>("TimerMgr");
    ComponentRegistry::Register<GameSoundManager>("GameSoundManager");
    ComponentRegistry::Register<RepeatButton>("RepeatButton");
    ComponentRegistry::Register<TyperTest>("TyperTest");
    ComponentRegistry::Register<UIInteractive>("UIInteractive");
    ComponentRegistry::Register<ZooCamera>("ZooCamera");
    ComponentRegistry::Register<TraceCamera>("TraceCamera");
    ComponentRegistry::Register<RotationCamera>("RotationCamera");
    ComponentRegistry::Register<ShowAnimelCamera>("ShowAnimelCamera");
    ComponentRegistry::Register<DragRecognizer>("DragRecognizer");
    ComponentRegistry::Register<LoadingMgr>("LoadingMgr");
    ComponentRegistry::Register<SceneMgr>("SceneMgr");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<AnalyticsInitHelper>("AnalyticsInitHelper");
    AdsManager::RegisterComponents();
    ComponentRegistry::Register<ZooReturn>("ZooReturn");
    RegisterMiniGameComponents();
}
