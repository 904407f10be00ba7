/*
 * Builds a Markdown table of the widgets a script can press on each page, and splices a block of
 * text between two marker lines of a document. Markdown makes each catalogue page, loads its
 * template and walks the object tree for pressable objects. The block it returns starts and ends
 * with the same markers that Replace looks for, so a document updated with it can be updated
 * again. Replace works on strings alone and reports failure through its return value and error
 * text.
 */
#include "app/ScriptReference.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "ui/UIPage.h"
#include "ui/UIPageCatalog.h"

namespace {

bool Pressable(const engine::GameObject& go) {
    for (const auto& c : go.components()) {
        const engine::Component* comp = c.get();
        // A slider laid out as a progress bar takes no input.
        if (const auto* widget = dynamic_cast<const engine::Selectable*>(comp);
            widget && !widget->interactable())
            continue;
        // One click or press handler is enough. A widget that is not interactable is passed over
        // by itself, so another component on the same object can still make it pressable.
        if (dynamic_cast<const engine::IPointerClickHandler*>(comp) ||
            dynamic_cast<const engine::IPointerDownHandler*>(comp))
            return true;
    }
    return false;
}

// Paths of the pressable objects below `node`, depth first in the template's order.
void Collect(const engine::Transform* node, const std::string& prefix, std::vector<std::string>& out) {
    // The node itself is neither tested nor named, so paths start below it. The walk also goes on
    // under objects that are not pressable: a Button inside a plain Panel is listed as
    // Panel/Button, without Panel.
    for (int i = 0; i < node->childCount(); ++i) {
        const engine::Transform* child = node->GetChild(i);
        const std::string path = prefix + child->gameObject()->name();
        if (Pressable(*child->gameObject())) out.push_back(path);
        Collect(child, path + "/", out);
    }
}

std::string Code(const std::string& s) {
    return "`" + s + "`";
}

}  // namespace

std::string ScriptReference::Markdown() {
    struct Row {
        std::string page, widgets;
    };
    std::vector<Row> rows;
    for (const UIPageCatalog::Entry& entry : UIPageCatalog::Pages()) {
        const std::unique_ptr<UIPage> page = entry.make();
        std::vector<std::string> paths;
        if (!page->uiPath.empty())
            if (const engine::GameObject* view = engine::Resources::LoadTemplate(page->uiPath))
                Collect(view->transform(), "", paths);
        // Pages in this mode also list the currency bar's widgets, after their own. Here the
        // root's name does lead the path, with the "(Clone)" suffix.
        if (page->topmode == UITopMode::AddTop)
            if (const engine::GameObject* bar = engine::Resources::LoadTemplate("UIPrefab/UICurrency")) {
                std::vector<std::string> barPaths;
                Collect(bar->transform(), bar->name() + "(Clone)/", barPaths);
                paths.insert(paths.end(), barPaths.begin(), barPaths.end());
            }
        std::string widgets;
        for (const std::string& p : paths)
            widgets += (widgets.empty() ? "" : ", ") + Code(p);
        rows.push_back({entry.pageName, widgets.empty() ? "(none)" : widgets});
    }
    // Sorting by page name keeps the table independent of the catalogue's order.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.page < b.page; });
    std::ostringstream out;
    out << kBegin << "\n\n| page | widgets a script can press |\n|---|---|\n";
    for (const Row& r : rows)
        out << "| " << Code(r.page) << " | " << r.widgets << " |\n";
    out << "\n" << kEnd << "\n";
    return out.str();
}

bool ScriptReference::Replace(const std::string& document, const std::string& reference, std::string& out,
                              std::string& error) {
    // The newline is part of each marker, so a marker with anything else after it on its line is
    // not found.
    const std::string begin = std::string(kBegin) + "\n", end = std::string(kEnd) + "\n";
    const size_t from = document.find(begin);
    const size_t to = document.find(end);
    if (from == std::string::npos || to == std::string::npos) {
        error = "the marker lines are missing";
        return false;
    }
    if (document.find(begin, from + 1) != std::string::npos ||
        document.find(end, to + 1) != std::string::npos) {
        error = "the marker lines appear more than once";
        return false;
    }
    if (to < from) {
        error = "the end marker comes before the begin marker";
        return false;
    }
    // Both marker lines are replaced along with the text between them, so the reference has to
    // bring its own. The output is written only here; a failed call leaves it untouched.
    out = document.substr(0, from) + reference + document.substr(to + end.size());
    return true;
}
