#include "tools/json_reader.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace frame_json {

namespace {

using json = nlohmann::json;

// Bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr auto kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return t;
}();

// The blanks between tokens.
constexpr auto kSpace = [] {
    std::array<bool, 256> t{};
    for (char c : {' ', '\n', '\r', '\t'}) t[static_cast<unsigned char>(c)] = true;
    return t;
}();

// Digits that cannot overflow a 64-bit integer; longer ones are left to the full parser.
constexpr int kMostDigits = 18;

class Reader {
public:
    Reader(std::string_view text, int max_nesting)
        : _p(text.data()), _end(text.data() + text.size()), _max(max_nesting) {}

    bool whole(json& out) {
        skipSpace();
        if (!value(out)) return false;
        skipSpace();
        return _p == _end;
    }

private:
    const char* _p;
    const char* _end;
    const int _max;
    int _depth = 0;

    void skipSpace() {
        while (_p != _end && kSpace[static_cast<unsigned char>(*_p)]) ++_p;
    }

    bool take(char c) {
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }

    bool word(std::string_view w) {
        if (static_cast<size_t>(_end - _p) < w.size() || std::string_view(_p, w.size()) != w) return false;
        _p += w.size();
        return true;
    }

    bool value(json& out) {
        if (_p == _end) return false;
        switch (*_p) {
            case '{': return object(out);
            case '[': return array(out);
            case '"': {
                std::string_view s;
                if (!span(s)) return false;
                out = json::string_t(s);
                return true;
            }
            case 't': return word("true") && (out = true, true);
            case 'f': return word("false") && (out = false, true);
            case 'n': return word("null") && (out = nullptr, true);
            default: return number(out);
        }
    }

    // A number as the full parser types it: an integer signed when negative, else unsigned; a fraction or
    // exponent a double, rounded as the full parser's strtod rounds it (to the nearest double).
    struct Number {
        std::uint64_t magnitude = 0;
        double fraction = 0;
        bool negative = false;
        bool floating = false;
        json value() const {
            if (floating) return json(fraction);
            if (negative) return json(-static_cast<json::number_integer_t>(magnitude));
            return json(static_cast<json::number_unsigned_t>(magnitude));
        }
    };

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    bool number(Number& n) {
        const char* start = _p;
        n.negative = _p != _end && *_p == '-';
        if (n.negative) ++_p;
        if (_p == _end || !digit(*_p)) return false;
        std::uint64_t v = 0;
        int digits = 0;
        if (*_p == '0') {
            ++_p;
        } else {
            while (_p != _end && digit(*_p)) {
                if (++digits <= kMostDigits) v = v * 10 + static_cast<std::uint64_t>(*_p - '0');
                ++_p;
            }
        }
        const bool fraction = _p != _end && *_p == '.';
        if (fraction) {
            ++_p;
            if (_p == _end || !digit(*_p)) return false;
            while (_p != _end && digit(*_p)) ++_p;
        }
        const bool exponent = _p != _end && (*_p == 'e' || *_p == 'E');
        if (exponent) {
            ++_p;
            if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
            if (_p == _end || !digit(*_p)) return false;
            while (_p != _end && digit(*_p)) ++_p;
        }
        if (!fraction && !exponent) {
            if (digits > kMostDigits) return false;  // may not fit: the full parser types it
            n.magnitude = v;
            return true;
        }
        // A value past the doubles' range either way is the full parser's to judge (it refuses an overflow
        // and reads an underflow as its strtod does).
        const auto [end, ec] = std::from_chars(start, _p, n.fraction, std::chars_format::general);
        if (ec != std::errc() || end != _p) return false;
        n.floating = true;
        return true;
    }

    bool number(json& out) {
        Number n;
        if (!number(n)) return false;
        out = n.value();
        return true;
    }

