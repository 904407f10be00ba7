#pragma once
#include <string>

#include "framework/IObjectPoolable.h"

// Base of every message on the bus. A message is owned by its class's pool while pooled, by the bus
// from its send until its dispatch ends, and by nobody after that: handlers keep no reference to it.
class Message : public IObjectPoolable {
  public:
    // Fixed ids are set by the constructor and survive pooling; other ids are set at send time.
    int messageID = 0;

    void OnRecovery() override {}
    void OnDeathToPool() override {}
    // Hands this instance back to the pool of its own class.
    virtual void Release() = 0;
    // Debug text: the class name and its fields.
    virtual std::string ToString() const = 0;
};
