// The shipped templates against the tables and constants that name them: every template path
// resolves, none goes unnamed, each has the children, clips and states the game looks up, and the
// models fit the zoo's layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/ContentReferences.h"
#include "config/FreeItemAdConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/npcactionConfig.h"
#include "config/resourceConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshPrimitive.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "minigame/LittleGameDefine.h"
#include "minigame/MiniGameComponents.h"
#include "ui/UIMoneyEffect.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

// Both sides of the named-or-not comparison go through this, so a difference in letter case
// between a table and a file name doesn't count. The lambda takes unsigned char because
// std::tolower is undefined for negative char values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Reads the whole file unchanged. A file that can't be opened gives an empty string and no error,
// so the trouble shows up only where the text is parsed or compared.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A template path and the place that names it.
struct Named {
    std::string path;
    std::string source;
};

// Every template the tables, the constants and the balloon asset name (textures, icons, sounds and
// pages are other kinds of content).
std::vector<Named> TemplatePaths() {
    std::vector<Named> out;
    // Resource rows mix kinds of content, and only the source string tells a texture path from a
    // template path.
    for (const Config::ContentReference& r : Config::ContentReferences().resourcePaths)
        if (!r.source.ends_with(".texturepath")) out.push_back({r.value, r.source});
    const std::string asset = ReadFile(fs::path(ZOO_SOURCE_DIR) / "content/configs/free_item_ad_config.json");
    // The balloon's path is read from the JSON asset itself, so a change in that asset is checked
    // without touching this test.
    out.push_back({FreeItemAdConfig::FromJson(asset).balloonTmpl, "free_item_ad_config.balloonTmpl"});
    // The one interface page whose template lives among the scene templates.
    out.push_back({UIMoneyEffect().uiPath, "UIMoneyEffect.uiPath"});
    // The road-crossing game's templates.
    using D = LittleGameDefine;
    for (const char* path : {D::AnimalResourcePath, D::CageResourcePath, D::SceneTerrainResourcePath,
                             D::SceneRoadResourcePath, D::DestinationResourcePath})
        out.push_back({path, "LittleGameDefine"});
    // The constant is only a prefix: the numbers 1 to 6 are appended to give six paths. A template
    // numbered beyond the bound would be loaded by no test here and, unless something else names
    // it, reported by EveryShippedTemplateIsNamedBySomething.
    for (int n = 1; n <= 6; ++n)
        out.push_back({D::RoodResourcePath + std::to_string(n), "LittleGameDefine.RoodResourcePath"});
    // Same scheme with the suffixes 1 to 5.
    for (int n = 1; n <= 5; ++n)
        out.push_back(
            {D::LittleGameOrnamentalPath + std::to_string(n), "LittleGameDefine.LittleGameOrnamentalPath"});
    return out;
}

// Turns a null row into an exception, which gtest reports as a failure that gives the id.
// Requirements() calls this while it builds its list, so one missing row stops that test before
// any requirement is checked.
const Config::resourceCell& Resource(int id) {
    const Config::resourceCell* row = Config::resourceConfig::getInstace().getCell(id);
    if (!row) throw std::runtime_error("no resource row " + std::to_string(id));
    return *row;
}

// Scans the whole resource table and keeps the rows whose restype is among the given kinds. The
// tests below use 1 and 6 for cars, 2 for visitors, 3 for enclosure models and 4 for animals.
// Paths that several rows share appear several times, and a kind without rows gives an empty list,
// which TemplatesHaveWhatTheGameLooksUp rejects.
std::vector<std::string> ResourcePathsOfKind(std::initializer_list<int> kinds) {
    std::vector<std::string> out;
    for (const auto& [key, row] : Config::resourceConfig::getInstace().AllData)
        if (std::find(kinds.begin(), kinds.end(), row->restype) != kinds.end())
            out.push_back(row->templatepath);
    return out;
}

// What follows the first segment of a scene path ("end/ggchezhan/effect_node" -> "ggchezhan/effect_node").
std::string AfterSegments(const std::string& path, int n) {
    size_t at = 0;
    // Each pass moves to just after the next slash: in "end/ggchezhan/effect_node" one pass gives
    // 4 and a second gives 14, where "effect_node" begins. The path must hold at least n slashes,
    // because npos + 1 is 0 and the search would start over from the beginning.
    for (int i = 0; i < n; ++i)
        at = path.find('/', at) + 1;
    return path.substr(at);
}

