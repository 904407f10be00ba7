/*
 * Turns a JSON colour, given as numbers or as a hex string, into a Color, and returns the caller's
 * default whole when the value is malformed.
 */
#include "engine/core/JsonFields.h"

namespace engine::fields {

Color ReadColor(const nlohmann::json& j, const char* key, Color def) {
    const nlohmann::json* v = Get(j, key);
    if (!v) return def;
    if (v->is_array() && v->size() >= 3) {
        // Elements past the fourth are checked too, though not used. Values are not clamped to
        // 0..1.
        for (auto& e : *v)
            if (!e.is_number()) return def;
        return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                v->size() > 3 ? (*v)[3].get<float>() : 1.0f};
    }
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return def;
        // Reads two hex digits as 0..255, or gives -1 on a bad one: "8f" is 8 * 16 + 15 = 143. The
        // length check above keeps the index in range.
        auto hex = [&](size_t i) -> int {
            int out = 0;
            for (size_t k = i; k < i + 2; ++k) {
                char c = s[k];
                int d = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
                if (d < 0) return -1;
                out = out * 16 + d;
            }
            return out;
        };
        int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return def;
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    return def;
}

}  // namespace engine::fields
