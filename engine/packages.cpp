/*
 * Records where each package lies, then constructs the packages in the given order and owns them
 * until `unload` destroys them in reverse.
 */
#include "engine/packages.h"

namespace ostwyn {

std::filesystem::path Packages::folder_of(std::string_view name) const {
    const auto found = folders_.find(name);
    if (found == folders_.end()) throw std::runtime_error(concat("there is no package ", name));
    return found->second;
}

void Packages::log_loaded(std::string_view name) {
    if (config_.is_set("log_mods")) log_.action(name, " loaded");
}

void Packages::load(Engine& engine, const std::vector<PackageEntry>& order) {
    // All folders and types are recorded before the first constructor runs, so a package can ask
    // about later ones, and `get` can name one that must load earlier.
    for (const PackageEntry& entry : order) {
        folders_[entry.name()] = mods_folder_ / entry.folder;
        if (entry.type) types_[entry.name()] = entry.type;
    }

    for (const PackageEntry& entry : order) {
        try {
            if (entry.load) loaded_.push_back(entry.load(engine));
        } catch (const std::exception& fault) {
            throw std::runtime_error(concat("The package ", entry.name(), " failed to load: ", fault.what()));
        }
    }
}

void Packages::unload() {
    // Last first, since a package may refer to those before it.
    while (!loaded_.empty()) loaded_.pop_back();
}

}  // namespace ostwyn
