#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/config.h"
#include "engine/core/log.h"

namespace ostwyn {

class Engine;

/// A package is an object: its constructor is its entry, and its members are its table and its state. It
/// lives as long as the engine and never moves, so callbacks may hold on to it.
class Package {
public:
    Package() = default;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    virtual ~Package() = default;
};

/// One line of a load order.
struct PackageEntry {
    /// Inside the folder of all packages, such as "drosk/crocodile". Its last name is the package's name.
    std::string folder;
    /// Absent for a package that only has files.
    std::function<std::unique_ptr<Package>(Engine&)> load;
    /// The class that it loads, by which a package that needs it asks for it.
    const std::type_info* type = nullptr;

    std::string name() const { return std::filesystem::path(folder).filename(); }
};

class Packages {
public:
    Packages(std::filesystem::path mods_folder, const Config& config, Log& log)
        : mods_folder_(std::move(mods_folder)), config_(config), log_(log) {}
    ~Packages() { unload(); }

    /// Whether a package is installed, whether or not it has loaded yet.
    bool has(std::string_view name) const { return folders_.contains(name); }
    /// Throws for a package that is not installed.
    std::filesystem::path folder_of(std::string_view name) const;
    /// By name.
    const std::map<std::string, std::filesystem::path, std::less<>>& folders() const { return folders_; }
    /// Logs the name and " loaded" when the key `log_mods` has a value.
    void log_loaded(std::string_view name);

    /// The loaded package that is a `Wanted`, or null.
    template <class Wanted>
    Wanted* find() const {
        for (const auto& package : loaded_)
            if (auto* match = dynamic_cast<Wanted*>(package.get())) return match;
        return nullptr;
    }
    template <class Wanted>
    Wanted& get() const {
        if (auto* match = find<Wanted>()) return *match;
        for (const auto& [name, type] : types_)
            if (*type == typeid(Wanted))
                throw std::runtime_error(
                    concat("it needs ", name, ", which has not loaded: load it earlier"));
        throw std::runtime_error("it needs a package that the load order does not load");
    }

    // The rest is for the engine.

    /// Throws, naming the package, when one fails to load.
    void load(Engine& engine, const std::vector<PackageEntry>& order);
    void unload();

private:
    std::filesystem::path mods_folder_;
    const Config& config_;
    Log& log_;
    std::map<std::string, std::filesystem::path, std::less<>> folders_;
    std::map<std::string, const std::type_info*, std::less<>> types_;
    std::vector<std::unique_ptr<Package>> loaded_;
};

}  // namespace ostwyn
