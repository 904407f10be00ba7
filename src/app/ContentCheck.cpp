/*
 * Walks the game's content ahead of play and collects every fault it meets instead of stopping at
 * the first. Run feeds a Checker from the first scene, the configuration's references, the page
 * catalog and the balloon's settings. Scenes are read at once, while templates wait in a queue
 * that Templates empties; the node trees of both can add further templates to it. Every other
 * source of template names therefore has to come before Templates. Sounds and the string table
 * queue nothing and follow after it.
 */
#include "app/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <typeindex>

#include "config/ContentReferences.h"
#include "config/FreeItemAdConfig.h"
#include "config/I18N.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonReader.h"
#include "engine/localization/StringTableCollection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/modules/MiscModule.h"
#include "ui/UIPage.h"
#include "ui/UIPageCatalog.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Where a file would be, for a fault about one that is not there.
std::string Expected(const std::string& relative) {
    return (fs::path(engine::Application::contentPath()) / relative).string();
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so each byte is taken as unsigned.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Words for the fault messages. Signed, unsigned and floating numbers are separate types in the
// JSON library and share the default.
const char* KindOf(const Json& v) {
    switch (v.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::null:
            return "null";
        default:
            return "a number";
    }
}

// Holds the faults and the template queue of one run. A check that cannot go on records its fault
// and returns, so the checks after it still run.
class Checker {
  public:
    std::vector<ContentFault> faults;

    // namedBy says which place asked for the scene; it is used only when the file is missing, as
    // faults inside the file name the file itself.
    void Scene(const std::string& name, const std::string& namedBy) {
        const std::string file = engine::SceneManager::SceneFile(name);
        if (file.empty()) {
            Fault(Expected("scenes/" + name + ".scene.json"),
                  "missing: no scene '" + name + "' (" + namedBy + ")");
            return;
        }
        Json doc;
        if (!Parse(file, doc)) return;
        if (!doc.is_object()) {
            Fault(file, std::string("a scene is a JSON object, found ") + KindOf(doc));
            return;
        }
        const auto roots = doc.find("roots");
        if (roots == doc.end() || !roots->is_array()) {
            Fault(file, "a scene needs a \"roots\" list of objects");
            return;
        }
        // The index becomes part of the location: the first child of the second root is reported
        // as "roots/1/children/0".
        for (size_t i = 0; i < roots->size(); ++i)
            Node((*roots)[i], file, "roots/" + std::to_string(i));
    }

    // Queued, so a template named by many places (or by templates) is looked at once.
    void Template(const std::string& path, const std::string& namedBy) {
        if (path.empty()) {
            Fault(Expected(""), "an empty template path (" + namedBy + ")");
            return;
        }
        // A path is marked when queued, not when read, so templates that name each other cannot
        // keep the queue going forever. The key is in lower case: paths that differ only in case
        // count as one, and the spelling that came first is the one looked up.
        if (seen_.insert(Lower(path)).second) pending_.push_back({path, namedBy});
    }

    // Node can append to the queue while this runs, so the loop tests for an empty queue on each
    // round rather than counting the entries up front.
    void Templates() {
        while (!pending_.empty()) {
            // The entry is copied out, because pop_front destroys the element that references
            // would point to.
            const auto [path, namedBy] = pending_.front();
            pending_.pop_front();
            const std::string file =
                engine::Resources::ResolveFile(path, std::type_index(typeid(engine::GameObject)));
            if (file.empty()) {
                Fault(Expected(path + ".prefab.json"),
                      "missing: no template '" + path + "' (" + namedBy + ")");
                continue;
            }
            Json doc;
            // A template file is itself one node. The empty location makes its faults speak of
            // "the root", or start directly with the name of the field.
            if (Parse(file, doc)) Node(doc, file, "");
        }
    }

    void Sound(const std::string& path, const std::string& namedBy) {
        const std::string file =
            engine::Resources::ResolveFile(path, std::type_index(typeid(engine::AudioClip)));
        if (file.empty()) {
            Fault(Expected(path + ".wav"), "missing: no sound '" + path + "' (" + namedBy + ")");
            return;
        }
        // A file that exists may still not decode, so the clip is really loaded; one without a
        // sample rate or a length counts as unreadable.
        const auto* clip = engine::Resources::Load<engine::AudioClip>(path);
        if (!clip || clip->frequency() <= 0 || clip->length() <= 0.0f)
            Fault(file, "not a sound the game can read (" + namedBy + ")");
    }

    void StringTables() {
        const std::string file = Expected(std::string("localization/") + I18N::kTableCollection + ".csv");
        std::error_code ec;
        // With an error code given, a file system error does not throw but yields false, so it is
        // reported as a missing file.
        if (!fs::is_regular_file(file, ec)) {
            Fault(file, std::string("missing: the string table \"") + I18N::kTableCollection +
                            "\" that every text of the game comes from");
            return;
        }
        try {
            // The whole table is parsed here and then dropped. An exception from the loader
            // becomes the text of the fault, so it does not end the check.
            const engine::StringTableCollection tables = engine::StringTableCollection::LoadCsvFile(file);
            if (tables.Tables().empty()) Fault(file, "no column names a language");
        } catch (const std::exception& e) {
            Fault(file, e.what());
        }
    }

    // The balloon's settings; the template they name is checked with the others.
    void FreeItemConfig() {
        const std::string path = MiscModule::ConfigPath;
        const std::string file =
            engine::Resources::ResolveFile(path, std::type_index(typeid(engine::TextAsset)));
        if (file.empty()) {
            Fault(Expected(path + ".json"), "missing: the free-item balloon's settings");
            return;
        }
        std::string text, error;
        // The read is held to the content size limit; a file beyond it or an unreadable one ends
        // here with the reader's own message.
        if (!engine::JsonReader::ReadFile(file, engine::JsonLimits::Content().maxBytes, text, error)) {
            Fault(file, error);
            return;
        }
        try {
            const FreeItemAdConfig config = FreeItemAdConfig::FromJson(text);
            // This only queues the template, so the settings have to be read before Templates
            // empties the queue.
            Template(config.balloonTmpl, path + " balloonTmpl");
        } catch (const std::exception& e) {
            Fault(file, e.what());
        }
    }

  private:
    // A template still to be read, with the place that first named it.
    struct Pending {
        std::string path, namedBy;
    };

    void Fault(const std::string& file, const std::string& what) { faults.push_back({file, what}); }

    bool Parse(const std::string& file, Json& doc) {
        std::string error;
        if (engine::JsonReader::ParseFile(file, engine::JsonLimits::Content(), doc, error)) return true;
        Fault(file, error);
        return false;
    }

    // The node tree as the loader reads it: fields of the wrong kind would be skipped without a word
    // there, leaving objects without their parts.
    void Node(const Json& node, const std::string& file, const std::string& at) {
        // Names the node in faults about the node as a whole. Faults about its parts use the
        // prefix below, which is empty at the root, so a wrong tag there reads "tag: expected a
        // text, found a number".
        const std::string here = at.empty() ? std::string("the root") : at;
        if (!node.is_object()) {
            Fault(file, here + ": a node is a JSON object, found " + KindOf(node));
            return;
        }
        // One known field of a node: its name, the JSON library's test for its type, and the words
        // for that type in a fault.
        struct Field {
            const char* name;
            bool (Json::*is)() const noexcept;
            const char* kind;
        };
        static const Field kFields[] = {
            {"name", &Json::is_string, "a text"},
            {"tag", &Json::is_string, "a text"},
            {"prefab", &Json::is_string, "a text"},
            {"active", &Json::is_boolean, "true or false"},
            {"layer", &Json::is_number_integer, "a whole number"},
            {"transform", &Json::is_object, "an object"},
            {"rect", &Json::is_object, "an object"},
            {"components", &Json::is_array, "a list"},
            {"children", &Json::is_array, "a list"},
        };
        const std::string prefix = at.empty() ? std::string() : at + "/";
        bool ok = true;
        for (const Field& f : kFields) {
            // An absent field is fine; only a present one of the wrong type is a fault. The loop
            // does not stop at the first, so one run names each wrong field of the node.
            const auto it = node.find(f.name);
            if (it != node.end() && !((*it).*f.is)()) {
                Fault(file, prefix + f.name + ": expected " + f.kind + ", found " + KindOf(*it));
                ok = false;
            }
        }
        // The code below reads the fields as the types tested above, and get would throw on
        // another type. A node with a wrong field is therefore left here, and its template,
        // components and children go unchecked.
        if (!ok) return;
        if (const auto prefab = node.find("prefab"); prefab != node.end())
            Template(prefab->get<std::string>(), file + " " + (at.empty() ? std::string("root") : at));
        if (const auto comps = node.find("components"); comps != node.end()) {
            for (size_t i = 0; i < comps->size(); ++i) {
                const Json& c = (*comps)[i];
                const std::string where = prefix + "components/" + std::to_string(i);
                // For an entry that is not an object this is just a placeholder; the condition
                // below tests is_object first and never dereferences it.
                const auto type = c.is_object() ? c.find("type") : c.end();
                if (!c.is_object() || type == c.end() || !type->is_string()) {
                    Fault(file, where + ": a component is an object with a \"type\" text");
                } else if (!engine::ComponentRegistry::IsRegistered(type->get<std::string>())) {
                    Fault(file, where + ": unknown component type '" + type->get<std::string>() + "'");
                }
            }
        }
        if (const auto kids = node.find("children"); kids != node.end())
            for (size_t i = 0; i < kids->size(); ++i)
                Node((*kids)[i], file, prefix + "children/" + std::to_string(i));
    }

    // Lower-case paths of every template queued so far. They stay after the template was read, so
    // a later mention does not queue it again.
    std::set<std::string> seen_;
    std::deque<Pending> pending_;
};

}  // namespace

