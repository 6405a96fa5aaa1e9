/*
 * Checks that screens survive the way through values and text and back, that their written form
 * stays as clients expect it, and that malformed ones are refused whole. It also checks how
 * submitted fields give row numbers and the ends of names.
 */
#include "engine/ui/screen.h"

#include <gmock/gmock.h>

namespace ostwyn::ui {
namespace {

TEST(Screens, EveryElementReadsBackAsItWasStored) {
    const Rect at{0.5, 1, 2, 3};
    // Quotes, brackets, a backslash and a line break would spoil the text if they were not
    // escaped.
    const std::string text = "\"],{\\\n";
    const Screen screen{
        {8, 9},
        {carried_items({0, 5}), Slots{{1, 2}, InventoryRef::this_node(), "fuel", 2, 3, 4},
         Slots{.inventory = InventoryRef::node({1, -2, 3})},
         Slots{.inventory = InventoryRef::detached("bin")}, Label{{1, 2}, text}, Image{at, "a.png"},
         Button{at, "name", text, true}, ImageButton{at, "name", "a.png", "b.png"},
         ItemButton{at, "name", "t:wood"}, TextField{at, "name", "label", text, "key"},
         TextArea{at, "name", "label", text}, Checkbox{{1, 2}, "name", "label", true},
         DropDown{at, "name", {"a", text}, 2}, TextList{at, "name", {"a", ""}, 1}}};
    EXPECT_EQ(screen_from(deserialize(serialize(to_value(screen))).value()), screen);
}

TEST(Screens, AreWrittenAsClientsReadThem) {
    // Columns, rows and start are written even though the screen leaves them at their defaults.
    EXPECT_EQ(serialize(to_value(Screen{{8, 9}, {Slots{{1, 2}, InventoryRef::node({3, 4, 5}), "main"}}})),
              R"({"elements":[{"at":[1,2],"columns":1,"inventory":{"kind":"node","pos":[3,4,5]},)"
              R"("list":"main","rows":1,"start":0,"type":"slots"}],"size":[8,9]})");
}

TEST(Screens, OneMalformedElementSpoilsTheScreen) {
    for (const char* element :
         {R"({"type":"dial"})", R"({"type":"label","at":[1]})", R"({"type":"text_list","rows":[1]})",
          R"({"type":"slots","inventory":{"kind":"node"}})"}) {
        // The size is valid, so only the element can be the reason for a refusal.
        const Value screen = Value::Table{{"size", Value::List{1, 1}},
                                          {"elements", Value::List{deserialize(element).value()}}};
        EXPECT_FALSE(screen_from(screen)) << element;
    }
    EXPECT_FALSE(screen_from({}));
}

TEST(Fields, GiveRowsAndDataInNames) {
    // The row is the first number, 12, and not the 3 after it. A number too large for an int gives
    // no row.
    const Fields fields{{"list", "CHG:12:3"}, {"huge", "CHG:99999999999"}, {"buy_a", ""}, {"buy_b", "x"}};
    EXPECT_EQ(fields.row("list"), 12);
    for (const char* name : {"huge", "buy_b", "absent"}) EXPECT_FALSE(fields.row(name)) << name;
    EXPECT_THAT(fields.names_after("buy_"), testing::ElementsAre("a", "b"));
}

}  // namespace
}  // namespace ostwyn::ui
