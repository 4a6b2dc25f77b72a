#pragma once
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace game {

// A save-file value that may be a number or a text and must keep its form: a
// count copied from the database is the text "1" and is written back as "1"
// until arithmetic stores a number in it.
class NumberOrText {
public:
    NumberOrText() = default;
    NumberOrText(double n) : v_(n) {}
    NumberOrText(std::string s) : v_(std::move(s)) {}
    NumberOrText(const char* s) : v_(std::string(s)) {}

    bool isText() const { return std::holds_alternative<std::string>(v_); }
    // The numeric value; a text that does not read as a number gives `fallback`.
    double number(double fallback = 0) const;
    // The text form: a text as it is, a number in its shortest decimal form.
    std::string str() const;

    void set(double n) { v_ = n; }
    void setText(std::string s) { v_ = std::move(s); }
    // Arithmetic always leaves a number behind.
    NumberOrText& operator+=(double d) { v_ = number() + d; return *this; }

    nlohmann::json toJson() const;
    // A JSON number or text; anything else gives nothing.
    static std::optional<NumberOrText> fromJson(const nlohmann::json& j);

    bool operator==(const NumberOrText& o) const = default;

private:
    std::variant<double, std::string> v_ = 0.0;
};

// Reads a text the way the game's number conversion does: surrounding blanks
// allowed, the rest must be one decimal number.
std::optional<double> parseNumber(const std::string& text);
// Shortest decimal form, as the game prints numbers: 37, 0.5, 1e+20.
std::string formatNumber(double n);
// A whole number as a JSON integer, anything else as a JSON float; NaN and
// infinities (which JSON cannot hold) become 0.
nlohmann::json jsonNumber(double n);

}  // namespace game
