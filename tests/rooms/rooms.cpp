#include "tests/rooms/rooms.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace ostwyn::rooms {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

const std::string load_order_file = "mods/load_order.cpp";

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string joined(const Names& names, std::string_view between) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : std::string(between)) + name;
    return text;
}

bool is_code(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc";
}

class Checkout {
public:
    Checkout(fs::path root, const std::vector<Target>& targets) : root_(std::move(root)) {
        for (const Target& target : targets) targets_.emplace(target.name, target);
        for (const Target& target : targets)
            for (const std::string& source : target.sources) compiled_by_[source].insert(target.name);
    }

    std::vector<std::string> faults() {
        for (const std::string& file : files()) check_includes(file);
        check_load_order();
        return std::move(faults_);
    }

private:
    /// Every source of a target and every file of code in the targets' folders.
    Names files() const {
        Names found;
        for (const auto& [name, target] : targets_) {
            found.insert(target.sources.begin(), target.sources.end());
            for (const std::string& folder : target.folders) {
                if (folder == "ROOT" || !fs::is_directory(root_ / folder)) continue;
                for (const fs::path& file : fs::recursive_directory_iterator(root_ / folder))
                    if (is_code(file)) found.insert(file.lexically_relative(root_).generic_string());
            }
        }
        return found;
    }

    /// The targets with the longest folder (or file) that holds the file. Where several share the folder,
    /// those that compile the source of the same stem beside it, if any do.
    Names owners(const std::string& file) const {
        Names found;
        std::ptrdiff_t longest = -1;
        for (const auto& [name, target] : targets_)
            for (const std::string& folder : target.folders) {
                const bool holds = folder == "ROOT" || file == folder || file.starts_with(folder + "/");
                const std::ptrdiff_t length = folder == "ROOT" ? 0 : std::ssize(folder);
                if (!holds || length < longest) continue;
                if (length > longest) found.clear();
                longest = length;
                found.insert(name);
            }
        if (found.size() < 2) return found;
        const auto compilers = compiled_by_.find(fs::path(file).replace_extension(".cpp").generic_string());
        return compilers == compiled_by_.end() ? found : compilers->second;
    }

    /// A target and what it passes on, and so on down.
    void add_passed(const std::string& name, Names& into) const {
        const auto target = targets_.find(name);
        if (target == targets_.end() || !into.insert(name).second) return;
        for (const std::string& passed : target->second.passes) add_passed(passed, into);
    }
    Names visible_to(const std::string& name) {
        if (const auto known = visible_.find(name); known != visible_.end()) return known->second;
        Names visible{name};
        for (const std::string& linked : targets_.at(name).links) add_passed(linked, visible);
        return visible_[name] = visible;
    }

    /// As the compiler finds a quoted include: beside the file first, then from the top.
    std::optional<std::string> resolve(const std::string& file, const std::string& included) const {
        for (const fs::path& candidate : {fs::path(file).parent_path() / included, fs::path(included)}) {
            const fs::path normal = candidate.lexically_normal();
            if (fs::is_regular_file(root_ / normal)) return normal.generic_string();
        }
        return std::nullopt;
    }

    std::string hint(const Target& from, const Target& to) const {
        if (!from.package.empty() && !to.package.empty())
            return "add " + to.package + " to CALLS in " + from.folders.front() + "/CMakeLists.txt";
        if (from.name.starts_with("engine_") && to.name.starts_with("engine"))
            return "inside the engine a room includes only the rooms below it that engine/CMakeLists.txt "
                   "has it link, and calls those above through a callback that it is handed";
        return "link it where " + from.name + " is made";
    }

