/*
 * Answers one JSON request line with one JSON reply line. answer() parses the request, perform()
 * finds the method for its "do" field in a table, and reply() wraps the result together with the
 * events gathered so far. A std::exception on the way becomes a reply with "ok" false, so a bad
 * request does not end the session.
 */
#include "tools/driver/driver.h"

#include <utility>

namespace ostwyn {
namespace {

Value to_value(const Happening& happening) {
    const auto& [type, label, text] = happening;
    switch (type) {
        case Happening::Type::chat: return Value::Table{{"type", "chat"}, {"to", label}, {"text", text}};
        case Happening::Type::log: return Value::Table{{"type", "log"}, {"level", label}, {"text", text}};
        case Happening::Type::print: return Value::Table{{"type", "print"}, {"text", text}};
        // A sound leaves the switch for the return below it.
        case Happening::Type::sound: break;
    }
    return Value::Table{{"type", "sound"}, {"name", text}};
}

}  // namespace

std::string Driver::answer(std::string_view line) {
    try {
        const auto fields = deserialize(line);
        if (!fields || !fields->is_table()) throw BadRequest("a request is a JSON object on one line");
        return reply(perform(Request(*fields)));
    } catch (const std::exception& fault) {
        // When perform() throws, reply() is not reached, so events gathered until then wait in the
        // game for the next successful reply.
        return serialize(Value::Table{{"ok", false}, {"error", fault.what()}});
    }
}

std::string Driver::reply(Value result) {
    // Settling comes first, so that what it sets off is among this reply's events.
    game_.settle();
    // The exchange leaves an empty list behind, so an event is told once.
    const auto events = Value::list_of(std::exchange(game_.happenings, {}),
                                       [](const Happening& happening) { return to_value(happening); });
    return serialize(Value::Table{{"ok", true}, {"result", std::move(result)}, {"events", events}});
}

Value Driver::perform(const Request& request) {
    // A new request needs both a method and a row here; a verb without a row ends in the
    // BadRequest below.
    static constexpr std::pair<std::string_view, Value (Driver::*)(const Request&)> verbs[] = {
        {"join", &Driver::join},           {"leave", &Driver::leave},
        {"respawn", &Driver::respawn},     {"pose", &Driver::pose},
        {"chat", &Driver::chat},           {"left", &Driver::left},
        {"right", &Driver::right},         {"dig", &Driver::dig},
        {"drop", &Driver::drop},           {"submit", &Driver::submit},
        {"close", &Driver::close},         {"transfer", &Driver::transfer},
        {"step", &Driver::step},           {"time", &Driver::time},
        {"fill", &Driver::fill},           {"node", &Driver::node},
        {"count", &Driver::count},         {"spawn", &Driver::spawn},
        {"objects", &Driver::objects},     {"player", &Driver::player},
        {"set_list", &Driver::set_list},   {"recipe", &Driver::recipe},
        {"catalogue", &Driver::catalogue},
    };
    const std::string asked = request.text("do");
    for (const auto& [verb, perform_it] : verbs)
        if (verb == asked) return (this->*perform_it)(request);
    throw BadRequest(concat("there is no request \"", asked, "\""));
}

Player Driver::actor(const Request& request) const {
    const std::string name = request.text("player");
    Player found = engine_.players.find(name);
    // A Player that refers to nobody tests as false.
    if (!found) throw BadRequest(concat("no player named ", name, " is connected"));
    return found;
}

}  // namespace ostwyn
