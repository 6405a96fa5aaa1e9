#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/load/host.h"

namespace ostwyn::load {

/// Counts, at the server, what the bots really get done, so that a quick step cannot come of a load that was
/// not there. It must outlive the host's steps.
class Census {
public:
    explicit Census(Host& host);

    /// Forgets what happened so far.
    void begin();
    /// Once a second, with whatever else should be there.
    void take(std::map<std::string, int> counts = {});
    /// Prints the steps' times and the counts. Throws when nobody walked.
    void report(const std::vector<StepCost>& costs) const;

private:
    struct Deeds {
        double nodes_walked = 0;
        int digs = 0, chat_lines = 0, joins = 0, deaths = 0, chunks = 0;
    };

    Host& host_;
    Deeds deeds_;
    Bot::Tally tally_at_start_;
    std::map<ObjectId, Vec3> positions_;
    /// By what was counted, for each second.
    std::map<std::string, std::vector<double>> counts_;
};

}  // namespace ostwyn::load
