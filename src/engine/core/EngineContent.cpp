// Building objects from content, copying them, and swapping scenes.
#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFields.h"
#include "engine/core/JsonReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace detail {
// Defined in SceneManager.cpp.
std::string SceneFile(const std::string& name);
void NotifySceneLoaded(Scene& scene);
}  // namespace detail

namespace {

// Position and scale fall back to the transform's present values, so a node that refines a
// template keeps what it leaves out. Rotation is written only when its key is there. An array of
// two numbers counts as complete: a position of [3, 4] sets z to 0 instead of keeping it.
void ApplyTransform(Transform* t, const nlohmann::json& tj) {
    if (!tj.is_object()) return;
    t->set_localPosition(fields::ReadVector3(tj, "position", t->localPosition()));
    if (fields::Get(tj, "rotation")) t->set_localEulerAngles(fields::ReadVector3(tj, "rotation", {}));
    t->set_localScale(fields::ReadVector3(tj, "scale", t->localScale()));
}

std::unique_ptr<GameObject> CloneTree(const GameObject* src, CloneMap& map, std::vector<Component*>& made,
                                      std::unique_ptr<GameObject> (*make)(const std::string&));

}  // namespace

// Access to the private constructor for the helpers in this file.
struct GameObjectFactory {
    // std::make_unique could not reach the private constructor, hence the plain new.
    static std::unique_ptr<GameObject> Make(const std::string& name) {
        return std::unique_ptr<GameObject>(new GameObject(name));
    }
    // The flag has to be stored before the hierarchy state is refreshed and the change announced.
    static void SetActiveFlag(GameObject* g, bool a) {
        g->activeSelf_ = a;
        g->UpdateHierarchyState();
        GameObject::ActiveFlagChanged();
    }
    static void Adopt(Transform* parent, std::unique_ptr<GameObject> child) {
        parent->AdoptChild(std::move(child));
    }
    static bool Requested(const GameObject* g) { return g->destroyRequested_; }
    // The copy of a transform kind replaces the fresh object's plain transform as it is.
    static void TakeTransform(GameObject* g, std::unique_ptr<Component> t) {
        // The cast is unchecked, so callers may pass only a Transform; CloneTree passes the clone
        // of one.
        g->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(t.release())), false);
    }
};

namespace {

// Copies src and its subtree, parents first, without attaching or activating the result. The map
// pairs each original with its copy and made lists the copied components, so the caller can run
// RemapReferences once the whole tree exists; doing it here would miss objects further down that
// are not copied yet.
std::unique_ptr<GameObject> CloneTree(const GameObject* src, CloneMap& map, std::vector<Component*>& made,
                                      std::unique_ptr<GameObject> (*make)(const std::string&)) {
    auto go = make(src->name());
    GameObjectFactory::SetActiveFlag(go.get(), src->activeSelf());
    go->set_layer(src->layer());
    go->set_tag(src->tag());
    const Transform* st = src->transform();
    // An exact type comparison: only a derived transform kind needs the registry. If it cannot be
    // cloned, the plain transform stays and takes the local values below.
    if (typeid(*st) != typeid(Transform)) {
        if (std::unique_ptr<Component> copy = ComponentRegistry::Clone(*st))
            GameObjectFactory::TakeTransform(go.get(), std::move(copy));
    }
    // Fetched only now, because TakeTransform may have replaced the transform.
    Transform* t = go->transform();
    if (typeid(*t) == typeid(Transform)) {
        t->set_localPosition(st->localPosition());
        t->set_localRotation(st->localRotation());
        t->set_localScale(st->localScale());
    }
    map.Add(src, go.get());
    // The transform is entered here because the component loop starts after it, at index 1.
    map.Add(st, t);
    const auto& comps = src->components();
    for (size_t i = 1; i < comps.size(); ++i) {
        const Component* c = comps[i].get();
        // A skipped component gets no map entry either, so it has no copy to remap to.
        if (c->destroyRequested()) continue;
        std::unique_ptr<Component> copy = ComponentRegistry::Clone(*c);
        if (!copy) {
            Debug::LogError(fmt::format("Instantiate: component {} on '{}' cannot be copied",
                                        ComponentRegistry::TypeName(*c), src->name()));
            continue;
        }
        Component* raw = go->AddComponent(std::move(copy));
        map.Add(c, raw);
        made.push_back(raw);
    }
    for (int i = 0; i < st->childCount(); ++i) {
        const GameObject* child = st->GetChild(i)->gameObject();
        if (GameObjectFactory::Requested(child)) continue;
        GameObjectFactory::Adopt(t, CloneTree(child, map, made, make));
    }
    return go;
}

}  // namespace

