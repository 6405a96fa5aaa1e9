#pragma once

#include <string>

#include "engine/engine.h"

namespace ostwyn::brevik {

/// Using a registered item then opens its text for editing, on a screen that is named after the item. The
/// text is the stack's own, so it goes wherever the stack goes.
void make_writable(Engine& engine, const std::string& item, const std::string& label);

/// Makes books writable.
class Brevik : public Package {
public:
    explicit Brevik(Engine& engine);
};

}  // namespace ostwyn::brevik
