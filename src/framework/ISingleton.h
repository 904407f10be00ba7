/*
 * Interface whose implementations supply an Init step separate from construction.
 */
#pragma once

class ISingleton {
  public:
    virtual ~ISingleton() = default;
    virtual void Init() = 0;
};