// Builds one node and, by recursion, its children, and activates nothing; that is left to whoever
// attaches the tree. The template comes first, then the node's own values over it, then its extra
// components and children. A node that is not an object yields an empty object named "GameObject".
std::unique_ptr<GameObject> Engine::BuildDetached(const nlohmann::json& node, const std::string& where) {
    std::unique_ptr<GameObject> go;
    std::string name = fields::Read<std::string>(node, "name", "GameObject");
    if (const nlohmann::json* prefab = fields::Get(node, "prefab"); prefab && prefab->is_string()) {
        GameObject* tmpl = Resources::LoadTemplate(prefab->get<std::string>());
        if (!tmpl) {
            Debug::LogError(fmt::format("{}: template '{}' not found", where, prefab->get<std::string>()));
            // A missing template costs only its contents: the rest of the node is still applied to
            // an empty object.
            go = GameObjectFactory::Make(name);
        } else {
            CloneMap map;
            std::vector<Component*> made;
            go = CloneTree(tmpl, map, made, &GameObjectFactory::Make);
            for (Component* c : made)
                c->RemapReferences(map);
            // Without a name of its own the node keeps the template's.
            if (fields::Get(node, "name")) go->set_name(name);
        }
    } else {
        go = GameObjectFactory::Make(name);
    }
    if (const nlohmann::json* a = fields::Get(node, "active"); a && a->is_boolean())
        GameObjectFactory::SetActiveFlag(go.get(), a->get<bool>());
    // The present values serve as defaults, so a template's layer and tag survive when the node
    // gives none.
    go->set_layer(fields::Read<int>(node, "layer", go->layer()));
    go->set_tag(fields::Read<std::string>(node, "tag", go->tag()));
    // A node with a "rect" is laid out by a rect transform (UI layouts).
    const nlohmann::json* rect = fields::Get(node, "rect");
    // The rect transform goes in before any values are applied, as they would otherwise land in
    // the transform it replaces.
    if (rect && rect->is_object()) go->AddComponent<RectTransform>();
    if (const nlohmann::json* t = fields::Get(node, "transform")) ApplyTransform(go->transform(), *t);
    if (rect && rect->is_object()) go->transform()->LoadFields(*rect);

    if (const nlohmann::json* comps = fields::Get(node, "components"); comps && comps->is_array()) {
        for (const auto& cj : *comps) {
            std::string type = fields::Read<std::string>(cj, "type", "");
            std::unique_ptr<Component> c = ComponentRegistry::Create(type);
            if (!c) {
                Debug::LogError(
                    fmt::format("{}: unknown component type '{}' on '{}'", where, type, go->name()));
                continue;
            }
            if (dynamic_cast<Transform*>(c.get())) {
                // A transform kind takes the transform's place first, then reads its fields there.
                if (Component* placed = go->AddComponent(std::move(c))) placed->LoadFields(cj);
                continue;
            }
            // Ordinary components read their fields before they are added, so LoadFields cannot
            // count on a game object here.
            c->LoadFields(cj);
            go->AddComponent(std::move(c));
        }
    }
    // For scene files the limit of 64 nested levels bounds this recursion. A root sits at level 3
    // and each generation takes two more, an array and an object, so the deepest node is the 31st
    // generation, at level 63.
    if (const nlohmann::json* kids = fields::Get(node, "children"); kids && kids->is_array()) {
        for (const auto& kj : *kids)
            GameObjectFactory::Adopt(go->transform(), BuildDetached(kj, where));
    }
    return go;
}

// Attaches first and activates afterwards, so the tree wakes up in its final place. With no parent
// there must be an active scene to take it as a root.
GameObject* Engine::Place(std::unique_ptr<GameObject> go, Transform* parent) {
    GameObject* raw = go.get();
    if (parent) {
        parent->AdoptChild(std::move(go));
    } else {
        active_->AdoptRoot(std::move(go));
    }
    ActivateTree(raw);
    return raw;
}

// Only the copy's root gets the "(Clone)" suffix. References inside the tree are remapped before
// anything is activated.
GameObject* Engine::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    CloneMap map;
    std::vector<Component*> made;
    std::unique_ptr<GameObject> copy = CloneTree(original, map, made, &GameObjectFactory::Make);
    copy->set_name(original->name() + "(Clone)");
    for (Component* c : made)
        c->RemapReferences(map);
    Transform* ot = original->transform();
    bool fromScene = original->isLive();
    Vector3 wp = ot->position();
    Quaternion wr = ot->rotation();
    GameObject* raw = copy.get();
    if (parent) {
        parent->AdoptChild(std::move(copy));
    } else {
        active_->AdoptRoot(std::move(copy));
    }
    // A copy of a scene object starts where the original is, unless placed relative to a parent.
    if ((fromScene && !parent) || (parent && worldPositionStays)) {
        // World values can be set only after adoption, since they depend on the parent. A child at
        // local (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) is copied to a root at
        // (6, 0, 0). Scale stays the local one.
        raw->transform()->set_position(wp);
        raw->transform()->set_rotation(wr);
    }
    ActivateTree(raw);
    return raw;
}

// The file is found and parsed before the old scene is touched, so a failure up to there leaves
// the current scene running.
void Engine::SwapScene(const std::string& name) {
    std::string file = detail::SceneFile(name);
    if (file.empty()) {
        Debug::LogError(fmt::format("Scene '{}' couldn't be loaded: no such scene", name));
        return;
    }
    nlohmann::json doc;
    std::string error;
    if (!JsonReader::ParseFile(file, JsonLimits::Content(), doc, error)) {
        Debug::LogError(fmt::format("Scene '{}' couldn't be loaded: {}: {}", name, file, error));
        return;
    }
    DestroySceneContents(scene_.get());
    scene_ = std::make_unique<Scene>(fields::Read<std::string>(doc, "name", name));
    // Replacing scene_ frees the old Scene, so active_ must follow before an Awake places
    // something through it.
    active_ = scene_.get();
    if (const nlohmann::json* roots = fields::Get(doc, "roots"); roots && roots->is_array()) {
        // All roots are built before the first is activated, so an Awake can already find the
        // others.
        for (const auto& node : *roots)
            scene_->AdoptRoot(BuildDetached(node, "scene " + name));
    }
    // Every Awake of the scene runs before any of its Starts (which wait for the next Update).
    for (GameObject* root : scene_->GetRootGameObjects())
        ActivateTree(root);
    detail::NotifySceneLoaded(*scene_);
}

}  // namespace engine
