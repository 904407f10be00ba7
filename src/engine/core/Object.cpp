/*
 * Gives each object an instance id and a generation-table slot at construction, and returns the
 * slot at destruction so that handles holding the old generation go stale. Slots come from a
 * mutex-guarded book that prefers freed ones over new ones. Destroy and DontDestroyOnLoad only
 * pass non-null requests to the Engine.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}

// Never destroyed: objects held by statics are destroyed after everything else.
struct SlotBook {
    std::mutex lock;
    std::vector<std::uint32_t> free;  // taken again last-freed first, which keeps the table dense
    std::uint32_t used = 0;           // slots ever handed out
};
SlotBook& Book() {
    static auto* book = new SlotBook();
    return *book;
}

detail::LiveKey NewKey() {
    const std::uint32_t slot = detail::LiveSlots::Take();
    return {slot, detail::LiveSlots::Generation(slot)};
}
}  // namespace

namespace detail {

std::uint32_t LiveSlots::Take() {
    SlotBook& book = Book();
    std::lock_guard guard(book.lock);
    if (!book.free.empty()) {
        const std::uint32_t slot = book.free.back();
        book.free.pop_back();
        return slot;
    }
    // The high bits pick the chunk and the low 12 the entry: slot 5000 is entry 904 of chunk 1.
    const std::uint32_t slot = book.used;
    const std::uint32_t chunk = slot >> kChunkBits;
    if (chunk >= kMaxChunks) throw std::length_error("too many live objects");
    // Generations start at 1 because 0 marks an empty key.
    if (chunks_[chunk] == nullptr) {
        chunks_[chunk] = new std::uint32_t[kChunkSize];
        std::fill_n(chunks_[chunk], kChunkSize, 1u);
    }
    // Room for every slot handed out, so freeing one (in a destructor) never allocates.
    if (book.free.capacity() <= book.used)
        book.free.reserve(std::max<std::size_t>(1024, 2 * book.free.capacity()));
    // Advanced last, so if an allocation above throws, the next call tries the same slot.
    ++book.used;
    return slot;
}

void LiveSlots::Free(std::uint32_t slot) {
    SlotBook& book = Book();
    std::lock_guard guard(book.lock);
    std::uint32_t& generation = chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)];
    // The increment is what invalidates old handles; a wrap to 0 is skipped because alive() reads
    // 0 as null.
    if (++generation == 0) generation = 1;
    book.free.push_back(slot);
}

}  // namespace detail

Object::Object() : id_(NextInstanceId()), live_(NewKey()) {}

Object::Object(std::string name) : name_(std::move(name)), id_(NextInstanceId()), live_(NewKey()) {}

// Copying live_ would make two objects share one slot and free it twice.
Object::Object(const Object& other) : name_(other.name_), id_(NextInstanceId()), live_(NewKey()) {}

Object::~Object() {
    // Derived destructors have already run by now, so handles still read as alive during them.
    detail::LiveSlots::Free(live_.slot);
}

void Object::Destroy(Object* obj) {
    if (obj) Engine::Get().QueueDestroy(obj, 0.0f);
}

void Object::Destroy(Object* obj, float delaySeconds) {
    if (obj) Engine::Get().QueueDestroy(obj, delaySeconds);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (obj) Engine::Get().MakePersistent(obj);
}

}  // namespace engine
