/*
 * Plays the browser's side of a connection and drives the server on a clock of its own. A test
 * queues messages with `say`, `run` steps the server, and what that sends arrives in `send`, which
 * sorts text into messages by type and unpacks binary frames into copies of the blocks. The server
 * is built at its first use, so a test has to change `options` before that.
 */
#include "tests/server/server_test.h"

#include <chrono>
#include <thread>

namespace ostwyn {

void Page::move_to(Vec3 position) {
    say("move", {{"placement", placement},
                 {"position", messages::triple(position)},
                 {"velocity", messages::triple({})},
                 {"look", messages::triple({0, 0, 1})},
                 {"keys", Value::List{"forward"}}});
}

// Reads the first goodbye kept, so a test must not `take` that type before: that leaves an empty
// list, in which `at(0)` finds nothing. A page that closed without a goodbye gives an empty text
// too.
std::string Page::goodbye() const {
    const auto found = messages_.find("goodbye");
    return found == messages_.end() || open_ ? "" : found->second.at(0)["reason"].text().value();
}

void Page::send(Frame kind, std::string bytes) {
    if (kind == Frame::binary) {
        block_bytes += bytes;
        return read_blocks(bytes);
    }
    transcript += bytes;
    const Value frame = deserialize(bytes).value();
    for (const Value& message : frame.list()) read_message(message);
}

void Page::read_message(const Value& message) {
    const std::string type = message["type"].text().value();
    messages_[type].push_back(message);
    history.push_back(message);
    if (type == "place") placement = static_cast<std::uint32_t>(message["placement"].whole().value());
    if (type == "forget")
        for (const Value& block : message["blocks"].list()) blocks.erase(block.pos().value());
    // Cells are read from a message of any type, each as x, y, z and the new kind. `at` throws for
    // a block that the page was never sent or was told to forget.
    for (const Value& change : message["cells"].list()) {
        const auto part = [&](std::size_t index) { return change.list().at(index).whole().value(); };
        const Pos cell{part(0), part(1), part(2)};
        blocks.at(block_of(cell)).kinds[index_in_block(cell)] = static_cast<KindId>(part(3));
    }
}

void Page::read_blocks(std::string_view bytes) {
    std::size_t offset = 0;
    const auto read8 = [&] { return static_cast<std::uint8_t>(bytes.at(offset++)); };
    const auto read16 = [&] {
        // The low byte is read in a statement of its own because the operands of `|` have no fixed
        // order. 0xFE and then 0xFF give -2.
        const int low = read8();
        return static_cast<std::int16_t>(low | read8() << 8);
    };
    const auto read_runs = [&](auto& values, auto read_value) {
        for (std::size_t index = 0; index < values.size();) {
            // A run is a length and then one value: length 5 at index 0 fills 0 to 4, and the next
            // starts at 5. The runs end when the array is full.
            const std::size_t end = index + static_cast<std::size_t>(read16());
            for (const auto value = read_value(); index < end; ++index) values.at(index) = value;
        }
    };

    while (offset < bytes.size()) {
        // Braces read x, y and z in this order; parentheses would not promise it.
        const Pos pos{read16(), read16(), read16()};
        // Zero means that only light follows, for a block that the page must already have, or `at`
        // below throws.
        if (read8() != 0) {
            arrivals.push_back(pos);
            read_runs(blocks[pos].kinds, [&] {
                const auto kind = static_cast<KindId>(read16());
                read8();
                return kind;
            });
        }
        read_runs(blocks.at(pos).light, read8);
    }
}

ServerTest::ServerTest() {
    options.view_range = 2;
    add_package("test", [](Engine& engine) {
        Items& items = engine.items;
        items.register_craft_item(":", {.tool = ToolCapabilities{.digs = {{"cracky", {{{1, stone_seconds}}}}},
                                                                 .damage = {{"fleshy", 8}}}});
        items.register_node("test:stone", {.groups = {{"cracky", 1}}});
        items.register_node("test:lamp", {.light_passes = true, .light = 12});
        items.register_node("test:ladder", {.form = Form::flat, .walkable = false, .climbable = true});
        items.register_node("test:door",
                            {.form = Form::boxes, .boxes = {{{-0.5, -0.5, -0.5}, {0.5, 0.5, -0.4}}}});
        items.register_alias("mapgen_cobble", "test:stone");
        engine.objects.register_entity("test:crate", {.make = behaviour<Entity>()});
    });
}

Server& ServerTest::server() {
    if (!server_)
        server_.emplace(engine(), ServerOptions{.passwords_file = folder.path() / "passwords.json",
                                                .password_effort = Accounts::Effort::least,
                                                .view_range = options.view_range,
                                                .media = {"hat.png"}});
    return *server_;
}

void ServerTest::restart_server() {
    // The server was built on `engine()`, so it is stopped and gone before `crash()`. The next
    // call of `server()` builds another, to which the old pages are not connected.
    EXPECT_TRUE(server().stop());
    server_.reset();
    crash();
}

void ServerTest::run(Seconds seconds) {
    // Rounded, since the quotient may fall just short of a whole number and would lose a step.
    for (auto steps = std::lround(seconds / step_seconds); steps > 0; --steps)
        server().step(now += step_seconds);
}

Page& ServerTest::connect() {
    server().connect(pages_.emplace_back(std::make_shared<Page>(now)), now);
    return *pages_.back();
}

Page& ServerTest::knock(std::string_view name, std::string_view password, std::string_view token) {
    Page& page = connect();
    page.say("join", {{"name", name}, {"password", password}, {"token", token}});
    return await_verdict(page);
}

Page& ServerTest::knock_from(std::string_view address, std::string_view name, std::string_view password) {
    Page& page = connect();
    page.from = address;
    page.say("join", {{"name", name}, {"password", password}});
    return await_verdict(page);
}

Page& ServerTest::await_verdict(Page& page) {
    // The transcript is never cleared, so this waits for the first text only, a refusal as well as
    // a welcome, and returns at once for a page that has had some.
    while (page.transcript.empty()) {
        run();
        std::this_thread::sleep_for(
            std::chrono::milliseconds(1));  // the password is checked on another thread
    }
    return page;
}

Page& ServerTest::enter(std::string_view name) {
    Page& page = knock(name);
    player(name).set_position(start_position);
    run(6);
    // Drops the placements so far, so that a test's next `take` shows only later ones; `placement`
    // keeps its number for `move_to`.
    page.take("place");
    return page;
}

}  // namespace ostwyn
