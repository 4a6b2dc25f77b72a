#include "game/core/JsonText.h"

namespace game {

int jsonNestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inText = false, escaped = false;
    for (char c : text) {
        if (inText) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inText = false;
            continue;
        }
        switch (c) {
            case '"': inText = true; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> parseJsonText(const std::string& text, std::string& why) {
    if (jsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        why = "is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    auto v = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) {
        why = "is not JSON";
        return std::nullopt;
    }
    why.clear();
    return v;
}

}  // namespace game
