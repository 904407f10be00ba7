#pragma once
#include <string>

// Widget actions of input scripts: "PageName/child/path" names a widget of a registered page's
// view; the verb is click, press or release. Acts through the UI test driver like a player would.
class UIScriptBridge {
  public:
    // False when the page, its view or the widget is missing or off screen, or the verb is unknown.
    static bool Act(const std::string& path, const std::string& verb);
};
