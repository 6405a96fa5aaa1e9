/*
 * Ties a new folder in the system's temporary directory to the life of one object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace ostwyn {

/// A folder that is gone after the test.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp writes the real name over the X's, so it needs a string it can change.
        std::string pattern = std::filesystem::temp_directory_path() / "ostwyn-test-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder could be made");
        path_ = pattern;
    }
    // A copy's destructor would delete the folder under the other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        // With an error code, remove_all does not throw file system errors out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace ostwyn
