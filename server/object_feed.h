#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/crew.h"
#include "engine/objects/objects.h"
#include "server/media_check.h"
#include "server/messages.h"
#include "server/outbox.h"

namespace ostwyn {

/// Objects and particles are shown to the players within this many nodes.
inline constexpr double sight_distance = 80;

/// Tells each player of the objects in sight: how they look and where they are, and then what changes.
class ObjectFeed {
public:
    /// The objects that one player has been told of, by ascending id.
    using View = std::vector<ObjectId>;

    ObjectFeed(const Objects& objects, MediaCheck& media, Crew& crew)
        : objects_(objects), media_(media), crew_(crew) {}

    /// Once in each step, before every view is updated.
    void survey();
    /// Writes nothing but the view and the outbox, so that many views may be updated at once.
    void update(View& view, Vec3 position, Outbox& outbox) const;

private:
    struct Tracked {
        ObjectId id;
        Object object;
        messages::ObjectPlace place;
        Vec3 position;
        std::uint32_t look_revision = 0;
        /// Since the survey before.
        bool moved = false, changed = false;
        /// Encoded by the survey, for every view to take.
        std::string encoded_place, encoded_look;
    };
    /// What a search reads of an object, side by side with the others of its region.
    struct Spot {
        Vec3 position;
        std::size_t index;
    };

    /// As ascending indices into `tracked_`.
    std::vector<std::size_t> in_sight_of(Vec3 position) const;

    const Objects& objects_;
    MediaCheck& media_;
    Crew& crew_;
    /// By ascending id.
    std::vector<Tracked> tracked_;
    /// Columns as wide as the sight distance.
    std::unordered_map<Pos, std::vector<Spot>, PosHash> regions_;
};

}  // namespace ostwyn
