#pragma once
#include <cstdint>

namespace engine {

// A counter of changes that can move what lies under a resting pointer: a canvas, graphic, group or
// mask enabled, disabled, added or removed, a rect transform moved, resized or re-parented, an
// object of the interface activated or deactivated. The event system casts again only when it moved.
class InterfaceChanges {
  public:
    static std::uint64_t count() { return count_; }
    static void Note() { ++count_; }

  private:
    static inline std::uint64_t count_ = 1;
};

}  // namespace engine
