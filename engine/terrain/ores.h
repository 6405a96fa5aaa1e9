/*
 * Pairs an ore's settings with the node kinds it needs, so that placing it takes only a draft and
 * a random stream.
 */
#pragma once

#include "engine/core/random.h"
#include "engine/terrain/draft.h"
#include "engine/terrain/terrain.h"

namespace ostwyn::terrain {

/// An ore whose kinds have been looked up.
class OreScatter {
public:
    OreScatter(Ore ore, KindId ore_kind, KindId host);

    void place(Draft& draft, Random& random) const;

private:
    void place_between(int lowest, int highest, Draft& draft, Random& random) const;
    void add_clusters(const Area& centres, const Area& room, Draft& draft, Random& random) const;
    void sprinkle(const Area& cells, Draft& draft, Random& random) const;

    // Must stay ahead of `cell_`, whose initialiser reads param2 from it.
    Ore ore_;
    Cell cell_;
    KindId host_;
    // Holds just `host_`, in the form that the test of a whole block takes.
    KindSet hosts_;
};

}  // namespace ostwyn::terrain
