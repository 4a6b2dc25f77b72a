#pragma once
// The sound values of a record's numbers, written once beside its fields as a
// table its reader applies after reading them:
//
//   const std::vector<NumberDomain<PlayerDataRecord>> kDomains = {
//       {"MaxHp", &PlayerDataRecord::MaxHp, {1, kMaxCount}},
//       {"Gold", &PlayerDataRecord::Gold, kMoney},
//   };
//   keepInDomains(reader, player, kDomains);   // mends and notes each value outside
//
// A value outside its range takes the nearest end of it (a text stays a text), and
// the mend is noted with the field's path, so the load logs it and keeps the file
// as it was beside as ".repaired".
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/core/JsonFields.h"
#include "game/core/NumberOrText.h"

namespace game {

// A closed range of finite values.
struct Domain {
    double lo, hi;
    bool holds(double v) const { return v >= lo && v <= hi; }
    // The nearest value inside: an end for a value past it (infinities included),
    // the low end for NaN.
    double nearest(double v) const;
};

// Gold and gems stay well inside the whole numbers a double holds exactly, so no
// sum of two amounts of money loses a coin or overflows.
inline constexpr double kMaxMoney = 1e15;
inline constexpr Domain kMoney{0, kMaxMoney};
// Counts and sizes no play comes near: hit points, stats, frames, damage.
inline constexpr double kMaxCount = 1e9;
// One stack of a plain item.
inline constexpr Domain kStackAmount{1, 99};

// Money arithmetic saturates: a sum past the cap is the cap, below zero is zero.
double addMoney(double have, double change);

template <class R>
struct NumberDomain {
    const char* key;
    std::variant<double R::*, std::optional<double> R::*, NumberOrText R::*, std::optional<NumberOrText> R::*> field;
    Domain domain;
};

// Mends one value into `d`; answers the note for a mend, nothing when the value was sound.
std::optional<std::string> mendIntoDomain(double& v, const Domain& d);
std::optional<std::string> mendIntoDomain(NumberOrText& v, const Domain& d);

template <class R>
void keepInDomains(FieldReader& r, R& record, const std::vector<NumberDomain<R>>& table) {
    for (const NumberDomain<R>& f : table) {
        std::optional<std::string> note;
        std::visit(
            [&](auto member) {
                auto& value = record.*member;
                if constexpr (requires { value.has_value(); }) {
                    if (value) note = mendIntoDomain(*value, f.domain);
                } else {
                    note = mendIntoDomain(value, f.domain);
                }
            },
            f.field);
        if (note) r.note(f.key, *note);
    }
}

}  // namespace game
