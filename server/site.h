#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace ostwyn {

/// The files that are served: the client's at the top and the packages' under /media/. A request only ever
/// picks from the list made at the start, so no address leads anywhere else.
class Site {
public:
    struct File {
        std::string_view type;
        /// Shared by every request of the file until it changes on disk, so that an answer that is read
        /// slowly costs no copy of its own.
        std::shared_ptr<const std::string> content;
        /// For a page, how a content policy lets its inline scripts run: " 'sha256-...'" for each.
        std::shared_ptr<const std::string> script_sources = nullptr;
    };

    /// Throws when the client is not in its folder.
    Site(const std::filesystem::path& client_folder,
         const std::vector<std::filesystem::path>& package_folders, Log& log);

    std::vector<std::string> media_names() const;
    /// For the target of a request, such as "/media/apple.png". Any thread may call this.
    std::optional<File> find(std::string_view target) const;

private:
    struct Entry {
        std::filesystem::path path;
        /// As last read, and when the file was written then.
        std::shared_ptr<const std::string> content, script_sources;
        std::filesystem::file_time_type written;
    };

    void add_folder(std::string_view prefix, const std::filesystem::path& folder, Log& log);

    mutable std::mutex mutex_;
    mutable std::map<std::string, Entry, std::less<>> files_;
};

/// Whether the headers Origin and Host show that a request comes from another site's page. A program that is
/// no browser sends no origin.
bool is_foreign_origin(std::string_view origin, std::string_view host);
/// Whether the header Host, with or without a port, names this server by an IP address, as localhost or by
/// one of `names`, in any case. A page on any other name may be one that was pointed at this machine to reach
/// it from a browser that can.
bool is_known_host(std::string_view host, const std::vector<std::string>& names);

}  // namespace ostwyn