    void check_includes(const std::string& file) {
        // A source is held to each target that compiles it, a header to the targets that own it.
        const auto compilers = compiled_by_.find(file);
        const Names holders = compilers != compiled_by_.end() ? compilers->second : owners(file);
        const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
        std::istringstream lines(read(root_ / file));
        for (std::string line; std::getline(lines, line);) {
            std::smatch found;
            if (!std::regex_search(line, found, include)) continue;
            const std::optional<std::string> header = resolve(file, found.str(1));
            if (!header) continue;
            const Names header_owners = owners(*header);
            if (header_owners.empty()) {
                add(file + " includes " + *header + ", which lies in the folder of no target");
                continue;
            }
            for (const std::string& holder : holders) {
                const Names visible = visible_to(holder);
                if (std::ranges::any_of(header_owners,
                                        [&](const auto& owner) { return visible.contains(owner); }))
                    continue;
                const std::string owner = *header_owners.begin();
                add(file + " includes " + *header + ", a header of " + joined(header_owners, " or ") +
                    ", but " + holder + " does not link " + owner + ": " +
                    hint(targets_.at(holder), targets_.at(owner)));
            }
        }
    }

    void check_load_order() {
        if (!fs::is_regular_file(root_ / load_order_file)) return;
        const std::string text = read(root_ / load_order_file);
        const std::regex entry(R"re(\bpackage\s*<[^;"]*>\s*\(\s*"([^"]+)"\s*\))re");
        std::map<std::string, int> place;
        int count = 0;
        for (std::sregex_iterator at(text.begin(), text.end(), entry), end; at != end; ++at) {
            const std::string folder = "mods/" + at->str(1);
            if (!place.emplace(folder, count++).second) add(load_order_file + " loads " + folder + " twice");
            if (!fs::is_directory(root_ / folder))
                add(load_order_file + " loads " + folder + ", which is no folder");
        }

        for (const auto& [name, target] : targets_) {
            if (target.package.empty()) continue;
            const std::string& folder = target.folders.front();
            if (fs::path(folder).filename() != target.package)
                add(folder + "/CMakeLists.txt names its package " + target.package +
                    ", but the game knows a package by the name of its folder");
            if (!target.loaded) continue;
            const auto own = place.find(folder);
            if (own == place.end()) {
                add(folder + " is a package, but " + load_order_file +
                    " does not load it: include its header "
                    "there and add package<...>(\"" +
                    folder.substr(5) + "\") below the packages that it calls");
                continue;
            }
            for (const Target* called : loaded_calls(target)) {
                const auto other = place.find(called->folders.front());
                if (other != place.end() && other->second > own->second)
                    add(load_order_file + " loads " + target.package + " before " + called->package +
                        ", which it calls: move " + target.package + " below it");
            }
        }
    }

    /// The loaded packages that a package calls, itself or through the shared code that it calls.
    std::vector<const Target*> loaded_calls(const Target& caller) const {
        std::vector<const Target*> found;
        for (const std::string& linked : caller.links) {
            const auto called = targets_.find(linked);
            if (called == targets_.end() || called->second.package.empty()) continue;
            if (called->second.loaded) {
                found.push_back(&called->second);
            } else {
                const auto further = loaded_calls(called->second);
                found.insert(found.end(), further.begin(), further.end());
            }
        }
        return found;
    }

    void add(std::string fault) {
        if (std::ranges::find(faults_, fault) == faults_.end()) faults_.push_back(std::move(fault));
    }

    fs::path root_;
    std::map<std::string, Target> targets_;
    std::map<std::string, Names> compiled_by_;
    std::map<std::string, Names> visible_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<Target> read_targets(std::string_view table) {
    std::vector<Target> targets;
    std::istringstream lines{std::string(table)};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string key = line.substr(0, tab), value = line.substr(tab + 1);
        if (key == "target") targets.push_back({.name = value});
        if (targets.empty()) continue;
        Target& target = targets.back();
        if (key == "folders") target.folders.push_back(value);
        if (key == "sources") target.sources.push_back(value);
        if (key == "links") target.links.push_back(value);
        if (key == "passes") target.passes.push_back(value);
        if (key == "package") target.package = value;
        if (key == "shared") target.loaded = false;
    }
    return targets;
}

std::vector<std::string> faults(const fs::path& root, const std::vector<Target>& targets) {
    return Checkout(root, targets).faults();
}

}  // namespace ostwyn::rooms
