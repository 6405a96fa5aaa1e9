/*
 * Sends chat through two filters whose answers a test can set, and checks who hears it. The
 * filters read for_bob at the moment they are asked, so a test can change their answers between
 * messages, and they note each question in asked, which a test clears before the part that it
 * examines.
 */
#include "mods/support/chat_filter/chat_filter.h"
#include "tests/support/game_test.h"

namespace ostwyn {
namespace {

using chat_filter::ChatFilter;
using Answer = ChatFilter::Answer;

/// Two filters, which answer for bob as the test says and make no decision for anybody else.
class ChatFiltering : public GameTest {
protected:
    ChatFiltering() : GameTest(only({"chat_filter"})) {
        add_package("filters", [this](Engine& engine) {
            // The filters take i by value, as this loop is long over when they are asked.
            for (int i = 0; i < 2; ++i)
                engine.packages.get<ChatFilter>().register_filter(
                    [this, i](std::string_view sender, std::string_view recipient, std::string_view message) {
                        asked.push_back(concat(i, ": ", sender, " to ", recipient, ": ", message));
                        return recipient == "bob" ? for_bob[i] : Answer::no_decision;
                    });
        });
    }

    Answer for_bob[2] = {Answer::no_decision, Answer::no_decision};
    Lines asked;
};

TEST_F(ChatFiltering, AMessageReachesEachRecipientUnlessAFilterRefusesIt) {
    auto ann = join("ann"), bob = join("bob");
    const Answer none = Answer::no_decision, refuse = Answer::do_not_deliver, deliver = Answer::deliver;
    const struct {
        Answer first, second;
        bool reaches_bob;
    } cases[] = {
        {none, none, true},    {deliver, none, true},    {none, deliver, true},    {refuse, none, false},
        {none, refuse, false}, {deliver, refuse, false}, {refuse, deliver, false},
    };
    // One refusal is enough, whether the other filter comes before or after it, and even where
    // that one says deliver. heard() must give just what came since it was last called, or the
    // line of an earlier row would spoil a row that expects none.
    for (const auto& row : cases) {
        for_bob[0] = row.first, for_bob[1] = row.second;
        asked.clear();
        EXPECT_THAT(ann.say("hi"), ElementsAre("<ann> hi"));
        EXPECT_EQ(bob.heard(), row.reaches_bob ? Lines{"<ann> hi"} : Lines{})
            << static_cast<int>(row.first) << ", " << static_cast<int>(row.second);
        // Every filter is asked about every recipient, the sender too, even after a refusal.
        EXPECT_THAT(asked, UnorderedElementsAre("0: ann to ann: hi", "1: ann to ann: hi", "0: ann to bob: hi",
                                                "1: ann to bob: hi"));
    }
}

TEST_F(ChatFiltering, CommandsAndWhatIsSentDirectlyAreNeverFiltered) {
    // Had this filter been asked, bob would miss both lines below.
    for_bob[0] = Answer::do_not_deliver;
    auto ann = join("ann"), bob = join("bob");
    asked.clear();

    EXPECT_THAT(bob.say("/help help"), ElementsAre(StartsWith("/help ")));
    engine().chat.announce("The server stops soon");
    engine().chat.tell(bob, "Only for bob");
    EXPECT_THAT(bob.heard(), ElementsAre("The server stops soon", "Only for bob"));
    EXPECT_THAT(asked, IsEmpty());
}

}  // namespace
}  // namespace ostwyn
