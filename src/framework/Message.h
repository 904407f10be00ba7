#pragma once
#include <climits>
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

    // Handlers registered for one receiver get a message only when it names that receiver, asked
    // once as its dispatch starts; handlers for any receiver get every message. A message meant
    // for nobody in particular names kAnyReceiver; one whose receiver is unknown names kNoReceiver.
    static constexpr int kAnyReceiver = INT_MIN;
    static constexpr int kNoReceiver = INT_MIN + 1;
    virtual int Receiver() const { return kAnyReceiver; }
};
