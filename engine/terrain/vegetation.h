#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/terrain/caves.h"
#include "engine/terrain/draft.h"
#include "engine/terrain/landscape.h"
#include "engine/terrain/materials.h"

namespace ostwyn::terrain {

/// No tree reaches further from its foot.
inline constexpr int tallest_tree = 15, widest_crown = 3;

struct Tree {
    enum class Species { plain, apple, jungle };

    Species species;
    /// The lowest cell of the trunk.
    Pos foot;
    /// Decides its shape.
    std::uint64_t seed;
};

/// Trees and jungle grass. Where they stand follows from the seed alone, so each chunk grows its own share of
/// a tree on its border.
class Vegetation {
public:
    Vegetation(std::uint64_t seed, const Landscape& landscape, const Caves& caves);

    /// Those whose crowns may reach over or under the area, in an order that holds for the whole world.
    std::vector<Tree> trees_near(const Area& area) const;
    void plant(Draft& draft, const Columns& columns, const Materials& materials) const;

private:
    std::optional<Tree> tree_on_plot(int plot_x, int plot_z) const;

    std::uint64_t tree_seed_, grass_seed_;
    const Landscape& landscape_;
    const Caves& caves_;
};

}  // namespace ostwyn::terrain
