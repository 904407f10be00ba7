#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A listener list for the localisation events. Listeners run in the order they were added; one that
// is removed while the event runs is not called afterwards, one added meanwhile waits for the next.
template <class... Args>
class LocalizationEvent {
  public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void Remove(int id) {
        listeners_.erase(
            std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
            listeners_.end());
    }
    void Clear() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;
            (*e.listener)(args...);
        }
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    bool Contains(int id) const {
        return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
