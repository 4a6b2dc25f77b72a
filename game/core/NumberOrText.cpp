/*
 * Turns numbers into text and JSON and back, for a value that holds either a double or a text.
 * Reading from JSON keeps whichever form was found, and writing gives the same form back, so the
 * text "12" stays a text. number() parses a held text at each call and takes the caller's fallback
 * if that fails.
 */
#include "game/core/NumberOrText.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

std::optional<double> parseNumber(const std::string& text) {
    std::size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::nullopt;
    std::size_t e = text.find_last_not_of(" \t\r\n");
    std::string core = text.substr(b, e - b + 1);
    char* end = nullptr;
    double v = std::strtod(core.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12a" is refused as a whole.
    if (end != core.c_str() + core.size()) return std::nullopt;
    // strtod accepts "inf" and "nan", and gives infinity for "1e999".
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::string formatNumber(double n) {
    if (!std::isfinite(n)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14g", n);
    return buf;
}

nlohmann::json jsonNumber(double n) {
    if (!std::isfinite(n)) {
        // JSON holds no such number; the fields' domains keep them out of saves.
        engine::Log::line("a number that is not finite (" + std::string(std::isnan(n) ? "NaN" : "infinite") +
                          ") was written as 0");
        return 0;
    }
    // Below 2^53 the cast is exact, so 3.0 is written as 3; larger values stay doubles.
    if (n == std::floor(n) && std::fabs(n) < 9007199254740992.0) return static_cast<long long>(n);
    return n;
}

double NumberOrText::number(double fallback) const {
    if (auto* d = std::get_if<double>(&v_)) return *d;
    auto p = parseNumber(std::get<std::string>(v_));
    return p ? *p : fallback;
}

std::string NumberOrText::str() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return formatNumber(std::get<double>(v_));
}

nlohmann::json NumberOrText::toJson() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return jsonNumber(std::get<double>(v_));
}

std::optional<NumberOrText> NumberOrText::fromJson(const nlohmann::json& j) {
    if (j.is_string()) return NumberOrText(j.get<std::string>());
    if (j.is_number()) return NumberOrText(j.get<double>());
    return std::nullopt;
}

}  // namespace game
