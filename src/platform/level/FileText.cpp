#include "platform/level/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform::level {

namespace {

std::string limitText(std::uintmax_t limit) {
    if (limit % (std::uintmax_t{1} << 20) == 0) return std::to_string(limit >> 20) + " MiB";
    return std::to_string(limit) + " byte";
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

std::string systemReason(int error) {
    return error == ENOENT ? "does not exist" : std::generic_category().message(error);
}

}  // namespace

bool readFileText(const std::string& path, std::string& out, std::string& problem, std::uintmax_t limit) {
    // Non-blocking, so that opening a pipe returns at once and the type check below refuses it.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd() < 0) {
        problem = systemReason(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0) {
        problem = systemReason(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        problem = "is a directory";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file";
        return false;
    }
    // The size in `st` is only a hint (a file may grow, and some report 0), so the limit is kept
    // while reading.
    std::string text;
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(file.fd(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = systemReason(errno);
            return false;
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            problem = "is larger than the " + limitText(limit) + " limit";
            return false;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    out = std::move(text);
    return true;
}

}  // namespace platform::level
