#pragma once
#include <string>

#include "engine/core/Debug.h"

// Optional sink that takes the game's log lines in place of the engine log.
class ILogger {
  public:
    virtual ~ILogger() = default;
    virtual void Log(const std::string& message, const std::string& stackTrace, engine::LogType type) = 0;
};
