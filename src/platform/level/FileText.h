#pragma once
// Reading a whole file as text (internal to the level area: level, include, catalogue and input
// files). Only regular files are read, and only up to a size limit, so a directory, a device, a
// pipe or a huge file is a clear refusal instead of an empty text, a hang or an exhausted memory.
#include <cstdint>
#include <string>

namespace platform::level {

inline constexpr std::uintmax_t kMaxTextFileBytes = std::uintmax_t{64} << 20;  // 64 MiB

// The whole content of the regular file at `path`, of at most `limit` bytes. False with
// `problem` saying why otherwise ("does not exist", "is a directory", "is not a regular file",
// "is larger than the 64 MiB limit", or the system's reason).
bool readFileText(const std::string& path, std::string& out, std::string& problem,
                  std::uintmax_t limit = kMaxTextFileBytes);

}  // namespace platform::level