// Extents of a template's primitives in the template's own space (boxes around every shape).
struct Extents {
    // The bounds start inside out, so the first point replaces both. With no primitives they stay
    // that way and size() is negative on each axis.
    engine::Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    engine::Vector3 size() const { return hi - lo; }
};

// Grows a box around the corners of every primitive below the root. The result is aligned to the
// root's axes, so a tilted part counts with its full reach and may measure more than its visible
// shape.
Extents ExtentsOf(GameObject* root) {
    Extents e;
    for (engine::MeshPrimitive* p : root->GetComponentsInChildren<engine::MeshPrimitive>(true)) {
        engine::Transform* t = p->gameObject()->transform();
        const engine::Vector3 h = p->size * 0.5f;
        for (int c = 0; c < 8; ++c) {
            // The three low bits of c choose the sign on x, y and z: c = 5 (binary 101) gives
            // +h.x, -h.y, +h.z, and 0 to 7 visit all eight corners. All are needed, since after a
            // rotation any corner can be the outermost.
            engine::Vector3 local =
                p->center + engine::Vector3{c & 1 ? h.x : -h.x, c & 2 ? h.y : -h.y, c & 4 ? h.z : -h.z};
            // The corner goes from the primitive's space to world space and back into the root's,
            // so wherever the root itself is placed drops out of the measurement.
            engine::Vector3 v = root->transform()->InverseTransformPoint(t->TransformPoint(local));
            e.lo = {std::min(e.lo.x, v.x), std::min(e.lo.y, v.y), std::min(e.lo.z, v.z)};
            e.hi = {std::max(e.hi.x, v.x), std::max(e.hi.y, v.y), std::max(e.hi.z, v.z)};
        }
    }
    return e;
}

// Gives each test a fresh engine that reads the shipped content folder, and collects what the
// engine complains about. Copy() is public because the checks in Requirements() are lambdas
// outside the class and reach it through the fixture reference they are handed.
class TemplatesContentTest : public ::testing::Test {
  public:
    // A live copy, for components whose state a query changes.
    GameObject* Copy(const std::string& path) {
        GameObject* t = Load(path);
        // A template that doesn't load gives null here too, so callers assert on the copy before
        // using it.
        return t ? engine::Engine::Get().Instantiate(t, nullptr, false) : nullptr;
    }

  protected:
    // The order matters: old singletons go first, the content path is set before the rescan that
    // depends on it, and the mini-game components are registered before any template loads,
    // because an unregistered type would be reported as a problem.
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
        // The car templates carry the road-crossing game's trigger.
        RegisterMiniGameComponents();
        // The hook holds this fixture's address, so it must not outlive the test; hook_ is kept
        // for its removal in TearDown.
        hook_ =
            engine::Debug::AddLogHook([this](const std::string& c, const std::string&, engine::LogType t) {
                // Everything above a plain log counts as a problem, warnings included.
                if (t != engine::LogType::Log) problems_.push_back(c);
            });
    }
    void TearDown() override {
        // Removed before the singletons are destroyed, so messages logged during the teardown no
        // longer reach problems_.
        engine::Debug::RemoveLogHook(hook_);
        engine::SingletonRegistry::DestroyAll();
    }
    static GameObject* Load(const std::string& path) { return engine::Resources::LoadTemplate(path); }

    // Messages gathered since the last clear(). Only the load test reads them; it clears them
    // before each template, so each message is blamed on the right path.
    std::vector<std::string> problems_;
    int hook_ = 0;
};

TEST_F(TemplatesContentTest, EveryTemplateNamedByTheTablesAndConstantsLoadsCleanly) {
    const std::vector<Named> named = TemplatePaths();
    // A floor, not an exact count: if the tables failed to fill, the loop below would have little
    // to check and the test would pass for nothing.
    ASSERT_GT(named.size(), 250u);
    for (const Named& n : named) {
        problems_.clear();
        GameObject* t = Load(n.path);
        // EXPECT rather than ASSERT, so one run lists every missing template along with the table
        // field or constant that names it.
        EXPECT_NE(t, nullptr) << n.source << ": no template at '" << n.path << "'";
        // Unknown component types, shapes and default clips are reported while a template loads.
        for (const std::string& p : problems_)
            ADD_FAILURE() << n.path << " (" << n.source << "): " << p;
    }
}

