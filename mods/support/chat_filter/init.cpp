#include "mods/support/chat_filter/chat_filter.h"

namespace ostwyn::chat_filter {

ChatFilter::ChatFilter(Engine& engine) {
    engine.chat.add_delivery_hook(
        [this](const Player& sender, const Player& recipient, std::string_view message) {
            return delivers(sender.name(), recipient.name(), message);
        });
}

bool ChatFilter::delivers(std::string_view sender, std::string_view recipient,
                          std::string_view message) const {
    // Every filter is asked, even after a refusal, for a filter may pass the message on in its own way.
    bool refused = false;
    for (const Filter& filter : filters_)
        refused = filter(sender, recipient, message) == Answer::do_not_deliver || refused;
    return !refused;
}

}  // namespace ostwyn::chat_filter
