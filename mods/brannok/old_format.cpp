#include <limits>

#include "engine/core/value.h"
#include "mods/brannok/records.h"
#include "mods/brannok/words.h"

namespace ostwyn::brannok {
namespace {

// The format needs a depth of three, and fifteen values for each node.
constexpr int max_depth = 16;
constexpr int max_values = 4'000'000;

/// Reads literal data. Every table becomes a table value, with its elements under the keys "1", "2" and so
/// on.
class LiteralReader {
public:
    explicit LiteralReader(std::string_view text) : rest_(text) {}

    std::optional<Value> read_all() {
        accept("return");
        auto whole = value(0);
        skip_blanks();
        if (!rest_.empty()) return std::nullopt;
        return whole;
    }

private:
    void skip_blanks() {
        for (skip(rest_, white_space); rest_.starts_with("--"); skip(rest_, white_space))
            take_until(rest_, "\r\n");
    }

    bool accept(std::string_view mark) {
        skip_blanks();
        if (!rest_.starts_with(mark)) return false;
        rest_.remove_prefix(mark.size());
        return true;
    }

    std::string_view word() {
        skip_blanks();
        return take_until(rest_, " \t\n\v\f\r{}[]=,;\"'");
    }

    std::optional<Value> value(int depth) {
        if (depth > max_depth || ++values_ > max_values) return std::nullopt;
        if (accept("{")) return table(depth);
        if (accept("\"")) return quoted('"');
        if (accept("'")) return quoted('\'');

        const std::string_view bare = word();
        if (bare == "nil") return Value();
        if (bare == "true" || bare == "false") return Value(bare == "true");
        if (const auto number = parse_number(bare)) return Value(*number);
        // A number too large to hold spoils only its own record.
        if (!is_signed(bare.substr(0, bare.find_first_of(".eE")))) return std::nullopt;
        return Value(std::numeric_limits<double>::infinity());
    }

    /// Any number of entries may share one text, so no more of it is kept than shows it too long for a name.
    std::optional<Value> quoted(char quote) {
        std::string text;
        for (; !rest_.empty() && rest_.front() != quote; rest_.remove_prefix(1)) {
            if (rest_.front() == '\\' && rest_.size() > 1) rest_.remove_prefix(1);
            if (text.size() <= max_name_bytes) text += rest_.front();
        }
        if (rest_.empty()) return std::nullopt;
        rest_.remove_prefix(1);
        return Value(std::move(text));
    }

    std::optional<Value> table(int depth) {
        Value::Table fields;
        int elements = 0;
        for (bool separated = true; !accept("}"); separated = accept(",") || accept(";")) {
            if (!separated) return std::nullopt;
            const auto name = key(depth, elements);
            if (!name) return std::nullopt;
            auto content = value(depth + 1);
            if (!content) return std::nullopt;
            fields.insert_or_assign(*name, std::move(*content));
        }
        return Value(std::move(fields));
    }

    /// The key that stands before a field, or else the number of the next element.
    std::optional<std::string> key(int depth, int& elements) {
        if (accept("[")) {
            const auto given = value(depth + 1);
            if (!given || !accept("]") || !accept("=")) return std::nullopt;
            if (const auto number = given->number()) return number_text(*number);
            return given->text();
        }
        const std::string_view start = rest_, name = word();
        if (!name.empty() && accept("=")) return std::string(name);
        rest_ = start;
        return concat(++elements);
    }

    std::string_view rest_;
    int values_ = 0;
};

std::optional<int> param_in(const Value& field) {
    return field.is_nil() ? 0 : field.whole();
}

}  // namespace

std::vector<Record> parse_old_format(std::string_view text) {
    const Value tables = LiteralReader(text).read_all().value_or(Value());
    // References are followed one step at a time and never expanded, so a circle of them does no harm.
    const auto referred = [&](const Value& reference) -> const Value& {
        return tables[concat(reference["1"].whole().value_or(0))];
    };

    std::vector<Record> records;
    for (int number = 1;; ++number) {
        const Value& entry = referred(tables["1"][concat(number)]);
        if (entry.is_nil()) return records;
        const Value &offset = referred(entry["1"]), &node = referred(entry["2"]);
        const auto name = node["name"].text();
        if (!name || !offset["x"].number() || !offset["y"].number() || !offset["z"].number()) return {};

        if (auto record = checked_record(offset["x"].whole(), offset["y"].whole(), offset["z"].whole(), *name,
                                         param_in(node["param1"]), param_in(node["param2"])))
            records.push_back(std::move(*record));
    }
}

}  // namespace ostwyn::brannok
