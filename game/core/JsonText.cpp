#include "game/core/JsonText.h"

#include <set>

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

std::optional<nlohmann::json> parseJsonText(const std::string& text, std::string& why,
                                            std::vector<std::string>* duplicateKeys) {
    if (jsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        why = "is nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    // The keys seen so far in each record still open, innermost last.
    std::vector<std::set<std::string>> open;
    nlohmann::json::parser_callback_t seeKeys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::object_start) open.emplace_back();
        else if (event == E::object_end && !open.empty()) open.pop_back();
        else if (event == E::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second &&
                 duplicateKeys->size() < kMaxDuplicateKeysNoted)
            duplicateKeys->push_back(parsed.get<std::string>());
        return true;
    };
    auto v = nlohmann::json::parse(text, duplicateKeys ? seeKeys : nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) {
        why = "is not JSON";
        return std::nullopt;
    }
    why.clear();
    return v;
}

}  // namespace game
