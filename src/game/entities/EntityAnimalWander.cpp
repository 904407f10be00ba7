/*
 * Runs a wandering animal as a loop between two states, walking and posing. Tick moves the path
 * until a WanderArrived message with this entity's id stops it and starts a random pose; Tick then
 * counts off the pose's length and sets the path running again. Deactive undoes what Active
 * starts, so a pooled entity hears no messages. The level-up effect runs beside this loop,
 * borrowed from a scene object pool and returned by Tick, Deactive or the next level-up.
 */
#include "game/entities/EntityAnimalWander.h"

#include <utility>

#include "config/animalupConfig.h"
#include "engine/scene/Transform.h"
#include "framework/Math_F.h"
#include "framework/MessageManager.h"
#include "framework/PoolManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/WanderArrived.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/EntityKindHelpers.h"

namespace {

const std::string& WalkName() {
    return GlobalDataManager::GetInstance()->animalAnimation->walkName;
}

}  // namespace

ObjectPool<EntityAnimalWander>& EntityAnimalWander::pool() {
    // Never deleted, so the pool still exists when EntityManager's destructor calls Release.
    static auto* p = new ObjectPool<EntityAnimalWander>();
    return *p;
}

void EntityAnimalWander::Active() {
    EntityMovable::Active();
    subscriptions_.Listen(
        this, Subscriptions::On<&EntityAnimalWander::OnWanderArrived>(VelmoraBuildinMessage::WanderArrived),
        Subscriptions::On<&EntityAnimalWander::OnAnimalPlayLevelUpEffect>(
            GameMessageDefine::AnimalPlayLevelUpEffect));
    if (pathWander) pathWander->Run();
    if (anim) anim->Play(WalkName());
}

void EntityAnimalWander::Deactive() {
    subscriptions_.Drop();
    ReturnLevelUpEffect();
    EntityKindHelpers::Hide(*this);
    if (pathWander) pathWander->Stop();
    if (anim) anim->Stop();
    EntityMovable::Deactive();
}

void EntityAnimalWander::Tick(int deltaTimeMS) {
    if (!CouldActive()) return;
    EntityKindHelpers::NoteHotParts(
        *this, hotParts, pathWander.get(),
        pathWander && pathWander->pathData.vertices ? pathWander->pathData.vertices->data() : nullptr,
        anim.get());
    if (levelUpEffect && !(sp && sp->IsAlive())) ReturnLevelUpEffect();
    if (pathWander) pathWander->Tick(deltaTimeMS);
    // isPlayWalk is false during a pose, so a pose clip that ends early is not replaced by the
    // walk.
    if (anim && !anim->IsRunning() && isPlayWalk) anim->Play(WalkName());
    if (!isStopWander) return;
    stopWanderAm += deltaTimeMS;
    // With stopWanderMS 1500 and ticks of 400 ms, the sums 400, 800 and 1200 return here and 1600
    // ends the pose; the extra 100 ms is dropped.
    if (stopWanderAm < stopWanderMS) return;
    isPlayWalk = true;
    isStopWander = false;
    if (anim) anim->Stop();
    if (pathWander) pathWander->Run();
    stopWanderAm = 0;
}

void EntityAnimalWander::OnWanderArrived(const WanderArrived& msg) {
    // Each active wanderer listens to the same message, so those of other animals are ignored.
    if (msg.entityID != entityID) return;
    if (pathWander) pathWander->Stop();
    const std::string& pose = GlobalDataManager::GetInstance()->animalAnimation->GetRandomName();
    if (anim) {
        anim->Stop();
        anim->Play(pose);
    }
    isPlayWalk = false;
    isStopWander = true;
    stopWanderAm = 0;
    // Without an animation the pose lasts 0 ms, and the next check in Tick sends the animal back.
    stopWanderMS = anim ? Math_F::FloatToInt1000(anim->GetClipLength(pose)) : 0;
}

void EntityAnimalWander::OnAnimalPlayLevelUpEffect(const MessageInt& msg) {
    if (msg.val != entityID) return;
    const Config::animalupCell* row = Config::animalupConfig::getInstace().getCell(animalID);
    engine::Transform* trans = GetTrans();
    // Checked before the old effect is returned, so a request that cannot be met leaves it
    // playing.
    if (row == nullptr || trans == nullptr) return;
    // A new level-up replaces the one still playing here.
    ReturnLevelUpEffect();
    SceneObjectPool* effectPool = PoolManager::GetInstance()->GetSceneObjectPool(row->levelupeffect);
    engine::Ref<engine::GameObject> effect = effectPool->New();
    if (!effect) return;
    engine::Transform* effectTrans = effect->transform();
    effectTrans->SetParent(trans, false);
    // The animal is the parent only long enough to place the effect at its origin.
    effectTrans->set_localPosition({0.0f, 0.0f, 0.0f});
    effectTrans->set_localScale({1.0f, 1.0f, 1.0f});
    if (!sp)
        sp = std::make_unique<SimpleParticle>();
    else
        sp->UnInit();
    sp->Init(effect.get());
    sp->Play();
    // Left where it stands, playing; it goes back to its pool once it has played to its end.
    effectTrans->SetParent(nullptr, true);
    levelUpEffect = effect;
    // Kept with the effect, as ReturnLevelUpEffect finds the pool by this id.
    levelUpEffectResID = row->levelupeffect;
}

void EntityAnimalWander::ReturnLevelUpEffect() {
    // The member is emptied before the effect is handed over, so a repeated call finds nothing to
    // return.
    engine::Ref<engine::GameObject> effect = std::move(levelUpEffect);
    levelUpEffect.reset();
    if (!effect) return;
    if (SceneObjectPool* pool = PoolManager::GetInstance()->IsBelongSceneObjectPool(levelUpEffectResID))
        pool->Delete(effect);
    else
        engine::Object::Destroy(effect.get());
}

void EntityAnimalWander::OnDeathToPool() {
    Deactive();
}

void EntityAnimalWander::OnRecovery() {
    Deactive();
    if (pathWander) pathWander->Release();
    pathWander.reset();
    if (anim) anim->Release();
    anim.reset();
}
