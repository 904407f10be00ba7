#pragma once
#include <chrono>

// When the windowed loop wakes for its next frame. Frames are due on a fixed schedule, one period
// after another, so that the time a sleep oversleeps is taken from the next wait instead of
// adding up to lost frames. A frame that runs late moves the schedule to now: the loop does not
// rush through frames to catch up with the time it lost.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start) : due_(start) {}

    // The moment to sleep until after a frame that ends at `now`, for `fps` frames a second.
    Clock::time_point Next(Clock::time_point now, int fps) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        due_ += period;
        if (due_ < now) due_ = now;
        return due_;
    }

  private:
    Clock::time_point due_;
};
