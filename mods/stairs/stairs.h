#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace ostwyn::stairs {

/// Stairs and slabs cut from a full block. They are named "stairs:stair_" and "stairs:slab_" with the
/// subname, whichever package registers them, and come with their recipes.
class Stairs : public Package {
public:
    explicit Stairs(Engine& engine);

    void register_stair(const std::string& subname, const std::string& block, const Groups& groups,
                        const std::vector<Tile>& tiles, const std::string& description,
                        const NodeSounds& sounds);
    void register_slab(const std::string& subname, const std::string& block, const Groups& groups,
                       const std::vector<Tile>& tiles, const std::string& description,
                       const NodeSounds& sounds);
    void register_stair_and_slab(const std::string& subname, const std::string& block, const Groups& groups,
                                 const std::vector<Tile>& tiles, const std::string& stair_description,
                                 const std::string& slab_description, const NodeSounds& sounds);

private:
    void register_with_legacy_node(const std::string& name, ItemDef node);
    void replace_legacy_node(Pos pos, const Node& legacy);

    Engine& engine_;
    /// Older worlds hold upside-down pieces as kinds of their own. This gives the current kind of each.
    std::map<std::string, std::string, std::less<>> replace_name_;
};

}  // namespace ostwyn::stairs
