#pragma once
#include <cstddef>

#include "framework/Message.h"
#include "framework/MessageManager.h"
#include "framework/ObjectPool.h"

// The pool plumbing every concrete message class shares: one pool per class and Release into it.
template <class T>
class PooledMessage : public Message {
  public:
    static ObjectPool<T>& GetPool() {
        // Never destroyed: messages may still come back to it from other statics at exit.
        static auto* pool = new ObjectPool<T>();
        return *pool;
    }

    void Release() override { GetPool().Delete(static_cast<T*>(this)); }
    // Room for n of this message on the bus at once without allocating.
    static void Stock(std::size_t n) { GetPool().Stock(n); }

  protected:
    // Takes an instance from the pool, fills it with T::Init and queues it on the bus.
    template <class... Args>
    static T* SendNew(Args&&... args) {
        T* msg = GetPool().New();
        msg->Init(std::forward<Args>(args)...);
        MessageManager::GetInstance()->Send(msg);
        return msg;
    }
};
