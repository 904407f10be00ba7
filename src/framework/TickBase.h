#pragma once

// Base of everything the game advances with time. The owner calls Tick with the frame's elapsed
// whole milliseconds; the work happens only while running and not paused.
class TickBase {
  public:
    virtual ~TickBase() = default;

    virtual void Tick(int deltaTimeMS) = 0;
    virtual void Run();
    virtual void Stop();
    // A toggle: a second call resumes.
    virtual void Pause();
    virtual bool CouldRun();
    virtual bool IsRunning();

    bool isRunning = false;
    bool isPause = false;
};
