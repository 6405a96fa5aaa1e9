#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostwyn::ctf {

class Ctf;

/// A pair of teams, in no order, and the state that was decided for it.
struct DiploEntry {
    std::string one, two, state;
};

/// Every pair of teams stands at "war", "peace" or "alliance". A step towards friendship is a request on the
/// other team's board until it is accepted; a step away from it takes effect at once.
class Diplomacy {
public:
    enum class Move { offer_peace, end_alliance, declare_war, offer_alliance, withdraw_offer };

    explicit Diplomacy(Ctf& ctf);

    /// The configured default for a pair that was never decided.
    std::string get(std::string_view one, std::string_view two);
    /// Does not save.
    void set(const std::string& one, const std::string& two, std::string state);
    /// The state that team one has offered on team two's board.
    std::optional<std::string> check_requests(std::string_view one, std::string_view two);
    /// Takes that offer off the board. Does not save.
    void cancel_requests(std::string_view one, std::string_view two);

    // What a player does for their own team. Without the right to manage it, or where the pair's state and
    // requests do not allow the move, nothing happens.

    void make_move(std::string_view player, Move move, const std::string& other);
    /// Accepts or refuses the request at this place of the team's board, counted from 1.
    void answer_offer(std::string_view player, int place, bool accept);

    std::vector<DiploEntry> diplo;

private:
    DiploEntry* entry_of(std::string_view one, std::string_view two);
    bool may_deal_with(std::string_view player, std::string_view other);
    void offer(const std::string& own, const std::string& other, std::string state);

    Ctf& ctf_;
};

}  // namespace ostwyn::ctf
