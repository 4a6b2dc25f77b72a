#include "game/core/FieldDomain.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
std::string range(const Domain& d) { return formatNumber(d.lo) + " to " + formatNumber(d.hi); }

// A value as the note shows it: formatNumber writes every non-finite value as 0.
std::string shown(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return formatNumber(v);
}
}  // namespace

double Domain::nearest(double v) const {
    if (std::isnan(v)) return lo;
    return std::clamp(v, lo, hi);
}

double addMoney(double have, double change) { return kMoney.nearest(have + change); }

std::optional<std::string> mendIntoDomain(double& v, const Domain& d) {
    if (d.holds(v)) return std::nullopt;
    const double was = v;
    v = d.nearest(v);
    return "was " + shown(was) + ", outside " + range(d) + "; took " + formatNumber(v);
}

std::optional<std::string> mendIntoDomain(NumberOrText& v, const Domain& d) {
    if (!v.isText()) {
        double n = v.number();
        auto note = mendIntoDomain(n, d);
        if (note) v.set(n);
        return note;
    }
    // A count kept as a text stays a text: only its value is mended.
    const std::string text = v.str();
    const std::optional<double> n = parseNumber(text);
    if (n && d.holds(*n)) return std::nullopt;
    const double mended = n ? d.nearest(*n) : d.lo;
    v.setText(formatNumber(mended));
    return "was the text \"" + text.substr(0, 40) + "\", " + (n ? "outside " + range(d) : "not a number") +
           "; took \"" + v.str() + "\"";
}

}  // namespace game
