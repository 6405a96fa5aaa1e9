/*
 * Hands default:paper to brevik's make_writable when the package is constructed.
 */
#include "mods/brevik/brevik.h"
#include "mods/tessap/tessap.h"

namespace ostwyn::tessap {

Tessap::Tessap(Engine& engine) {
    brevik::make_writable(engine, "default:paper", "Note");
}

}  // namespace ostwyn::tessap