// The reverse of the previous test: it walks the files on disk and looks each one up among the
// names, so a template that nothing uses any more is found. A set serves here because the same
// path may be named more than once.
TEST_F(TemplatesContentTest, EveryShippedTemplateIsNamedBySomething) {
    std::set<std::string> named;
    for (const Named& n : TemplatePaths())
        named.insert(Lower(n.path));
    const fs::path content = fs::path(ZOO_SOURCE_DIR) / "content";
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(content / "prefabs")) {
        std::string rel = fs::relative(e.path(), content).generic_string();
        if (!e.is_regular_file() || !rel.ends_with(".prefab.json")) continue;
        ++files;
        // Cuts the 12 characters of the suffix. "prefabs/X.prefab.json" becomes "prefabs/X",
        // relative to the content folder and without an extension, which is the form the tables
        // use.
        rel.resize(rel.size() - std::string(".prefab.json").size());
        EXPECT_TRUE(named.count(Lower(rel))) << "content/" << rel << " is named by no table or constant";
    }
    // Guards against a walk that finds nothing and therefore complains about nothing.
    EXPECT_GT(files, 200);
}

// ---- What the game looks up in the templates ------------------------------------------------------

struct Requirement {
    // Put on the trace while the checks run, so a failure says which rule was broken.
    std::string what;
    std::vector<std::string> paths;
    // Called once for each path with the loaded template. The path serves the failure messages,
    // and the fixture is there for checks that need a copy because they play animator states.
    std::function<void(GameObject* root, const std::string& path, TemplatesContentTest& test)> check;
};

// Looks only at the first Animation found, so all the clips must sit on that one component. A
// failed ASSERT here leaves this helper but not its caller, which goes on to its other checks.
void ExpectClips(GameObject* root, const std::string& path, const std::vector<std::string>& clips) {
    engine::Animation* a = root->GetComponentInChildren<engine::Animation>(true);
    ASSERT_NE(a, nullptr) << path << " has no Animation";
    for (const std::string& c : clips) {
        const engine::AnimationClip* clip = a->GetClip(c);
        EXPECT_NE(clip, nullptr) << path << " has no clip '" << c << "'";
        // EXPECT_NE doesn't stop on a missing clip, so its length needs this guard.
        if (clip) {
            EXPECT_GT(clip->length(), 0.0f) << path << " clip " << c;
        }
    }
}

// The child may be a slash-separated path, such as "animation/close", and is looked up from the
// template's root.
void ExpectChild(GameObject* root, const std::string& path, const std::string& child) {
    EXPECT_NE(root->transform()->Find(child), nullptr) << path << " has no child '" << child << "'";
}

// Asks for at least one particle system. With mustEnd, every system has to be non-looping: a
// single looping one among several would keep the effect going.
void ExpectParticles(GameObject* root, const std::string& path, bool mustEnd) {
    auto systems = root->GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_FALSE(systems.empty()) << path << " has no particle system to play";
    if (!mustEnd) return;
    for (engine::ParticleSystem* s : systems) {
        EXPECT_FALSE(s->loop()) << path << ": a played-once effect must end by itself";
    }
}

