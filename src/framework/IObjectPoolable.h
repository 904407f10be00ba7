#pragma once

// A plain object that lives in an ObjectPool between uses.
class IObjectPoolable {
  public:
    virtual ~IObjectPoolable() = default;
    // The object has just been handed back to its pool.
    virtual void OnDeathToPool() = 0;
    // The pool is being purged; the object is deleted right after.
    virtual void OnRecovery() = 0;
};
