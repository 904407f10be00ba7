#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// A text drawn inside the rect transform. Layout and glyphs are the renderer's; here the text and
// how it should be set are kept.
class Text : public Graphic {
  public:
    Text();
    Text(const Text& other) = default;

    const std::string& text() const { return text_; }
    virtual void set_text(std::string t) { text_ = std::move(t); }
    // The font by name; empty for the renderer's default font.
    const std::string& font() const { return font_; }
    void set_font(std::string f) { font_ = std::move(f); }
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s) { fontSize_ = s < 0 ? 0 : s; }
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle s) { fontStyle_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
    // Best fit: the renderer picks the largest size between the limits that fits the rectangle.
    bool resizeTextForBestFit() const { return bestFit_; }
    void set_resizeTextForBestFit(bool on) { bestFit_ = on; }
    int resizeTextMinSize() const { return bestFitMin_; }
    void set_resizeTextMinSize(int s) { bestFitMin_ = s; }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void set_resizeTextMaxSize(int s) { bestFitMax_ = s; }
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float s) { lineSpacing_ = s; }
    bool supportRichText() const { return richText_; }
    void set_supportRichText(bool on) { richText_ = on; }

    // Fields from content: the Graphic's, text, font, fontSize, fontStyle, alignment,
    // horizontalOverflow, verticalOverflow, resizeTextForBestFit, resizeTextMinSize,
    // resizeTextMaxSize, lineSpacing, supportRichText.
    void LoadFields(const nlohmann::json& fields) override;

  private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
};

}  // namespace engine
