/*
 * Reads whole files and replaces them through POSIX calls. A replacement is written to a draft
 * beside the file, synced, renamed over it and made lasting by syncing the folder, in that order.
 * Failures travel as error codes taken from `errno` right after the call that failed.
 */
#include "engine/core/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace ostwyn {
namespace {

// Owns an open descriptor and closes it at the end of its scope. It cannot be copied, as two
// owners would close the same number twice.
class Descriptor {
public:
    // `O_CLOEXEC` keeps the descriptor from passing to programs that this process starts.
    Descriptor(const std::filesystem::path& file, int flags, mode_t mode = 0)
        : number_(::open(file.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (is_open()) ::close(number_);
    }

    bool is_open() const { return number_ >= 0; }
    int number() const { return number_; }

private:
    int number_;
};

std::error_code last_error() {
    return {errno, std::generic_category()};
}

std::error_code write_and_sync(const std::filesystem::path& file, std::string_view content, Readers readers) {
    const Descriptor out(file, O_WRONLY | O_CREAT | O_TRUNC, readers == Readers::owner_only ? 0600 : 0666);
    if (!out.is_open()) return last_error();
    while (!content.empty()) {
        const auto written = ::write(out.number(), content.data(), content.size());
        // A write may take only a part: of 100 bytes with 60 written, the loop goes on with the
        // last 40. An interrupted call is repeated.
        if (written >= 0)
            content.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            return last_error();
    }
    // The content must reach the disk before the rename, or a power cut could leave the new name
    // on incomplete data.
    return ::fsync(out.number()) == 0 ? std::error_code() : last_error();
}

/// A rename is only safe from a power cut once its folder is synced.
std::error_code sync_folder_of(const std::filesystem::path& file) {
    // A bare file name has no parent path and lies in the current folder.
    const Descriptor folder(file.has_parent_path() ? file.parent_path() : ".", O_RDONLY | O_DIRECTORY);
    if (!folder.is_open()) return last_error();
    const bool synced = ::fsync(folder.number()) == 0 || errno == EINVAL;  // some file systems cannot
    return synced ? std::error_code() : last_error();
}

}  // namespace

std::optional<std::string> read_file(const std::filesystem::path& file) {
    const Descriptor in(file, O_RDONLY | O_NONBLOCK);  // opening a pipe must not wait
    struct stat status {};
    // Asks about the opened file rather than its path. A folder can be opened for reading too, and
    // is turned away here.
    if (!in.is_open() || ::fstat(in.number(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    std::string content;
    char buffer[16384];
    while (const auto got = ::read(in.number(), buffer, sizeof buffer)) {
        if (got > 0)
            content.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            return std::nullopt;
    }
    return content;
}

std::error_code replace_file(const std::filesystem::path& file, std::string_view content, Readers readers) {
    auto draft = file;
    // In the same folder, so that the rename stays within one file system.
    draft += ".writing~";
    auto fault = write_and_sync(draft, content, readers);
    if (!fault) std::filesystem::rename(draft, file, fault);
    // By now the draft has become the file, so a fault here is reported although the new content
    // is in place, and there is no draft to remove.
    if (!fault) return sync_folder_of(file);
    ::unlink(draft.c_str());
    return fault;
}

}  // namespace ostwyn
