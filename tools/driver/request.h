#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/items/stack.h"

namespace ostwyn {

/// A request that is malformed, or names no such player, object or list.
class BadRequest : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// One JSON request, or a table inside one. Reading a field that is absent or of the wrong type throws
/// BadRequest.
class Request {
public:
    explicit Request(const Value& fields) : fields_(fields) {}

    bool has(std::string_view field) const { return !fields_[field].is_nil(); }

    std::string text(std::string_view field) const;
    double number(std::string_view field) const;
    int whole(std::string_view field) const;
    bool flag(std::string_view field) const;
    Vec3 point(std::string_view field) const;
    /// A point stands for the cell that holds it.
    Pos cell(std::string_view field) const { return cell_of(point(field)); }
    std::vector<std::string> texts(std::string_view field) const;
    std::vector<ItemStack> stacks(std::string_view field) const;
    const Value::Table& table(std::string_view field) const;
    Request part(std::string_view field) const;

    std::optional<int> optional_whole(std::string_view field) const {
        return has(field) ? std::optional(whole(field)) : std::nullopt;
    }

    std::optional<Vec3> optional_point(std::string_view field) const {
        return has(field) ? std::optional(point(field)) : std::nullopt;
    }

private:
    const Value::List& list(std::string_view field) const;

    const Value& fields_;
};

}  // namespace ostwyn