// Pairs each group of templates with what the game expects of them. The paths are collected now
// but the checks run after this function has returned, so the lambdas copy its local variables and
// refer only to the shared config instance by reference.
std::vector<Requirement> Requirements() {
    const Config::globalConfig& g = Config::globalConfig::getInstace();
    std::vector<Requirement> reqs;

    std::vector<std::string> visitorClips = {g.VisitorIdle, g.VisitorWalk};
    // Every action name in the table is required of every visitor model, so a new action row needs
    // its clip in all of them.
    for (const auto& [key, row] : Config::npcactionConfig::getInstace().AllData)
        visitorClips.push_back(row->actionname);
    reqs.push_back(
        {"visitors have the walking clips and every seated action", ResourcePathsOfKind({2}),
         [visitorClips](GameObject* r, const std::string& p, auto&) { ExpectClips(r, p, visitorClips); }});

    reqs.push_back({"animals have the wandering clips", ResourcePathsOfKind({4}),
                    [&g](GameObject* r, const std::string& p, auto&) {
                        ExpectClips(r, p, {g.AnimalWalk, g.AnimalIdle, g.AnimalPose});
                    }});

    reqs.push_back({"cars turn their wheels with the default clip and let taps through",
                    ResourcePathsOfKind({1, 6}), [](GameObject* r, const std::string& p, auto&) {
                        engine::Animation* a = r->GetComponentInChildren<engine::Animation>(true);
                        ASSERT_NE(a, nullptr) << p;
                        ASSERT_NE(a->clip(), nullptr) << p << ": auto-play needs a default clip";
                        // A clip that plays once would leave the wheels standing while the car
                        // still drives.
                        EXPECT_EQ(a->clip()->wrapMode(), engine::WrapMode::Loop) << p;
                        for (engine::Collider* c : r->GetComponentsInChildren<engine::Collider>(true))
                            EXPECT_EQ(c->gameObject()->layer(), engine::Physics::kIgnoreRaycastLayer)
                                << p << ": a car's collider would take the taps meant for buildings";
                    }});

    // The road-crossing game takes every resource whose path contains "Car"; its traffic hits the
    // herd through a trigger on the car.
    std::vector<std::string> traffic;
    // The match is case-sensitive and may lie anywhere in the path, so this list is chosen apart
    // from restype and need not equal the car list above.
    for (const auto& [key, row] : Config::resourceConfig::getInstace().AllData)
        if (row->templatepath.find("Car") != std::string::npos) traffic.push_back(row->templatepath);
    reqs.push_back(
        {"the road-crossing traffic has a trigger", traffic, [](GameObject* r, const std::string& p, auto&) {
             // Looked up on the root alone, unlike the animation and colliders of the car check,
             // so a box on a child doesn't satisfy it.
             auto* c = r->GetComponent<engine::BoxCollider>();
             ASSERT_NE(c, nullptr) << p;
             EXPECT_TRUE(c->isTrigger()) << p;
         }});

    const std::string guideChild = AfterSegments(g.GuideBuild, 2);  // "LittleZoo/1001/effect_node"
    reqs.push_back({"enclosure models are tapped by their root and play the build clip",
                    ResourcePathsOfKind({3}), [&g, guideChild](GameObject* r, const std::string& p, auto&) {
                        EXPECT_NE(r->GetComponent<engine::Collider>(), nullptr)
                            << p << ": the tap finds the enclosure by the name of the collider's object";
                        ExpectClips(r, p, {g.BuildClickAnim});
                        // The same child path, with 1001 in it, is required of every enclosure
                        // model and not just of that enclosure's own.
                        ExpectChild(r, p, guideChild);
                    }});

    std::vector<std::string> closed;
    // Only the first entry of loadresource is taken as the closed model. at(0) throws when the
    // list is empty, so such a row fails the test rather than being skipped.
    for (const auto& [key, row] : Config::buildupConfig::getInstace().AllData)
        if (row->buildtype == 3) closed.push_back(Resource(row->loadresource.at(0)).templatepath);
    reqs.push_back(
        {"closed enclosure models carry the closed sign", closed,
         [](GameObject* r, const std::string& p, auto&) { ExpectChild(r, p, "animation/close"); }});

    // The tutorial's mount and the exit gates' shuttle bays are looked up by scene paths that start
    // with the exit area's name.
    std::vector<Named> inExit;
    for (const Config::ContentReference& r : Config::ContentReferences().sceneNodePaths)
        if (r.value.starts_with("end/")) inExit.push_back({r.value, r.source});
    reqs.push_back({"the exit area has every node looked up in it",
                    {Resource(g.EndPartResID).templatepath},
                    [inExit](GameObject* r, const std::string& p, auto&) {
                        // GuideExitgate and the eight rows of the exit-gate table.
                        EXPECT_GE(inExit.size(), 9u);
                        for (const Named& n : inExit) {
                            // The loader strips "(Clone)", so the scene path starts with the root's name.
                            EXPECT_EQ(r->name() + "/" + AfterSegments(n.path, 1), n.path)
                                << p << " " << n.source;
                            ExpectChild(r, p, AfterSegments(n.path, 1));
                        }
                    }});

    reqs.push_back({"the seat countdown has its fill image",
                    {g.VisitSeatCDObject},
                    [](GameObject* r, const std::string& p, auto&) {
                        ExpectChild(r, p, "Text_UI");
                        engine::Transform* fill = r->transform()->Find("Text_UI/Image_Skill");
                        ASSERT_NE(fill, nullptr) << p;
                        auto* image = fill->gameObject()->GetComponent<engine::Image>();
                        ASSERT_NE(image, nullptr) << p;
                        // The game sets only the fill amount; the image must be a filled one to show it.
                        EXPECT_EQ(image->type(), engine::Image::Type::Filled) << p;
                        // The countdown has to start empty, or a filled ring would show before the
                        // first update.
                        EXPECT_EQ(image->fillAmount(), 0.0f) << p;
                    }});

    reqs.push_back({"the floating text has its text and its animator state",
                    {g.SceneFlutterTextObject},
                    [](GameObject*, const std::string& p, TemplatesContentTest& t) {
                        // Playing a state changes the animator, so this works on an instance and
                        // leaves the loaded template as it was.
                        GameObject* copy = t.Copy(p);
                        ASSERT_NE(copy, nullptr);
                        engine::Transform* text = copy->transform()->Find("SceneFlutterText01");
                        ASSERT_NE(text, nullptr) << p;
                        EXPECT_NE(text->gameObject()->GetComponent<engine::TextLabel>(), nullptr) << p;
                        auto* anim = text->gameObject()->GetComponent<engine::Animator>();
                        ASSERT_NE(anim, nullptr) << p;
                        EXPECT_FALSE(anim->enabled()) << p << ": the game enables the animator to play it";
                        ASSERT_TRUE(anim->HasState("UINumber")) << p;
                        anim->Play("UINumber", 0, 0.0f);
                        // Looping is read from the current state, which is why the state has to be
                        // played first.
                        EXPECT_FALSE(anim->GetCurrentAnimatorStateInfo(0).loop) << p;
                    }});

    reqs.push_back({"the balloon is tapped by its root and its first child animates it",
                    {FreeItemAdConfig::FromJson(
                         ReadFile(fs::path(ZOO_SOURCE_DIR) / "content/configs/free_item_ad_config.json"))
                         .balloonTmpl},
                    [](GameObject*, const std::string& p, TemplatesContentTest& t) {
                        GameObject* copy = t.Copy(p);
                        ASSERT_NE(copy, nullptr);
                        EXPECT_NE(copy->GetComponent<engine::Collider>(), nullptr) << p;
                        // The opposite of the car rule: a tap has to hit this collider, so the
                        // root must stay off the layer that raycasts ignore.
                        EXPECT_NE(copy->layer(), engine::Physics::kIgnoreRaycastLayer) << p;
                        // Stops here when there is no child, because GetChild(0) below relies on
                        // one.
                        ASSERT_GT(copy->transform()->childCount(), 0) << p;
                        auto* anim =
                            copy->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
                        ASSERT_NE(anim, nullptr) << p;
                        // Arrival and departure wait for their state's end; the hover goes on.
                        for (auto [state, loops] :
                             std::vector<std::pair<const char*, bool>>{{"HotAirBalloon_Come", false},
                                                                       {"HotAirBalloon_Idle", true},
                                                                       {"HotAirBalloon_Leave", false}}) {
                            ASSERT_TRUE(anim->HasState(state)) << p << " " << state;
                            // Each state is played from its start and read back at once. A looping
                            // arrival or departure would never reach the end that is waited for,
                            // and a zero length would leave nothing to see.
                            anim->Play(state, 0, 0.0f);
                            engine::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
                            EXPECT_EQ(info.loop, loops) << state;
                            EXPECT_GT(info.length, 0.0f) << state;
                        }
                    }});

    // True asks that every particle system in these three stops on its own.
    reqs.push_back({"effects played once end by themselves",
                    {g.CoinEffectRes, g.ParkingUpEffect, Resource(9201).templatepath},
                    [](GameObject* r, const std::string& p, auto&) { ExpectParticles(r, p, true); }});
    // Looping is allowed for these; they only have to contain something that plays.
    reqs.push_back({"effects the game plays as particles have particle systems",
                    {g.GuideSceneClickEffect, g.GuideUiClickEffect, g.BuildUpEffect, g.ExclamatoryEffectRes},
                    [](GameObject* r, const std::string& p, auto&) { ExpectParticles(r, p, false); }});
    return reqs;
}

