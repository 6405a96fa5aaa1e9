/*
 * Registers one shaped recipe, a full three-by-three grid of fragments, when the package is
 * constructed.
 */
#include "mods/mesemoney/mesemoney.h"

namespace ostwyn::mesemoney {

Mesemoney::Mesemoney(Engine& engine) {
    constexpr std::string_view bit = "default:mese_crystal_fragment";
    engine.recipes.add_shaped("default:mese_crystal", {{bit, bit, bit}, {bit, bit, bit}, {bit, bit, bit}});
}

}  // namespace ostwyn::mesemoney
