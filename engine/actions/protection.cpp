/*
 * Answers whether a cell is protected by running a chain of queries, the newest first, each free
 * to consult the one before it.
 */
#include "engine/actions/protection.h"

#include <utility>

namespace ostwyn {

bool Protection::is_protected(Pos pos, std::string_view player) const {
    // Stands if the query throws before giving an answer, so a failure counts as protected.
    bool answer = true;
    log_.guard("the protection query", "", [&] { answer = query_(pos, player); });
    return answer;
}

bool Protection::is_protected_quietly(Pos pos, std::string_view player) const {
    // The earlier value is put back instead of false, so a quiet ask nested in another does not
    // end the outer one's silence.
    const bool was_quiet = std::exchange(quiet_, true);
    const bool answer = is_protected(pos, player);
    quiet_ = was_quiet;
    return answer;
}

bool Protection::refuses(Pos pos, std::string_view player) {
    if (!is_protected(pos, player)) return false;
    report_violation(pos, player);
    return true;
}

void Protection::wrap(std::function<bool(Pos, std::string_view, const Query&)> wrapper) {
    // With A wrapped first and B second, B runs first and receives A as `earlier`. A wrapper that
    // does not call `earlier` overrides it.
    query_ = [wrapper = std::move(wrapper), earlier = std::move(query_)](Pos pos, std::string_view player) {
        return wrapper(pos, player, earlier);
    };
}

}  // namespace ostwyn