// Runs every check on every path of its requirement. A failed ASSERT inside a check ends that
// check only, so the remaining templates are still examined.
TEST_F(TemplatesContentTest, TemplatesHaveWhatTheGameLooksUp) {
    for (const Requirement& req : Requirements()) {
        SCOPED_TRACE(req.what);
        // A requirement whose table lookup matched nothing would otherwise count as met.
        ASSERT_FALSE(req.paths.empty());
        for (const std::string& path : req.paths) {
            GameObject* t = Load(path);
            if (!t) {
                ADD_FAILURE() << "no template at " << path;
                continue;
            }
            req.check(t, path, *this);
        }
    }
}

// ---- Sizes the zoo's layout relies on ----------------------------------------------------------------

TEST_F(TemplatesContentTest, CarsFitTheParkingBaysAndLanes) {
    for (const std::string& path : ResourcePathsOfKind({1, 6})) {
        GameObject* t = Load(path);
        ASSERT_NE(t, nullptr) << path;
        const engine::Vector3 s = ExtentsOf(t).size();
        EXPECT_LT(s.x, 4.5f) << path << " is too wide";
        EXPECT_LT(s.z, 8.0f) << path << " is too long";
        // Both limits above could still hold for a small car turned sideways, but its long side
        // would then lie along x and fail here.
        EXPECT_GT(s.z, s.x) << path << " must face along +z, the way it drives";
    }
}

