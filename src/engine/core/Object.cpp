#include "engine/core/Object.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
int NextInstanceId() {
    static int next = 0;
    return ++next;
}
}  // namespace

Object::Object() : id_(NextInstanceId()), anchor_(std::make_shared<detail::Anchor>()) {}

Object::Object(std::string name)
    : name_(std::move(name)), id_(NextInstanceId()), anchor_(std::make_shared<detail::Anchor>()) {}

Object::Object(const Object& other)
    : name_(other.name_), id_(NextInstanceId()), anchor_(std::make_shared<detail::Anchor>()) {}

Object::~Object() {
    anchor_->alive = false;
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
