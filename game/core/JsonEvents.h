#pragma once
// Reads a JSON text into events for a handler with the JSON library's event
// methods (null, boolean, number_integer, number_unsigned, number_float, string,
// start_object, key, end_object, start_array, end_array), taking and refusing
// exactly the texts the library's own strict parser takes and refusing them
// where it does, with the same values:
//
//   DocumentBuilder builder;                  // any handler of the library's events
//   if (!readJsonEvents(text, builder)) ...   // not JSON
//
// The library's reader goes a character at a time through an adapter and keeps
// every character of a token twice; a 40 MB map spent most of its decoding there.
// Like the library: a UTF-8 byte order mark opens the text or is refused; a NUL
// outside a text ends the input; a whole number that does not fit 64 bits is read
// as a double, and a number past the doubles' range is refused. The handler's
// parse_error is never called: a refused text answers false.
//
// Recursive: the caller bounds the nesting first (parseJsonText refuses a text
// deeper than kMaxJsonDepth before it comes here).
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace game {

namespace json_events_detail {

// A number token that has passed the grammar, read as strtod reads it (which
// rounds correctly): the browser's library has no from_chars for doubles.
inline bool readDoubleByStrtod(const char* first, const char* last, double& d) {
    const std::string token(first, last);
    d = std::strtod(token.c_str(), nullptr);
    return true;
}

// The same, without the copy, where the library has it.
inline bool readDouble(const char* first, const char* last, double& d) {
#if defined(__cpp_lib_to_chars)
    const auto [ptr, ec] = std::from_chars(first, last, d);
    // Too small rounds toward zero as strtod does; too large comes back infinite.
    if (ec == std::errc::result_out_of_range) return readDoubleByStrtod(first, last, d);
    return ec == std::errc() && ptr == last;
#else
    return readDoubleByStrtod(first, last, d);
#endif
}

template <class Handler>
class Reader {
public:
    Reader(std::string_view text, Handler& h) : p_(text.data()), end_(text.data() + text.size()), h_(h) {}

    bool document() {
        if (p_ != end_ && byte(*p_) == 0xEF) {
            if (end_ - p_ < 3 || byte(p_[1]) != 0xBB || byte(p_[2]) != 0xBF) return false;
            p_ += 3;
        }
        if (!value()) return false;
        skipSpace();
        return p_ == end_ || *p_ == '\0';
    }

private:
    static unsigned byte(char c) { return static_cast<unsigned char>(c); }

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool at(char c) const { return p_ != end_ && *p_ == c; }

    bool value() {
        skipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{': return object();
            case '[': return array();
            case '"':
                ++p_;
                return text() && h_.string(buf_);
            case 't': return literal("true") && h_.boolean(true);
            case 'f': return literal("false") && h_.boolean(false);
            case 'n': return literal("null") && h_.null();
            default: return number();
        }
    }

    bool object() {
        ++p_;
        if (!h_.start_object(static_cast<std::size_t>(-1))) return false;
        skipSpace();
        if (at('}')) {
            ++p_;
            return h_.end_object();
        }
        for (;;) {
            skipSpace();
            if (!at('"')) return false;
            ++p_;
            if (!text() || !h_.key(buf_)) return false;
            skipSpace();
            if (!at(':')) return false;
            ++p_;
            if (!value()) return false;
            skipSpace();
            if (at(',')) {
                ++p_;
                continue;
            }
            if (!at('}')) return false;
            ++p_;
            return h_.end_object();
        }
    }

    bool array() {
        ++p_;
        if (!h_.start_array(static_cast<std::size_t>(-1))) return false;
        skipSpace();
        if (at(']')) {
            ++p_;
            return h_.end_array();
        }
        for (;;) {
            if (!value()) return false;
            skipSpace();
            if (at(',')) {
                ++p_;
                continue;
            }
            if (!at(']')) return false;
            ++p_;
            return h_.end_array();
        }
    }

    bool literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // After the opening quote; the text goes to buf_, unescaped.
    bool text() {
        buf_.clear();
        for (;;) {
            const char* run = p_;
            while (p_ != end_ && byte(*p_) >= 0x20 && byte(*p_) < 0x80 && *p_ != '"' && *p_ != '\\') ++p_;
            buf_.append(run, p_);
            if (p_ == end_) return false;
            const unsigned c = byte(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c == '\\') {
                ++p_;
                if (!escape()) return false;
            } else if (c < 0x20) {
                return false;  // control characters must be escaped
            } else if (!utf8()) {
                return false;
            }
        }
    }

    bool escape() {
        if (p_ == end_) return false;
        const char c = *p_++;
        switch (c) {
            case '"': buf_ += '"'; return true;
            case '\\': buf_ += '\\'; return true;
            case '/': buf_ += '/'; return true;
            case 'b': buf_ += '\b'; return true;
            case 'f': buf_ += '\f'; return true;
            case 'n': buf_ += '\n'; return true;
            case 'r': buf_ += '\r'; return true;
            case 't': buf_ += '\t'; return true;
            case 'u': break;
            default: return false;
        }
        long cp = hex4();
        if (cp < 0) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A high surrogate stands only before a low one.
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            const long low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
        }
        put(static_cast<std::uint32_t>(cp));
        return true;
    }

    long hex4() {
        if (end_ - p_ < 4) return -1;
        long v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return -1;
            v = v * 16 + d;
        }
        return v;
    }

    void put(std::uint32_t cp) {
        if (cp < 0x80) {
            buf_ += static_cast<char>(cp);
        } else if (cp < 0x800) {
            buf_ += static_cast<char>(0xC0 | (cp >> 6));
            buf_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            buf_ += static_cast<char>(0xE0 | (cp >> 12));
            buf_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            buf_ += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            buf_ += static_cast<char>(0xF0 | (cp >> 18));
            buf_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            buf_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            buf_ += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // One well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing
    // past U+10FFFF), copied as it is.
    bool utf8() {
        const unsigned c = byte(*p_);
        int more;
        unsigned lo = 0x80, hi = 0xBF;  // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) more = 1;
        else if (c == 0xE0) more = 2, lo = 0xA0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) more = 2;
        else if (c == 0xED) more = 2, hi = 0x9F;
        else if (c == 0xF0) more = 3, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) more = 3;
        else if (c == 0xF4) more = 3, hi = 0x8F;
        else return false;
        if (end_ - p_ <= more) return false;
        for (int i = 1; i <= more; ++i) {
            const unsigned b = byte(p_[i]);
            if (b < (i == 1 ? lo : 0x80) || b > (i == 1 ? hi : 0xBF)) return false;
        }
        buf_.append(p_, p_ + more + 1);
        p_ += more + 1;
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number() {
        const char* start = p_;
        const bool negative = at('-');
        if (negative) ++p_;
        if (p_ == end_ || !digit(*p_)) return false;
        if (*p_ == '0') ++p_;
        else
            while (p_ != end_ && digit(*p_)) ++p_;
        bool whole = true;
        if (at('.')) {
            whole = false;
            ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (at('e') || at('E')) {
            whole = false;
            ++p_;
            if (at('+') || at('-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (whole) {
            std::uint64_t v = 0;
            const auto [ptr, ec] = std::from_chars(start + (negative ? 1 : 0), p_, v);
            if (ec == std::errc() && ptr == p_) {
                if (!negative) return h_.number_unsigned(v);
                if (v <= std::uint64_t{1} << 63)
                    return h_.number_integer(v == std::uint64_t{1} << 63 ? INT64_MIN : -static_cast<std::int64_t>(v));
            }
            // Past 64 bits: a double, as the library reads it.
        }
        double d = 0;
        if (!readDouble(start, p_, d)) return false;
        if (!std::isfinite(d)) return false;
        return h_.number_float(d, noToken_);
    }

    const char* p_;
    const char* end_;
    Handler& h_;
    std::string buf_;
    const std::string noToken_;
};

}  // namespace json_events_detail

template <class Handler>
bool readJsonEvents(std::string_view text, Handler& handler) {
    return json_events_detail::Reader<Handler>(text, handler).document();
}

}  // namespace game
