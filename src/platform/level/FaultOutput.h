#pragma once
// Fault and warning lines for a person's terminal (the runner's error output). Their text comes
// partly from the files being read, so a hostile file could otherwise write terminal control
// sequences or flood the screen.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace platform::level {

inline constexpr std::size_t kMaxFaultLines = 100;

// `text` with every byte that is not printable escaped as \xNN: control characters (C0, DEL and
// the C1 range), and bytes that are not part of well-formed UTF-8. Printable UTF-8 is kept.
std::string printableText(std::string_view text);

// One line per message, `prefix` first, escaped; after kMaxFaultLines a last line counts the
// ones left out ("... and 38693 more").
void printFaults(std::ostream& out, const std::vector<std::string>& messages, std::string_view prefix = {});

}  // namespace platform::level
