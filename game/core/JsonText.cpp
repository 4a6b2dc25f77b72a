#include "game/core/JsonText.h"

#include <set>

namespace game {
namespace {

// Notes the keys given twice in one record, reading the text without building it.
class KeyWatch : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit KeyWatch(std::vector<std::string>& out) : out_(out) {}
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (!open_.empty() && !open_.back().insert(k).second && out_.size() < kMaxDuplicateKeysNoted) out_.push_back(k);
        return true;
    }
    bool end_object() override {
        if (!open_.empty()) open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::vector<std::string>& out_;
    // The keys seen so far in each record still open, innermost last.
    std::vector<std::set<std::string>> open_;
};

}  // namespace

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
    // A pass of its own for the keys: the library's callback parser grows quadratic on
    // long lists (a million entries took minutes), its plain parser and SAX stay linear.
    if (duplicateKeys) {
        KeyWatch watch(*duplicateKeys);
        nlohmann::json::sax_parse(text, &watch, nlohmann::json::input_format_t::json, /*strict=*/true,
                                  /*ignore_comments=*/false);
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
