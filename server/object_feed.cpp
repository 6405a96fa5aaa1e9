/*
 * Keeps one list of the live objects, with their places and looks encoded, and gives each view the
 * difference from what it held before. The survey refreshes that list and sorts it into square
 * columns by position; an update then searches the columns around a player and merges the result
 * with the old view. Updates read what the survey left, so the survey must be finished before they
 * start.
 */
#include "server/object_feed.h"

#include <algorithm>

namespace ostwyn {
namespace {

Pos region_of(Vec3 position) {
    // Height is dropped, so a region is a column of unlimited height, and one cell stands for 80
    // nodes.
    return cell_of(position.with_y(0) * (1 / sight_distance));
}

}  // namespace

void ObjectFeed::survey() {
    std::erase_if(tracked_, [](const Tracked& tracked) { return !tracked.object; });
    // Taken after the erasure, which shifts indices. From here on entries are new and are encoded
    // even where they happen to equal the defaults that they are compared with.
    const std::size_t first_new = tracked_.size();
    for (Object& object : objects_.newer_than(tracked_.empty() ? 0 : tracked_.back().id))
        tracked_.push_back({object.id(), std::move(object)});

    // Encoded once here for every view to take, so that the views may be updated side by side.
    crew_.for_each(tracked_.size(), [&](std::size_t index) {
        Tracked& tracked = tracked_[index];
        const Object& object = tracked.object;
        const auto place = messages::ObjectPlace::of(object);
        tracked.position = object.position();
        // The exchange stores the new place and yields the old one, so the next survey compares
        // with this one.
        tracked.moved = std::exchange(tracked.place, place) != place;
        tracked.changed =
            std::exchange(tracked.look_revision, object.look_revision()) != object.look_revision();
        if (tracked.moved || index >= first_new) tracked.place.encode(tracked.id, tracked.encoded_place);
        if (tracked.changed || index >= first_new) tracked.encoded_look = messages::object_look(object);
    });

    // Erased before the others are cleared, or every region would go. One that objects have just
    // left stays for one more survey.
    std::erase_if(regions_, [](const auto& region) { return region.second.empty(); });
    for (auto& [region, spots] : regions_) spots.clear();
    // Done on one thread, since the regions and the media check are shared by all objects.
    for (std::size_t index = 0; index < tracked_.size(); ++index) {
        const Tracked& tracked = tracked_[index];
        regions_[region_of(tracked.position)].push_back({tracked.position, index});
        if (tracked.changed || index >= first_new) media_.check(tracked.object.appearance());
    }
}

std::vector<std::size_t> ObjectFeed::in_sight_of(Vec3 position) const {
    const Pos centre = region_of(position);
    std::vector<std::size_t> seen;
    // Nothing within sight is more than one column away on either axis, so nine columns are
    // enough. The distance test then counts height too.
    for (Pos pos : Area{centre - Pos{1, 0, 1}, centre + Pos{1, 0, 1}}) {
        const auto region = regions_.find(pos);
        if (region == regions_.end()) continue;
        for (const Spot& spot : region->second)
            if (distance(spot.position, position) <= sight_distance) seen.push_back(spot.index);
    }
    // The columns yield indices in no overall order. Ascending indices mean ascending ids, which
    // the walk in `update` relies on.
    std::ranges::sort(seen);
    return seen;
}

void ObjectFeed::update(View& view, Vec3 position, Outbox& outbox) const {
    const View before = view;
    view.clear();
    std::string looks, places, gone;

    // Both lists ascend, so one walk along them finds who has come and who has gone.
    auto known = before.begin();
    // With 2, 5, 7 known and 5, 9 in sight: 5 puts 2 among the gone and is itself known, then 9
    // puts 7 among the gone and is new. A removed object is no longer tracked, so it is reported
    // gone in the same way.
    for (const std::size_t index : in_sight_of(position)) {
        const Tracked& tracked = tracked_[index];
        while (known != before.end() && *known < tracked.id) append_element(gone, std::to_string(*known++));
        const bool is_new = known == before.end() || *known != tracked.id;
        if (!is_new) ++known;

        // A newcomer to this view needs look and place even if neither changed, and takes the text
        // that an earlier survey may have encoded.
        if (is_new || tracked.changed) append_element(looks, tracked.encoded_look);
        if (is_new || tracked.moved) append_element(places, tracked.encoded_place);
        view.push_back(tracked.id);
    }
    while (known != before.end()) append_element(gone, std::to_string(*known++));

    if (looks.empty() && places.empty() && gone.empty()) return;
    outbox.add(concat(R"({"type":"objects","looks":[)", looks, R"(],"places":[)", places, R"(],"gone":[)",
                      gone, "]}"));
}

}  // namespace ostwyn
