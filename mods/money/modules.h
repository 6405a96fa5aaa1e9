/*
 * Declares the money mod's registration steps and the privilege name that its shops check.
 */
#pragma once

#include "mods/money/money.h"

namespace ostwyn::money {

inline constexpr char money_admin[] = "money_admin";

void register_command(Engine& engine, Money& money);
void register_money_shops(Engine& engine, Money& money);
void register_barter_shops(Engine& engine);

}  // namespace ostwyn::money
