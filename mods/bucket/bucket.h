#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace ostwyn::bucket {

/// The level of a source, and of a bucket filled from one.
inline constexpr int LIQUID_MAX = 8;

struct LiquidRecord {
    std::string source, flowing;
    /// The full bucket; empty for a liquid that no bucket can take.
    std::string itemname;
};

/// Buckets take a liquid out of the world and put it back. A full one keeps its level in its item text; under
/// `liquid_finite` that may be less than a source.
class Bucket : public Package {
public:
    explicit Bucket(Engine& engine);

    /// Also registers the full bucket, when one is named.
    void register_liquid(const std::string& source, const std::string& flowing,
                         const std::string& itemname = "", const std::string& picture = "",
                         const std::string& description = "");

    /// Each record lies under both of its liquid's nodes.
    std::map<std::string, std::shared_ptr<const LiquidRecord>, std::less<>> liquids;

private:
    void take(const Player& user, Pos pos);
    void pour(const Player& user, const PointedNode& at, const LiquidRecord& liquid);
    /// False when it was refused.
    bool place_liquid(const Player& user, Pos pos, const LiquidRecord& liquid, int level);
    /// True when the change is refused.
    bool check_protection(Pos pos, std::string_view player, std::string_view action);
    bool liquids_are_finite() const { return engine_.config.is_yes("liquid_finite"); }

    Engine& engine_;
};

}  // namespace ostwyn::bucket
