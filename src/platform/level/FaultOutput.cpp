/*
 * Turns fault messages into terminal lines. printFaults caps how many are shown and passes each
 * through printableText, which walks the bytes once, copying printable ASCII and whole UTF-8
 * sequences and escaping other bytes singly. sequenceLength decides what counts as a sequence.
 */
#include "platform/level/FaultOutput.h"

#include <ostream>

namespace platform::level {

namespace {

bool continuation(std::string_view s, std::size_t i) {
    return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence of two to four bytes at `i`, else 0.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // At the end of the text `next` is 0, below any `lo`, so a lead byte with nothing after it is
    // refused.
    const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // past U+10FFFF
    }
    if (n == 0 || next < lo || next > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (!continuation(s, i + k)) return 0;
    return n;
}

}  // namespace

std::string printableText(std::string_view text) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += text[i++];
            continue;
        }
        const std::size_t n = c >= 0x80 ? sequenceLength(text, i) : 0;
        // U+009B (C2 9B) is well formed but a control character, so it comes out as \xc2\x9b.
        const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;  // U+0080..U+009F
        if (n > 0 && !c1) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 0xF];
        // Only one byte is skipped, so valid text right after a broken lead byte survives: E2 41
        // gives \xe2A.
        ++i;
    }
    return out;
}

void printFaults(std::ostream& out, const std::vector<std::string>& messages, std::string_view prefix) {
    // With 150 messages, 100 are printed and the last line says "... and 50 more".
    const std::size_t shown = messages.size() < kMaxFaultLines ? messages.size() : kMaxFaultLines;
    for (std::size_t i = 0; i < shown; ++i) out << prefix << printableText(messages[i]) << "\n";
    if (messages.size() > shown) out << prefix << "... and " << messages.size() - shown << " more\n";
}

}  // namespace platform::level
