// JSON text written straight from large strings.
#include "jsonText.h"

#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

namespace kestro::server {
namespace {

constexpr std::uint64_t eachByte(unsigned char c) { return 0x0101010101010101ull * c; }

// True when one of the eight bytes of `w` may need more than a copy: a control character, a
// quotation mark, a backslash, or a byte of a multibyte character (which is checked).
bool anySpecial(std::uint64_t w) {
    constexpr std::uint64_t high = eachByte(0x80);
    auto anyZero = [](std::uint64_t v) { return (v - eachByte(0x01)) & ~v & high; };
    if (w & high) return true;
    // With every byte below 0x80, the subtraction borrows exactly from the bytes below 0x20.
    return ((w - eachByte(0x20)) & high) != 0 || anyZero(w ^ eachByte('"')) != 0 || anyZero(w ^ eachByte('\\')) != 0;
}

// The length of the well-formed UTF-8 character that starts the text (as Unicode defines it: no
// overlong form, no surrogate, nothing past U+10FFFF); 0 when the bytes are not one.
std::size_t utf8Length(const unsigned char* s, std::size_t available) {
    const unsigned char c = s[0];
    unsigned char low = 0x80;  // the range of the second byte
    unsigned char high = 0xBF;
    std::size_t length = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (available < length || s[1] < low || s[1] > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (s[k] < 0x80 || s[k] > 0xBF) return 0;
    }
    return length;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    const std::size_t start = out.size();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    out.reserve(start + n + 2);
    out += '"';
    std::size_t copied = 0;  // text before this index is in `out`
    std::size_t i = 0;
    while (i < n) {
        // Plain text, eight bytes at a time.
        std::uint64_t w = 0;
        while (i + 8 <= n && (std::memcpy(&w, s + i, 8), !anySpecial(w))) i += 8;
        if (i >= n) break;
        const unsigned char c = s[i];
        if (c >= 0x80) {
            const std::size_t length = utf8Length(s + i, n - i);
            if (length == 0) {
                out.resize(start);
                out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                return;
            }
            i += length;
            continue;
        }
        if (c >= 0x20 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        out.append(text, copied, i - copied);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0x0F];
        }
        copied = ++i;
    }
    out.append(text, copied);
    out += '"';
}

}  // namespace kestro::server
