#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace ostwyn::chat_filter {

/// Lets packages decide who gets each ordinary chat message. A message reaches a player unless a filter
/// refuses it, so without filters it reaches everybody. Commands and what is sent to players directly are
/// never filtered.
class ChatFilter : public Package {
public:
    enum class Answer { no_decision, do_not_deliver, deliver };
    /// Asked once for each player who would get the message, the sender among them.
    using Filter =
        std::function<Answer(std::string_view sender, std::string_view recipient, std::string_view message)>;

    explicit ChatFilter(Engine& engine);

    /// Filters are asked in the order in which they were registered.
    void register_filter(Filter filter) { filters_.push_back(std::move(filter)); }

private:
    bool delivers(std::string_view sender, std::string_view recipient, std::string_view message) const;

    std::vector<Filter> filters_;
};

}  // namespace ostwyn::chat_filter
