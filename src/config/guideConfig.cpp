/*
 * Fills the tutorial text table, one row for each step that shows a text.
 */
#include "config/guideConfig.h"

#include <utility>

namespace Config {

guideCell::guideCell(std::string guidetext, float time) : guidetext(std::move(guidetext)), time(time) {}

void guideConfig::InitData() {
    AllData = {};
    AddRow("0", "Guide_Text_1", 100.0f);
    AddRow("1", "Guide_Text_2", 100.0f);
    AddRow("2", "Guide_Text_3", 100.0f);
    // From here the key and the text number drift apart: step 4 shows text 4, but step 7 shows
    // text 5. Look rows up by step, not by counting.
    AddRow("4", "Guide_Text_4", 100.0f);
    AddRow("7", "Guide_Text_5", 100.0f);
    AddRow("9", "Guide_Text_6", 100.0f);
    AddRow("11", "Guide_Text_7", 100.0f);
    AddRow("14", "Guide_Text_8", 100.0f);
    AddRow("16", "Guide_Text_9", 100.0f);
    AddRow("18", "Guide_Text_10", 100.0f);
    AddRow("19", "Guide_Text_11", 100.0f);
    AddRow("23", "Guide_Text_12", 100.0f);
    AddRow("24", "Guide_Text_13", 100.0f);
    AddRow("25", "Guide_Text_14", 100.0f);
}

}  // namespace Config
