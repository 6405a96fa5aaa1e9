#pragma once

#include <functional>
#include <string_view>

#include "engine/packages.h"

namespace ostwyn::ctf {

/// An optional package that decides who gets each ordinary chat message. Without one, chat reaches everyone.
class ChatFilter : public Package {
public:
    enum class Answer { no_decision, do_not_deliver, deliver };
    /// Asked once for each recipient.
    using Filter =
        std::function<Answer(std::string_view sender, std::string_view recipient, std::string_view message)>;

    virtual void register_filter(Filter filter) = 0;
};

}  // namespace ostwyn::ctf
