#pragma once
#include <cstddef>

namespace engine {

// Everything that lives for a whole run of the game outside the engine world — managers made on
// first use, scene-component instances, the service stand-ins' state — adds itself here when it is
// made. DestroyAll ends them all together so that the next run in the same process (a test, a
// benchmark, the next launch) starts from nothing; nobody keeps a list of them by hand.
class SingletonRegistry {
  public:
    using Destroy = void (*)();

    // Registers `destroy` under `key` (the address of the thing's own storage); a key that is there
    // already keeps its place. A destroy must leave its thing unregistered until it is made again.
    static void Add(const void* key, Destroy destroy);
    // Forgets the key; its destroy is not called. For a singleton destroyed on its own.
    static void Remove(const void* key);
    static bool Contains(const void* key);
    static std::size_t size();

    // Tears the engine world down first (its objects still call the managers as they go), then
    // destroys every registered thing, the last made first, so each goes while what it was built
    // on still stands. What a destroy makes anew meanwhile is destroyed as well.
    static void DestroyAll();
};

}  // namespace engine
