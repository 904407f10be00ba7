#pragma once
#include <functional>
#include <vector>

namespace engine {

class Object;

// Work that completes on a later frame (scene and resource loads, initialisation).
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    float progress() const { return progress_; }
    // Called once when the operation completes; right away if it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> cb);

    // --- engine side ---
    void SetProgress(float p) { progress_ = p; }
    void Complete();

  private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

// An asynchronous resource load; `asset` is null when nothing is at the path.
class ResourceRequest : public AsyncOperation {
  public:
    Object* asset() const { return asset_; }
    void SetAsset(Object* a) { asset_ = a; }

  private:
    Object* asset_ = nullptr;
};

}  // namespace engine
