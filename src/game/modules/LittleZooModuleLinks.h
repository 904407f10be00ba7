#pragma once
#include <functional>

// What the enclosure module asks of the interface when a newly opened enclosure is shown. Each is
// called only when set; the interface sets them at start-up.
struct LittleZooModuleLinks {
    // Redraws the enclosure page's ticket level and hides it, when that page exists.
    std::function<void()> refreshAndHideZooPage;
    // Shows the new-enclosure showcase page for the enclosure.
    std::function<void(int littleZooID)> showBuildShowPage;
};
