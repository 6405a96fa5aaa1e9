/*
 * Carries one player's messages into the engine and shows that player the world. Inward, receive()
 * finds the handler for the type, charges the traffic allowance and sets now_, which the handlers
 * read as the time of the message. Outward, show_blocks(), show_objects() and show_rest() are
 * called in this order in each step. The first of them settles which of the other two updates the
 * player's own state.
 */
#include "server/session.h"

#include <algorithm>

namespace ostwyn {
namespace {

/// A message counts as its handler's weight, and one more for so many bytes.
constexpr double weight_per_second = 200;
// A chat message of 1000 bytes costs 40 for its handler and 2 for its length, 42 in all.
constexpr double bytes_per_weight = 500;
// At 200 a second, 15 seconds allow a burst of 3000.
constexpr Seconds longest_burst = 15;

}  // namespace

struct Session::Handler {
    std::string_view type;
    void (Session::*handle)(const Request&);
    double weight = 1;
};

// A type that is not listed is refused by receive(), and an entry without a weight costs 1.
const Session::Handler Session::handlers[] = {
    {"move", &Session::move},       {"select", &Session::select},        {"left", &Session::left, 2},
    {"dig", &Session::dig, 2},      {"right", &Session::right, 4},       {"drop", &Session::drop, 4},
    {"respawn", &Session::respawn}, {"chat", &Session::chat, 40},        {"submit", &Session::submit, 5},
    {"close", &Session::close},     {"transfer", &Session::transfer, 2},
};

// The callback given to movement_ holds this, so a session has to stay where it was constructed.
// The server builds it in place for that.
Session::Session(Engine& engine, Player player, Outbox& outbox, BlockFeed& blocks, ObjectFeed& objects,
                 MediaCheck& media, std::optional<Allowance> traffic)
    : engine_(engine),
      player_(std::move(player)),
      outbox_(outbox),
      blocks_(blocks, outbox),
      object_feed_(objects),
      own_state_(engine, player_, outbox, media),
      traffic_(traffic.value_or(Allowance(weight_per_second, longest_burst))),
      movement_(engine.map, player_, [this](Pos block) { return blocks_.may_lack(block); }) {}

void Session::receive(const Request& request, const Peer::Received& message) {
    const auto* handler = std::ranges::find(handlers, request.text("type"), &Handler::type);
    if (handler == std::end(handlers)) Request::reject();

    // The message's own time is used rather than the step's, so several messages handled in one
    // step still keep their distances in time.
    now_ = message.at;
    if (!traffic_.spend(handler->weight + static_cast<double>(message.text.size()) / bytes_per_weight,
                        now_)) {
        // Whoever comes straight back has to wait for the allowance to fill again.
        traffic_.use_up(now_);
        throw Breach("This page sent too many messages.");
    }
    (this->*handler->handle)(request);
}

void Session::move(const Request& request) {
    movement_.move(request.number("placement"), request.vector("position"), request.vector("velocity"), now_);
    // A look of length zero has no direction to normalize, so the former one stays.
    if (const Vec3 look = request.vector("look"); look.length() > 0) player_.report_look(look.normalized());
    player_.report_keys(player_.is_dead() ? Keys{} : request.keys());
}

void Session::select(const Request& request) {
    const auto slot = static_cast<int>(request.number("slot"));
    // number() has already refused negative slots, so only the upper end is left to check.
    if (slot >= hotbar_slots) Request::reject();
    player_.select_slot(slot);
}

void Session::left(const Request& request) {
    const Pointed pointed = request.pointed(engine_.objects);
    // Worked out before last_punch_ is set anew, or the time since the last punch would come out
    // as zero. Only pointing at an object counts as a punch, while pointing at a node starts the
    // timing that dig() finishes.
    const auto since_last_punch = last_punch_ ? std::optional(now_ - *last_punch_) : std::nullopt;
    if (pointed.object) last_punch_ = now_;
    if (pointed.node) digging_.start(pointed.node->under, now_);
    engine_.input.left(player_, pointed, since_last_punch);
}

void Session::dig(const Request& request) {
    const Pos pos = request.cell("pos");
    // The cost depends on the item wielded and the node there at this moment; without one, the dig
    // is refused.
    const auto cost = engine_.items.dig_cost(player_.wielded().name, engine_.map.kind(pos));
    if (cost && digging_.finish(pos, cost->seconds, now_)) engine_.input.dig(player_, pos);
    // Done for a refused dig too, as the page may show the cell otherwise than the engine has it.
    blocks_.correct(pos);
}

void Session::right(const Request& request) {
    const Pointed pointed = request.pointed(engine_.objects);
    engine_.input.right(player_, pointed);
    if (!pointed.node) return;
    blocks_.correct(pointed.node->under);
    blocks_.correct(pointed.node->above);
}

void Session::drop(const Request& request) {
    engine_.input.drop(player_, request.count());
}

void Session::respawn(const Request& /*request*/) {
    engine_.players.respawn(player_);
}

void Session::chat(const Request& request) {
    engine_.input.chat(player_, request.text("text"));
}

void Session::submit(const Request& request) {
    if (is_for_open_screen(request)) engine_.input.submit(player_, request.fields(), request.flag("exit"));
}

void Session::close(const Request& request) {
    if (is_for_open_screen(request)) engine_.input.close(player_);
}

void Session::transfer(const Request& request) {
    if (is_for_open_screen(request))
        engine_.input.transfer(player_, request.slot("from"), request.slot("to"), request.count());
}

// A message for a screen that has been replaced meanwhile is ignored, not treated as a breach,
// since it may have been on its way. With no screen open, the inventory's fixed serial is the one
// that counts.
bool Session::is_for_open_screen(const Request& request) {
    const OpenScreen* open = engine_.screens.open_screen(player_);
    return request.number("serial") == (open ? open->serial : inventory_serial);
}

void Session::show_blocks(int most_new_blocks, Seconds now) {
    movement_.watch(now);
    blocks_.update(player_.position(), most_new_blocks);
    own_state_shares_out_ = own_state_.prepare();
}

// Runs beside other sessions' calls, so the player's own state is updated here only if prepare()
// allowed it. Otherwise show_rest() does it in turn, which makes one update a step either way.
void Session::show_objects() {
    object_feed_.update(objects_, player_.position(), outbox_);
    show_placement();
    if (own_state_shares_out_) own_state_.update();
}

void Session::show_rest() {
    if (!own_state_shares_out_) own_state_.update();
    own_state_.check_media();
}

void Session::show_placement() {
    // Nothing has been shown at first, so the first call sends a placement. Later ones send only
    // when the number has changed.
    if (shown_placement_ == movement_.placement()) return;
    Value::Table fields{{"position", messages::triple(player_.position())},
                        {"placement", movement_.placement()}};
    // Only the first placement sets the look, so later ones leave the player's view as it is.
    if (!shown_placement_) fields["look"] = messages::triple(player_.look());
    shown_placement_ = movement_.placement();
    outbox_.add(messages::make("place", std::move(fields)));
}

}  // namespace ostwyn
