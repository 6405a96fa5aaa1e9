#include "server/object_feed.h"

#include <algorithm>

namespace ostwyn {
namespace {

Pos region_of(Vec3 position) {
    return cell_of(position.with_y(0) * (1 / sight_distance));
}

}  // namespace

void ObjectFeed::survey() {
    regions_.clear();
    std::erase_if(tracked_, [](const auto& entry) { return !entry.second.object; });
    for (const Object& entity : objects_.entities()) track(entity);
    for (const Player& player : objects_.players()) track(player);
}

void ObjectFeed::track(const Object& object) {
    Tracked& tracked = tracked_[object.id()];
    if (!tracked.object) tracked.object = object;

    const auto place = messages::ObjectPlace::of(object);
    tracked.moved = std::exchange(tracked.place, place) != place;
    tracked.changed = std::exchange(tracked.look_revision, object.look_revision()) != object.look_revision();
    if (tracked.moved) tracked.encoded_place.clear();
    if (tracked.changed) tracked.encoded_look.clear();
    regions_[region_of(place.position)].push_back({object.id(), place.position, &tracked});
}

std::vector<ObjectFeed::Spot> ObjectFeed::in_sight_of(Vec3 position) const {
    const Pos centre = region_of(position);
    std::vector<Spot> seen;
    for (Pos pos : Area{centre - Pos{1, 0, 1}, centre + Pos{1, 0, 1}}) {
        const auto region = regions_.find(pos);
        if (region == regions_.end()) continue;
        for (const Spot& spot : region->second)
            if (distance(spot.position, position) <= sight_distance) seen.push_back(spot);
    }
    std::ranges::sort(seen, {}, &Spot::id);
    return seen;
}

void ObjectFeed::update(View& view, Vec3 position, Outbox& outbox) {
    const View before = std::exchange(view, {});
    std::string looks, places, gone;

    for (const Spot& spot : in_sight_of(position)) {
        Tracked& tracked = *spot.tracked;
        const bool is_new = !std::ranges::binary_search(before, spot.id);
        if (is_new || tracked.changed) {
            if (tracked.encoded_look.empty()) {
                media_.check(tracked.object.appearance());
                tracked.encoded_look = messages::object_look(tracked.object);
            }
            append_element(looks, tracked.encoded_look);
        }
        if (is_new || tracked.moved) {
            if (tracked.encoded_place.empty()) tracked.encoded_place = tracked.place.encode(spot.id);
            append_element(places, tracked.encoded_place);
        }
        view.push_back(spot.id);
    }
    for (ObjectId id : before)
        if (!std::ranges::binary_search(view, id)) append_element(gone, std::to_string(id));

    if (looks.empty() && places.empty() && gone.empty()) return;
    outbox.add(concat(R"({"type":"objects","looks":[)", looks, R"(],"places":[)", places, R"(],"gone":[)",
                      gone, "]}"));
}

}  // namespace ostwyn