    // How many items the array opening at `open` holds, for its storage; past the text's end, none.
    size_t countItems(const char* open) const {
        size_t commas = 0;
        int depth = 0;
        bool any = false;
        for (const char* p = open + 1; p < _end; ++p) {
            const char c = *p;
            if (c == '"') {
                for (++p; p < _end && *p != '"'; ++p)
                    if (*p == '\\' && p + 1 < _end) ++p;
                any = true;
            } else if (c == '[' || c == '{') {
                ++depth;
                any = true;
            } else if (c == ']' || c == '}') {
                if (depth-- == 0) return any ? commas + 1 : 0;
            } else if (c == ',') {
                if (depth == 0) ++commas;
            } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
                any = true;
            }
        }
        return 0;
    }

    static bool continuation(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
        return c >= lo && c <= hi;
    }

    // A well-formed UTF-8 sequence starting at a byte of 0x80 or more; moves past it.
    bool utf8() {
        const auto* u = reinterpret_cast<const unsigned char*>(_p);
        const size_t left = static_cast<size_t>(_end - _p);
        const unsigned char c = u[0];
        size_t n = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c == 0xE0) n = 3, lo = 0xA0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) n = 3;
        else if (c == 0xED) n = 3, hi = 0x9F;
        else if (c == 0xF0) n = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) n = 4;
        else if (c == 0xF4) n = 4, hi = 0x8F;
        else return false;
        if (left < n || !continuation(u[1], lo, hi)) return false;
        for (size_t i = 2; i < n; ++i)
            if (!continuation(u[i])) return false;
        _p += n;
        return true;
    }

    // A string's text between its quotes, which it is as it stands (no escapes); moves past the closing quote.
    bool span(std::string_view& out) {
        ++_p;  // the opening quote
        const char* start = _p;
        while (true) {
            // Plain ASCII is the most of every text: passed over a byte a test.
            while (_p != _end && kPlain[static_cast<unsigned char>(*_p)]) ++_p;
            if (_p == _end) return false;
            const auto c = static_cast<unsigned char>(*_p);
            if (c == '"') break;
            if (c < 0x80) return false;  // escapes and control characters: the full parser's
            if (!utf8()) return false;
        }
        out = std::string_view(start, static_cast<size_t>(_p - start));
        ++_p;
        return true;
    }

    bool array(json& out) {
        if (++_depth > _max) return false;
        out = json::array();
        auto& list = out.get_ref<json::array_t&>();
        const char* open = _p;
        ++_p;
        skipSpace();
        // A list of objects (a file's records) is not counted first: counting would walk all their text
        // once more, where growing the list only moves a few values.
        if (_p == _end || *_p != '{') list.reserve(countItems(open));
        if (!take(']')) {
            while (true) {
                skipSpace();
                if (_p != _end && (*_p == '-' || (*_p >= '0' && *_p <= '9'))) {
                    Number n;
                    if (!number(n)) return false;
                    list.push_back(n.value());
                } else {
                    list.emplace_back();
                    if (!value(list.back())) return false;
                }
                skipSpace();
                if (take(']')) break;
                if (!take(',')) return false;
            }
        }
        --_depth;
        return true;
    }

    bool object(json& out) {
        if (++_depth > _max) return false;
        ++_p;
        out = json::object();
        auto& members = out.get_ref<json::object_t&>();
        skipSpace();
        if (!take('}')) {
            while (true) {
                skipSpace();
                std::string_view key;
                if (_p == _end || *_p != '"' || !span(key)) return false;
                skipSpace();
                if (!take(':')) return false;
                skipSpace();
                // A repeated key keeps its last value, as the full parser does.
                auto at = members.lower_bound(key);
                const bool fresh = at == members.end() || at->first != key;
                if (fresh && _p != _end && (*_p == '-' || digit(*_p))) {
                    // A number is made in its member's place, of the type the full parser gives it.
                    Number n;
                    if (!number(n)) return false;
                    auto place = [&](auto v) {
                        members.emplace_hint(at, std::piecewise_construct, std::forward_as_tuple(key),
                                             std::forward_as_tuple(v));
                    };
                    if (n.floating) place(n.fraction);
                    else if (n.negative) place(-static_cast<json::number_integer_t>(n.magnitude));
                    else place(static_cast<json::number_unsigned_t>(n.magnitude));
                } else {
                    if (fresh)
                        at = members.emplace_hint(at, std::piecewise_construct, std::forward_as_tuple(key),
                                                  std::forward_as_tuple());
                    if (!value(at->second)) return false;
                }
                skipSpace();
                if (take('}')) break;
                if (!take(',')) return false;
            }
        }
        --_depth;
        return true;
    }
};

}  // namespace

void dispose(json& value) {
    if (value.is_array()) {
        auto& list = value.get_ref<json::array_t&>();
        for (json& item : list)
            if (item.is_structured()) dispose(item);
        list.clear();
    } else if (value.is_object()) {
        auto& members = value.get_ref<json::object_t&>();
        for (auto& member : members)
            if (member.second.is_structured()) dispose(member.second);
        members.clear();
    }
}

std::optional<json> read_plain(std::string_view text, int max_nesting) {
    Reader r(text, max_nesting);
    json out;
    if (!r.whole(out)) return std::nullopt;
    return out;
}

}  // namespace frame_json
