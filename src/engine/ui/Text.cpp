/*
 * Loads a text's settings from JSON over the values it already has. Enum settings are stored in
 * content as names, which ReadEnum matches against the tables below; nothing is laid out or drawn
 * here.
 */
#include "engine/ui/Text.h"

#include <array>
#include <string_view>

#include "engine/core/JsonFields.h"

namespace engine {

namespace {
// The position in the table becomes the enum value, so each table must keep the order of its enum
// in Text.h: "MiddleCenter" is entry 4, as is TextAnchor::MiddleCenter. The match is
// case-sensitive, and a missing or unknown name gives def.
template <class E, size_t N>
E ReadEnum(const nlohmann::json& f, const char* key, const std::array<std::string_view, N>& names, E def) {
    std::string s = fields::Read<std::string>(f, key, "");
    for (size_t i = 0; i < N; ++i)
        if (names[i] == s) return static_cast<E>(i);
    return def;
}
constexpr std::array<std::string_view, 9> kAnchors = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<std::string_view, 4> kStyles = {"Normal", "Bold", "Italic", "BoldAndItalic"};
constexpr std::array<std::string_view, 2> kHorizontal = {"Wrap", "Overflow"};
constexpr std::array<std::string_view, 2> kVertical = {"Truncate", "Overflow"};
}  // namespace

// Texts start dark grey, as the toolkit's texts do.
Text::Text() : Graphic(Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f}) {}

void Text::LoadFields(const nlohmann::json& f) {
    Graphic::LoadFields(f);
    // A value that is not a string leaves the text alone, while an empty string clears it. The
    // setter is virtual, so a derived class can react to loaded text.
    if (const nlohmann::json* t = fields::Get(f, "text"); t && t->is_string())
        set_text(t->get<std::string>());
    font_ = fields::Read<std::string>(f, "font", font_);
    // Goes through the setter so that a negative size becomes 0.
    set_fontSize(fields::Read<int>(f, "fontSize", fontSize_));
    fontStyle_ = ReadEnum(f, "fontStyle", kStyles, fontStyle_);
    alignment_ = ReadEnum(f, "alignment", kAnchors, alignment_);
    horizontalOverflow_ = ReadEnum(f, "horizontalOverflow", kHorizontal, horizontalOverflow_);
    verticalOverflow_ = ReadEnum(f, "verticalOverflow", kVertical, verticalOverflow_);
    bestFit_ = fields::Read<bool>(f, "resizeTextForBestFit", bestFit_);
    bestFitMin_ = fields::Read<int>(f, "resizeTextMinSize", bestFitMin_);
    bestFitMax_ = fields::Read<int>(f, "resizeTextMaxSize", bestFitMax_);
    lineSpacing_ = fields::Read<float>(f, "lineSpacing", lineSpacing_);
    richText_ = fields::Read<bool>(f, "supportRichText", richText_);
}

}  // namespace engine