TEST_F(TemplatesContentTest, VisitorsArePeopleSized) {
    for (const std::string& path : ResourcePathsOfKind({2})) {
        GameObject* t = Load(path);
        ASSERT_NE(t, nullptr) << path;
        const Extents e = ExtentsOf(t);
        // The lowest point has to be at the template's origin, since a visitor placed at ground
        // height would otherwise float or sink.
        EXPECT_NEAR(e.lo.y, 0.0f, 0.01f) << path << " must stand on the ground";
        EXPECT_GT(e.size().y, 1.1f) << path;
        EXPECT_LT(e.size().y, 2.0f) << path;
    }
}

TEST_F(TemplatesContentTest, AnimalsStandOnTheGround) {
    for (const std::string& path : ResourcePathsOfKind({4})) {
        GameObject* t = Load(path);
        ASSERT_NE(t, nullptr) << path;
        const Extents e = ExtentsOf(t);
        // The tolerance is wider than for visitors: the lowest point may be up to 0.06 above or
        // below the origin.
        EXPECT_NEAR(e.lo.y, 0.0f, 0.06f) << path;
        EXPECT_GT(e.size().z, 0.4f) << path;
    }
}

// Every model of an enclosure stays inside that enclosure's fence in the zoo's layout, so it covers
// none of its seats, wait spots, walkways or neighbours (shared models fit all their enclosures).
TEST_F(TemplatesContentTest, EnclosureModelsStayInsideTheirFences) {
    // The parser throws on empty or malformed text, so an unreadable layout file ends the test
    // here.
    const nlohmann::json layout =
        nlohmann::json::parse(ReadFile(fs::path(ZOO_SOURCE_DIR) / "content/layout/zoo_layout.json"));
    int checked = 0;
    for (const auto& [key, row] : Config::buildupConfig::getInstace().AllData) {
        if (row->buildtype != 3) continue;
        // Enclosures are looked up by the buildup table's key, and at() throws when the layout has
        // none under it. A new enclosure row therefore needs a layout entry.
        const nlohmann::json& e = layout.at("enclosures").at(key);
        const float ax = e.at("anchor")[0], az = e.at("anchor")[2];
        // An anchor has three components with z at index 2, while the fence corners have two with
        // z at index 1. Subtracting the anchor puts the fence in the model's space: an anchor x of
        // 10 and a fence from 4 to 18 leave the model -6 to 8. This takes the model to stand on
        // its anchor, unturned and unscaled.
        const float x0 = e.at("fenceMin")[0].get<float>() - ax, z0 = e.at("fenceMin")[1].get<float>() - az;
        const float x1 = e.at("fenceMax")[0].get<float>() - ax, z1 = e.at("fenceMax")[1].get<float>() - az;
        // All stages are measured, not just the first, since each of them can stand inside the
        // same fence.
        for (int model : row->loadresource) {
            const std::string& path = Resource(model).templatepath;
            GameObject* t = Load(path);
            ASSERT_NE(t, nullptr) << path;
            const Extents x = ExtentsOf(t);
            const std::string where = path + " in enclosure " + key;
            // The 0.01 on each side absorbs rounding from the transforms for a model that just
            // touches its fence.
            EXPECT_GE(x.lo.x, x0 - 0.01f) << where;
            EXPECT_LE(x.hi.x, x1 + 0.01f) << where;
            EXPECT_GE(x.lo.z, z0 - 0.01f) << where;
            EXPECT_LE(x.hi.z, z1 + 0.01f) << where;
            ++checked;
        }
    }
    // Exactly 114 pairs of enclosure and model. A shared model counts once for each enclosure that
    // lists it, because the fences differ. Adding enclosures or models means changing this number.
    EXPECT_EQ(checked, 19 * 6);
}

}  // namespace
