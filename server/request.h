#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/actions/pointed.h"
#include "engine/actions/transfers.h"
#include "engine/objects/objects.h"

namespace ostwyn {

/// Ends the connection that caused it, with a reason for the player.
struct Breach : std::runtime_error {
    using runtime_error::runtime_error;
};

/// A message from a page. Reading what it lacks, or has in another form, throws a Breach.
class Request {
public:
    explicit Request(std::string_view json);

    std::string text(std::string_view key) const;
    /// Empty when the field is absent.
    std::string optional_text(std::string_view key) const;
    bool flag(std::string_view key) const;
    /// A whole number that is not negative.
    std::uint32_t number(std::string_view key) const;
    /// The field `count`, which is 1 at least where it is given.
    std::optional<int> count() const;
    Vec3 vector(std::string_view key) const;
    Pos cell(std::string_view key) const;
    SlotRef slot(std::string_view key) const;

    Keys keys() const;
    ui::Fields fields() const;
    /// An object that has gone meanwhile counts as nothing.
    Pointed pointed(const Objects& objects) const;

    [[noreturn]] static void reject();

private:
    Value value_;
};

}  // namespace ostwyn
