/*
 * Holds steps shared by entity kinds whose scene object, mover or animation may be absent.
 */
#include "game/entities/EntityKindHelpers.h"

#include "framework/Const.h"
#include "framework/SimpleAnimation.h"
#include "framework/TickBase.h"

void EntityKindHelpers::Hide(EntitySceneObject& entity) {
    if (engine::Transform* trans = entity.GetTrans()) trans->set_position(Const::Invisible_Postion);
}

void EntityKindHelpers::NoteHotParts(EntitySceneObject& entity, EntityMovable::HotParts& parts,
                                     const void* mover, const void* moverPart, const SimpleAnimation* anim) {
    engine::Transform* trans = entity.GetTrans();
    // Plain addresses, owning nothing: EntityManager::TickAll copies them after the tick and uses
    // them only to prefetch, skipping nulls.
    parts = {mover, moverPart,
             anim,  anim != nullptr ? anim->animation.get() : nullptr,
             trans, trans != nullptr ? trans->parent() : nullptr};
}

void EntityKindHelpers::WheelsFollowMover(TickBase* mover, SimpleAnimation* anim) {
    if (mover == nullptr || anim == nullptr) return;
    const bool running = mover->IsRunning();
    // Set only on a change, so a car that keeps driving or standing does not set it again each
    // tick.
    if (running != anim->GetAutoPlay()) anim->SetAutoPlay(running);
}
