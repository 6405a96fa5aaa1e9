/*
 * Builds the table of what each food does when eaten, grouped by the package it depends on.
 * register_hunger walks the groups in order, skips those whose package or variant is not there,
 * and gives the remaining items an eat handler made from their Meal. Since a later row wins over
 * an earlier one for the same item, the order of the groups carries meaning and has to survive any
 * rearranging. The rows of the group berry_bushes follow a naming pattern and come from
 * berry_foods; the rest are written out.
 */
#include "mods/hud/foods.h"

namespace ostwyn::hud {
namespace {

// Makes the 23 rows of the group berry_bushes: four for each of five berries and three for
// mixed_berry. The item names start with "bushes:" although the group asks for the package
// berry_bushes. They are put together at run time, so Food::item has to own its text. The package,
// variant and also_needs fields are only views and must be given text that outlives the table, as
// literals do.
std::vector<Food> berry_foods() {
    std::vector<Food> foods;
    for (const std::string_view berry :
         {"strawberry", "blackberry", "blueberry", "raspberry", "gooseberry", "mixed_berry"}) {
        // The mixture gets no row as a plain berry, only its pies and its basket. For strawberry
        // this row gives 1 point, which replaces the 2 points from the group bushes when both
        // packages are installed.
        if (berry != "mixed_berry") foods.push_back({concat("bushes:", berry), {1}});
        foods.push_back({concat("bushes:", berry, "_pie_raw"), {2}});
        foods.push_back({concat("bushes:", berry, "_pie_cooked"), {5}});
        // The berry comes last here, as in bushes:basket_blueberry, while the pies put it before
        // the suffix, as in bushes:blueberry_pie_raw.
        foods.push_back({concat("bushes:basket_", berry), {15}});
    }
    return foods;
}

}  // namespace

// A lone number in a meal's braces is its saturation, so {"farming:bread", {4}} feeds 4 points;
// other effects are named and default to none. A third value in a food row is also_needs, and in a
// group it is the variant: the cactus bucket also needs the package bucket, and the second farming
// group needs the variant redo. That group must stay below the first farming group and
// extra_crops, because it raises farming:bread from 4 to 6 and farming:pumpkin_bread from 4 to 9.
std::vector<FoodGroup> food_table() {
    // clang-format off
    return {
        {"", {{"default:apple", {2}}}},
        {"farming", {{"farming:bread", {4}}}},
        {"mobs", {{"mobs:meat", {6}}, {"mobs:meat_raw", {3}}, {"mobs:rat_cooked", {5}}}},
        {"orchard", {
            {"orchard:coconut_milk", {1}}, {"orchard:raw_coconut", {2}}, {"orchard:acorn_muffin", {3}},
            {"orchard:spruce_nuts", {1}}, {"orchard:pine_nuts", {1}}, {"orchard:fir_nuts", {1}},
        }},
        {"dwarves", {
            {"dwarves:beer", {2}}, {"dwarves:apple_cider", {1}}, {"dwarves:midus", {2}},
            {"dwarves:tequila", {2}}, {"dwarves:tequila_with_lime", {2}}, {"dwarves:sake", {2}},
        }},
        {"butchery", {
            {"butchery:milk", {2}}, {"butchery:raw_meat", {3}}, {"butchery:raw_pork", {3}},
            {"butchery:raw_beef", {3}}, {"butchery:raw_chicken", {3}}, {"butchery:raw_lamb", {3}},
            {"butchery:raw_venison", {3}},
            {"butchery:undead_meat", {.saturation = 3, .poison_seconds = 3}},
            {"butchery:toxic_meat", {.saturation = 3, .poison_seconds = 5}},
            {"butchery:ostrich_meat", {3}}, {"butchery:blue_white_fish", {2}}, {"butchery:clownfish", {2}},
        }},
        {"fishing", {
            {"fishing:fish_raw", {2}}, {"fishing:fish_cooked", {5}}, {"fishing:sushi", {6}},
            {"fishing:shark", {4}}, {"fishing:shark_cooked", {8}}, {"fishing:pike", {4}},
            {"fishing:pike_cooked", {8}},
        }},
        {"rock_salt", {{"rock_salt:lump", {1}}}},
        {"bushes", {
            {"bushes:sugar", {1}}, {"bushes:strawberry", {2}}, {"bushes:berry_pie_raw", {3}},
            {"bushes:berry_pie_cooked", {4}}, {"bushes:basket_pies", {15}},
        }},
        {"berry_bushes", berry_foods()},
        {"mushroom", {{"mushroom:brown", {1}}, {"mushroom:red", {.saturation = 1, .poison_seconds = 3}}}},
        {"allotment", {
            {"allotment:carrot", {3}}, {"allotment:cucumber", {2}}, {"allotment:corn", {3}},
            {"allotment:potato", {4}}, {"allotment:baked_potato", {5}}, {"allotment:raspberry", {3}},
        }},
        {"extra_crops", {
            {"extra_crops:carrot", {3}}, {"extra_crops:banana", {2}}, {"extra_crops:orange", {2}},
            {"farming:pumpkin_bread", {4}}, {"extra_crops:strawberry", {2}}, {"extra_crops:tomato", {2}},
            {"extra_crops:potato", {4}}, {"extra_crops:rhubarb", {2}},
        }},
        {"pantry", {
            {"pantry:dandelion_milk", {1}}, {"pantry:sugar", {1}}, {"pantry:short_bread", {4}},
            {"pantry:cream", {1}}, {"pantry:chocolate", {2}}, {"pantry:cupcake", {2}},
            {"pantry:strawberry_shortcake", {2}}, {"pantry:cake", {3}}, {"pantry:chocolate_cake", {3}},
            {"pantry:carrot_cake", {3}}, {"pantry:pie_crust", {3}}, {"pantry:apple_pie", {3}},
            {"pantry:rhubarb_pie", {2}}, {"pantry:banana_pie", {3}}, {"pantry:pumpkin_pie", {3}},
            {"pantry:cookies", {2}}, {"pantry:burger", {5}}, {"pantry:potato_slices", {2}},
            {"pantry:potato_chips", {3}}, {"pantry:casserole", {3}}, {"pantry:glass_flute", {2}},
            {"pantry:orange_juice", {2}}, {"pantry:apple_juice", {2}}, {"pantry:apple_cider", {2}},
            {"pantry:cider_rack", {2}},
        }},
        {"fruit", {{"fruit:apple", {2}}, {"fruit:pear", {2}}, {"fruit:bananna", {3}}, {"fruit:orange", {2}}}},
        {"mushroom_meal", {{"mushroom_meal:meal", {4}}}},
        {"seaplants", {
            {"seaplants:kelpgreen", {1}}, {"seaplants:kelpbrown", {1}}, {"seaplants:seagrassgreen", {1}},
            {"seaplants:seagrassred", {1}}, {"seaplants:seasaladmix", {6}},
            {"seaplants:kelpgreensalad", {1}}, {"seaplants:kelpbrownsalad", {1}},
            {"seaplants:seagrassgreensalad", {1}}, {"seaplants:seagrassgreensalad", {1}},
        }},
        {"roasts", {
            {"roasts:pork", {6}}, {"roasts:ostrich", {6}}, {"roasts:beef", {6}}, {"roasts:chicken", {6}},
            {"roasts:lamb", {6}}, {"roasts:venison", {6}}, {"roasts:fish", {6}},
        }},
        {"creatures", {
            {"creatures:meat", {6}}, {"creatures:flesh", {3}},
            {"creatures:rotten_flesh", {.saturation = 3, .poison_seconds = 3}},
        }},
        {"wilds", {
            {"wilds:strawberry", {1}}, {"wilds:banana", {4}}, {"wilds:pine_nuts", {1}},
            {"wilds:bamboo_sprout", {.saturation = 0, .poison_seconds = 3}},
            {"wilds:fern_tubers", {1}}, {"wilds:banana_bread", {7}}, {"wilds:mushroom_plant", {2}},
            {"wilds:coconut_slice", {2}},
            {"wilds:golden_apple", {.saturation = 4, .heal = 10}},
            {"wilds:wild_onion", {2}},
            {"wilds:mushroom_soup", {.saturation = 4, .replacement = "wilds:bowl"}},
            {"wilds:cooked_mushroom_soup", {.saturation = 6, .replacement = "wilds:bowl"}},
            {"wilds:hearty_stew", {.saturation = 6, .replacement = "wilds:bowl", .poison_seconds = 3}},
            {"wilds:cooked_hearty_stew", {.saturation = 10, .replacement = "wilds:bowl"}},
            {"wilds:cactus_bucket", {.saturation = 2, .replacement = "bucket:bucket_empty"}, "bucket"},
            {"wilds:raw_fish", {2}}, {"wilds:cooked_fish", {5}}, {"wilds:seaweed", {1}},
            {"wilds:yellow_leaves", {.saturation = 1, .heal = 1}},
            {"wilds:sashimi", {4}},
        }},
        {"farming", {
            {"farming:bread", {6}}, {"farming:potato", {1}}, {"farming:baked_potato", {6}},
            {"farming:cucumber", {4}}, {"farming:tomato", {4}}, {"farming:carrot", {3}},
            {"farming:carrot_gold", {.saturation = 6, .heal = 8}},
            {"farming:corn", {3}}, {"farming:corn_cob", {5}}, {"farming:melon_slice", {2}},
            {"farming:pumpkin_slice", {1}}, {"farming:pumpkin_bread", {9}},
            {"farming:coffee_cup", {.saturation = 2, .replacement = "farming:drinking_cup"}},
            {"farming:coffee_cup_hot", {.saturation = 3, .replacement = "farming:drinking_cup", .heal = 2}},
            {"farming:cookie", {2}}, {"farming:chocolate_dark", {3}}, {"farming:donut", {4}},
            {"farming:donut_chocolate", {6}}, {"farming:donut_apple", {6}}, {"farming:raspberries", {1}},
            {"farming:smoothie_raspberry", {.saturation = 2, .replacement = "vessels:drinking_glass"}, "vessels"},
            {"farming:rhubarb", {1}}, {"farming:rhubarb_pie", {6}},
        }, "redo"},
        {"morvash", {
            {"morvash:uley", {3}}, {"morvash:meat", {6}}, {"morvash:rat_cooked", {5}},
            {"morvash:med_cooked", {4}},
            {"morvash:bucket_milk", {.saturation = 4, .replacement = "bucket:bucket_empty"}, "bucket"},
        }},
        {"smallholding", {
            {"smallholding:carrot", {3}}, {"smallholding:corn", {3}}, {"smallholding:melon_part", {2}},
            {"smallholding:cake", {3}},
        }},
        {"livestock", {{"livestock:meat", {6}}}},
        {"vineyard", {{"vineyard:grapes", {2}}, {"vineyard:wine_bottle", {1}}}},
    };
    // clang-format on
}

}  // namespace ostwyn::hud
