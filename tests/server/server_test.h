#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "server/server.h"
#include "tests/support/game_test.h"

namespace ostwyn {

/// A browser's page without the browser: it keeps the messages and the blocks that it is sent.
class Page : public Peer {
public:
    explicit Page(const Seconds& now) : now_(now) {}

    void say(std::string_view type, Value::Table fields = {}) {
        say_raw(messages::make(type, std::move(fields)));
    }
    void say_raw(std::string text) { said_.push_back({std::move(text), now_}); }
    /// Under the last placement that it was told of.
    void move_to(Vec3 position);

    /// The messages of that type since the last call.
    Value::List take(std::string_view type) { return std::exchange(messages_[std::string(type)], {}); }
    /// Empty while the connection stands.
    std::string goodbye() const;
    KindId kind_at(Pos cell) const { return blocks.at(block_of(cell)).kinds[index_in_block(cell)]; }
    PackedLight light_at(Pos cell) const { return blocks.at(block_of(cell)).light[index_in_block(cell)]; }

    struct Copy {
        std::array<KindId, block_volume> kinds;
        std::array<PackedLight, block_volume> light;
    };
    std::map<Pos, Copy> blocks;
    /// The blocks that came with their cells, in order.
    std::vector<Pos> arrivals;
    /// All text that it was ever sent.
    std::string transcript;
    /// Every message that it was sent, in order, and every byte of the blocks.
    Value::List history;
    std::string block_bytes;
    std::uint32_t placement = 0;
    std::size_t unread = 0;
    /// The client's address, and whether it is this machine's own.
    std::string from = "192.0.2.1";
    bool local = false;

    std::string address() const override { return from; }
    bool is_local() const override { return local; }
    bool is_open() const override { return open_; }
    std::string end_cause() const override { return cause_; }
    std::vector<Received> receive() override { return std::exchange(said_, {}); }
    void send(Frame kind, std::string bytes) override;
    std::size_t backlog() const override { return unread; }
    void close() override { open_ = false; }
    /// As a page, a proxy or the network between them would end it.
    void hang_up(std::string cause) {
        cause_ = std::move(cause);
        open_ = false;
    }

private:
    void read_blocks(std::string_view bytes);
    void read_message(const Value& message);

    const Seconds& now_;
    bool open_ = true;
    std::string cause_;
    std::vector<Received> said_;
    std::map<std::string, Value::List> messages_;
};

/// A server over a plain with its top at y 0, with a few nodes of its own.
class ServerTest : public GameTest {
protected:
    static constexpr Seconds stone_seconds = 3;

    ServerTest();

    Server& server();
    void restart_server();
    /// Steps the server, with real time passing at the same rate.
    void run(Seconds seconds = step_seconds);

    Page& connect();
    /// Returns once the server has let the page in or refused it.
    Page& knock(std::string_view name, std::string_view password = "secret", std::string_view token = "");
    /// As `knock`, from a page at another address.
    Page& knock_from(std::string_view address, std::string_view name, std::string_view password = "secret");
    /// Returns once the server has let the page in or refused it.
    Page& await_verdict(Page& page);
    /// The player stands at `start_position`, and the page has the blocks around.
    Page& enter(std::string_view name);
    Player player(std::string_view name) { return engine().players.find(name); }

    Seconds now = 1000;

private:
    std::vector<std::shared_ptr<Page>> pages_;
    std::optional<Server> server_;
};

}  // namespace ostwyn
