#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace ostwyn {

/// Logs each media name that has no file, the first time that it comes up. Pages show a placeholder for it.
class MediaCheck {
public:
    /// Goes through the definitions, and from then on through the sounds and particles that are played.
    MediaCheck(Engine& engine, const std::vector<std::string>& files);
    MediaCheck(const MediaCheck&) = delete;
    MediaCheck& operator=(const MediaCheck&) = delete;

    void check(const Appearance& appearance);
    void check(const ui::Hud& hud);
    void check(const ui::Screen& screen);

private:
    void check(const ItemDef& kind);
    void check(const Sound& sound);
    void check_image(std::string_view expression);
    void check_file(const std::string& name);

    Log& log_;
    /// The files, and the names that have been logged.
    std::set<std::string> known_;
};

}  // namespace ostwyn
