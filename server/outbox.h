#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "server/peer.h"

namespace ostwyn {

/// Adds an element to JSON that is between the brackets of a list.
inline void append_element(std::string& elements, std::string_view element) {
    if (!elements.empty()) elements += ',';
    elements += element;
}

/// What one player is to be told at the end of the step. It takes what is encoded already, so that something
/// that many see is encoded once.
class Outbox {
public:
    explicit Outbox(Peer& peer) : peer_(peer) {}

    void add(std::string_view message) { append_element(messages_, message); }
    void add_block(std::string_view record) { blocks_ += record; }
    /// With what earlier steps sent and has not left yet.
    std::size_t backlog() const { return peer_.backlog() + blocks_.size() + messages_.size(); }

    void flush() {
        if (!blocks_.empty()) peer_.send(Peer::Frame::binary, std::exchange(blocks_, {}));
        if (!messages_.empty()) peer_.send(Peer::Frame::text, '[' + std::exchange(messages_, {}) + ']');
    }

private:
    Peer& peer_;
    std::string blocks_, messages_;
};

}  // namespace ostwyn
