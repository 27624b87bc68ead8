/*
 * Covers the two steps that make fault messages fit for a terminal: printableText() replaces bytes
 * that are not printable text with \x escapes, and printFaults() writes one prefixed line per
 * message up to a limit.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/level/FaultOutput.h"

using platform::level::printableText;
using platform::level::printFaults;

namespace {

// A multi-byte sequence is kept only if it is complete, valid UTF-8 for a printable character;
// otherwise each of its bytes is escaped. So c0 af, a two-byte form of the slash, ed a0 80, which
// is U+D800, and f4 90 80 80, which is U+110000, all come out as escapes.
TEST(FaultOutput, EscapesEveryByteThatIsNotPrintableText) {
    struct Row {
        std::string in;
        std::string out;
    } rows[] = {
        {"plain \"text\" ~ {}", "plain \"text\" ~ {}"},
        {"a\x1b[31mred", "a\\x1b[31mred"},  // a terminal colour sequence
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"tab\tnew\nline\rdel\x7f", "tab\\x09new\\x0aline\\x0ddel\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},  // UTF-8 kept
        {"c1 \xc2\x9b csi", "c1 \\xc2\\x9b csi"},  // U+009B, a one-byte CSI to some terminals
        {"nbsp \xc2\xa0", "nbsp \xc2\xa0"},
        {"lone \xff \x80 end", "lone \\xff \\x80 end"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"past the last \xf4\x90\x80\x80", "past the last \\xf4\\x90\\x80\\x80"},
    };
    for (const Row& r : rows) EXPECT_EQ(printableText(r.in), r.out) << r.out;
}

// The counts sit around the limit: 100 messages print in full with no closing line, 101 print the
// first 100 and then "1 more", and none print nothing.
TEST(FaultOutput, PrintsAtMostAHundredLinesAndCountsTheRest) {
    for (std::size_t count : {0u, 1u, 100u, 101u, 250u}) {
        std::vector<std::string> messages;
        for (std::size_t i = 0; i < count; ++i) messages.push_back("fault " + std::to_string(i));
        std::ostringstream out;
        printFaults(out, messages, "warning: ");
        std::string expected;
        for (std::size_t i = 0; i < count && i < 100; ++i) expected += "warning: fault " + std::to_string(i) + "\n";
        if (count > 100) expected += "warning: ... and " + std::to_string(count - 100) + " more\n";
        EXPECT_EQ(out.str(), expected) << count << " messages";
    }
}

}  // namespace
