// Each line is a message from the page of a player who has just joined, and the first is also sent by a
// visitor who has not. "$serial" and "$placement" stand for what the page was last told, and a line that
// holds only "." lets a second pass.

#include <thread>

#include "server/server.h"
#include "tests/fuzz/playground.h"

namespace ostwyn {
namespace {

class ScriptedPage : public Peer {
public:
    void say(const std::string& text, Seconds now) {
        const std::string filled =
            replace_all(replace_all(text, "$serial", concat(serial_)), "$placement", concat(placement_));
        said_.push_back({filled, now});
    }
    bool is_welcome() const { return welcome_; }

    std::string address() const override { return "192.0.2.1"; }
    bool is_local() const override { return false; }
    bool is_open() const override { return open_; }
    std::vector<Received> receive() override { return std::exchange(said_, {}); }
    std::size_t backlog() const override { return 0; }
    void close() override { open_ = false; }

    void send(Frame kind, std::string bytes) override {
        // The first frame is long, and always the same.
        if (kind == Frame::binary || !std::exchange(welcome_, true)) return;
        const auto frame = deserialize(bytes);
        require(frame && frame->is_list(), "a page is sent what it cannot read");
        for (const Value& message : frame->list()) {
            if (message["type"] == "screen") serial_ = message["serial"].whole().value();
            if (message["type"] == "screen_closed") serial_ = 0;
            if (message["type"] == "place") placement_ = message["placement"].whole().value();
        }
    }

private:
    std::vector<Received> said_;
    bool open_ = true, welcome_ = false;
    int serial_ = 0, placement_ = 0;
};

struct ServedPlayground : Playground {
    std::shared_ptr<ScriptedPage> connect(const std::string& first_message) {
        const auto page = std::make_shared<ScriptedPage>();
        server.connect(page, now);
        page->say(first_message, now);
        return page;
    }
    void serve() { server.step(now += step_seconds); }

    Server server{engine,
                  {.passwords_file = folder.path() / "passwords.json",
                   .password_effort = Accounts::Effort::least,
                   .view_range = 1}};
    Seconds now = 0;
};

}  // namespace

void try_input(std::string_view input) {
    static Reused<ServedPlayground> worlds;
    ServedPlayground& world = worlds.tidied();
    const std::vector<std::string> lines = split(input, "\n");
    if (lines.empty()) return;

    for (const char* stack :
         {"default:chest 9", "default:sign_wall 9", "default:apple 9", "default:pick_steel"})
        world.engine.dropped_items.give_or_drop(world.bob, ItemStack::parse(stack));
    world.engine.players.leave(world.bob);
    const auto page = world.connect(R"({"type": "join", "name": "bob", "password": "secret"})");
    const auto visitor = world.connect(lines.front());
    while (!page->is_welcome()) {
        world.serve();
        std::this_thread::yield();  // The password is checked on another thread.
    }

    for (const std::string& line : lines) {
        if (line != ".") {
            page->say(line, world.now);
            continue;
        }
        world.serve();
        world.now += 1;
    }
    page->close();
    visitor->close();
    world.serve();
    world.step();
}

}  // namespace ostwyn
