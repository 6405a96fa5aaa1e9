/*
 * Books and paper are written on through the screen that a left click opens, and the text is then
 * looked for on the stacks. It must survive a restart and stay with a stack of three as a whole.
 * What counts on sending is the item in hand at that moment, not the one that opened the screen.
 */
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

struct Writing : GameTest {
    Writing() : GameTest(only({"default", "brevik", "tessap"})) {}
};

TEST_F(Writing, ATextStaysWithItsStack) {
    const std::string text = "Dear [reader];\n\"two\" lines\\";
    for (const auto& [item, label] : {std::pair{"default:book", "Book"}, {"default:paper", "Note"}}) {
        auto ann = join("ann");
        ann.hold(concat(item, " 3"));
        ann.left_click();
        ann.press("ok", {{"text", text}});
        EXPECT_FALSE(ann.has_screen_open());

        restart();
        ann = rejoin("ann");
        ann.left_click();
        const ui::TextArea area = ann.screen().all<ui::TextArea>().at(0);
        EXPECT_EQ(area.label, label);
        EXPECT_EQ(area.text, text);
        ann.close_screen();
        EXPECT_EQ(ann.wielded(), (ItemStack{item, 3, 0, text}));
        ann.leave();
    }
}

// Paper can be written on too, but not through a screen opened with a book: the text is dropped.
TEST_F(Writing, ABooksTextGoesIntoNothingButABook) {
    auto ann = join("ann");
    ann.hold("default:book");
    ann.left_click();
    ann.hold("default:paper");
    ann.press("ok", {{"text", "lost"}});
    EXPECT_EQ(ann.wielded(), ItemStack{"default:paper"});
}

TEST_F(Writing, TheTextGoesToTheBookInHandWhenItIsSent) {
    auto ann = join("ann");
    ann.main().set(1, {"default:book"});
    ann.hold("default:book");
    ann.left_click();
    ann.select_slot(1);
    ann.press("ok", {{"text", "second"}});
    EXPECT_EQ(ann.main().get(1).text, "second");
    EXPECT_EQ(ann.main().get(0).text, "");
}

}  // namespace
}  // namespace ostwyn
