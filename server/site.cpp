/*
 * Serves the client's files and the packages' media from a list of paths, and judges the Origin
 * and Host headers of requests. The constructor fills the list from the folders without reading
 * any content. find() reads a file when it is first asked for, and again when its time on disk
 * differs, and works out the digests of a page's inline scripts along with it. The paths stay as
 * the constructor left them, while find() changes what an entry holds under the mutex.
 */
#include "server/site.h"

#include <arpa/inet.h>
#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/disk.h"

namespace ostwyn {
namespace {

constexpr std::string_view media_prefix = "/media/";
constexpr std::string_view front_page = "/index.html";

// Also decides what is served at all: a file whose extension is not here, compared with its case,
// gets no path.
constexpr std::pair<std::string_view, std::string_view> content_types[] = {
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".map", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".glb", "model/gltf-binary"},
    {".wav", "audio/wav"},
};

/// Empty for a file that is not to be served.
std::string_view content_type(const std::filesystem::path& file) {
    for (const auto& [extension, type] : content_types)
        if (file.extension() == extension) return type;
    return {};
}

bool is_address(int family, std::string_view text) {
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(family, std::string(text).c_str(), address) == 1;
}

/// A name is the same with a dot at its end.
bool is_same_name(std::string_view a, std::string_view b) {
    const auto bare = [](std::string_view name) {
        return name.ends_with('.') ? name.substr(0, name.size() - 1) : name;
    };
    return std::ranges::equal(bare(a), bare(b), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

/// The digests of the page's scripts that have no file of their own, as a content policy names them.
std::string inline_script_sources(std::string_view page) {
    std::string sources;
    for (auto at = page.find("<script"); at != std::string_view::npos; at = page.find("<script", at + 1)) {
        const auto body = page.find('>', at), end = page.find("</script>", at);
        if (body == std::string_view::npos || end == std::string_view::npos || end < body) break;
        if (page.substr(at, body - at).find(" src=") != std::string_view::npos) continue;
        // The digest must cover exactly the bytes between the tags, line breaks included, since a
        // browser hashes the same text and refuses the script if one byte differs.
        const std::string_view script = page.substr(body + 1, end - body - 1);
        unsigned char digest[crypto_hash_sha256_BYTES];
        crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(script.data()), script.size());
        char text[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
        sodium_bin2base64(text, sizeof text, digest, sizeof digest, sodium_base64_VARIANT_ORIGINAL);
        sources += concat(" 'sha256-", text, "'");
    }
    return sources;
}

}  // namespace

Site::Site(const std::filesystem::path& client_folder,
           const std::vector<std::filesystem::path>& package_folders, Log& log) {
    add_folder("/", client_folder, log);
    if (!files_.contains(front_page))
        throw std::runtime_error(concat(client_folder.string(), ": the client is not there"));
    for (const auto& folder : package_folders) add_folder(media_prefix, folder / "media", log);
}

void Site::add_folder(std::string_view prefix, const std::filesystem::path& folder, Log& log) {
    if (!std::filesystem::is_directory(folder)) return;
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(folder)) {
        if (content_type(file).empty()) continue;
        // The first file of a name keeps the path, so a package earlier in the list wins over a
        // later one. Folders are not searched deeper, so a client file cannot take a path under
        // /media/.
        const auto [entry, is_new] = files_.emplace(concat(prefix, file.filename().string()), Entry{file});
        if (!is_new) log.error(file.string(), " is hidden by ", entry->second.path.string());
    }
}

// Takes no lock, as it reads only the paths, which do not change after the constructor; find()
// alters only the entries behind them.
std::vector<std::string> Site::media_names() const {
    std::vector<std::string> names;
    for (const auto& [path, file] : files_)
        if (const auto name = after_prefix(path, media_prefix)) names.emplace_back(*name);
    return names;
}

std::optional<Site::File> Site::find(std::string_view target) const {
    const std::string_view path = target.substr(0, target.find('?'));
    const std::scoped_lock lock(mutex_);
    const auto found = files_.find(path == "/" ? front_page : path);
    if (found == files_.end()) return std::nullopt;
    Entry& entry = found->second;
    // Read again once it has been written anew, as while the client is rebuilt.
    std::error_code fault;
    const auto written = std::filesystem::last_write_time(entry.path, fault);
    if (fault) return std::nullopt;
    // Any other time counts, not just a later one, so an older file put back is read too. The time
    // was taken before the reading: a write that comes in between leaves a differing time, and the
    // next request reads again.
    if (!entry.content || written != entry.written) {
        auto content = read_file(entry.path);
        if (!content) return std::nullopt;
        // A new string takes the place of the old one, which answers still being sent keep alive
        // through their own pointers.
        entry.content = std::make_shared<const std::string>(std::move(*content));
        entry.script_sources =
            entry.path.extension() == ".html"
                ? std::make_shared<const std::string>(inline_script_sources(*entry.content))
                : nullptr;
        entry.written = written;
    }
    return File{content_type(entry.path), entry.content, entry.script_sources};
}

bool is_foreign_origin(std::string_view origin, std::string_view host) {
    return !origin.empty() && origin != concat("http://", host) && origin != concat("https://", host);
}

bool is_known_host(std::string_view host, const std::vector<std::string>& names) {
    // An IPv6 address is between brackets, for its colons.
    std::size_t name_end = host.find(':');
    if (host.starts_with('[')) {
        name_end = host.find(']');
        if (name_end == std::string_view::npos) return false;
        ++name_end;
    }
    const std::string_view name = host.substr(0, name_end);
    // Without a port name_end is npos or the host's length, and this is skipped. "[::1]:30000"
    // gives the name "[::1]" and the port ":30000"; the sizes 2 to 6 are the colon and one to five
    // digits.
    if (name_end < host.size()) {
        const std::string_view port = host.substr(name_end);
        if (port.size() < 2 || port.size() > 6 || port[0] != ':' ||
            !std::ranges::all_of(port.substr(1), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
    }
    if (name.starts_with('['))
        return name.size() > 2 && is_address(AF_INET6, name.substr(1, name.size() - 2));
    if (name.empty()) return false;
    return is_address(AF_INET, name) || is_same_name(name, "localhost") ||
           std::ranges::any_of(names, [&](const std::string& known) { return is_same_name(name, known); });
}

}  // namespace ostwyn