std::vector<ContentFault> ContentCheck::Run(const std::string& firstScene) {
    Checker check;
    const Config::ContentReferenceList refs = Config::ContentReferences();
    check.Scene(firstScene, "the first scene");
    for (const Config::ContentReference& r : refs.sceneNames)
        check.Scene(r.value, r.source);
    // Textures and icons that have no file are drawn plain; path names and scene nodes are not files.
    for (const Config::ContentReference& r : refs.resourcePaths)
        if (!r.source.ends_with(".texturepath")) check.Template(r.value, r.source);
    // Each page is built only to read its template path and top mode, and is destroyed at the end
    // of its round.
    for (const UIPageCatalog::Entry& entry : UIPageCatalog::Pages()) {
        const std::unique_ptr<UIPage> page = entry.make();
        if (!page->uiPath.empty()) check.Template(page->uiPath, "page " + entry.pageName);
        // These pages also need the currency template. Many pages may name it, but the queue takes
        // it once, under the first page that does.
        if (page->topmode == UITopMode::AddTop)
            check.Template("UIPrefab/UICurrency", "page " + entry.pageName);
    }
    check.FreeItemConfig();
    check.Templates();
    for (const Config::ContentReference& r : refs.sounds)
        check.Sound(r.value, r.source);
    check.StringTables();
    // A member of a local object is not moved by a plain return, so without the move the list
    // would be copied.
    return std::move(check.faults);
}
