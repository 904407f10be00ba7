/*
 * Reads the label's text, colours, line height and offset from JSON, passing each current value
 * along with its key.
 */
#include "engine/scene/TextLabel.h"

#include "engine/core/JsonFields.h"

namespace engine {

void TextLabel::LoadFields(const nlohmann::json& f) {
    text = fields::Read<std::string>(f, "text", text);
    color = fields::ReadColor(f, "color", color);
    outline = fields::ReadColor(f, "outline", outline);
    height = fields::Read<float>(f, "height", height);
    offset = fields::ReadVector3(f, "offset", offset);
}

}  // namespace engine
