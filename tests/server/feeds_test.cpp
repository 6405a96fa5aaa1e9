/*
 * Checks what the server sends to each connected page: blocks, node metadata, objects, screens and
 * sounds. A test lets players in with enter, changes the world through the engine, and calls run
 * so that the changes reach the pages. It then reads the Page, whose blocks are its copy of the
 * map and whose take hands over the messages of one type that came since the last call. Many tests
 * therefore drop old messages before they measure. The last test plays one crowded scene with
 * different thread counts and compares everything the pages were told.
 */
#include "tests/server/server_test.h"

namespace ostwyn {
namespace {

class Feeds : public ServerTest {
protected:
    // Compares each block the page holds with the engine's map, cell by cell. A page without
    // blocks passes, so callers need one that has some. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    void expect_true_copy(const Page& page) {
        for (const auto& [pos, copy] : page.blocks) {
            const Block* block = engine().map.find_block(pos);
            ASSERT_NE(block, nullptr);
            for (int index = 0; index < block_volume; ++index) {
                ASSERT_EQ(copy.kinds[index], block->get(index).kind) << pos_text(cell_in_block(pos, index));
                ASSERT_EQ(copy.light[index], block->light(index)) << pos_text(cell_in_block(pos, index));
            }
        }
    }
};

TEST_F(Feeds, BlocksComeNearestFirstAndAreForgottenFarAway) {
    Page& page = enter("ann");
    // Arrivals from entering would spoil both the count and the order checked below.
    page.arrivals.clear();
    const Pos centre{20, 0, 0};
    page.unread = 1'000'000;
    player("ann").set_position(cells_of_block(centre).min.centre().raised(1));
    run(1);
    // The copies from around the start must go even while the page is behind, or this would not be
    // empty.
    EXPECT_THAT(page.blocks, IsEmpty()) << "a connection that is behind gets no new blocks";

    page.unread = 0;
    run(1);
    // As many block positions lie within two blocks of the centre: 1 at distance 0, then 6, 12, 8
    // and 6 at squared distances 1 to 4, which makes 33.
    EXPECT_THAT(page.arrivals, SizeIs(33));
    // Blocks equally far away may come in either order, since is_sorted accepts equal neighbours.
    EXPECT_TRUE(
        std::ranges::is_sorted(page.arrivals, {}, [&](Pos pos) { return (pos - centre).centre().length(); }));
    expect_true_copy(page);
}

TEST_F(Feeds, EveryViewersCopyFollowsTheMap) {
    Page& ann = enter("ann");
    ann.arrivals.clear();
    set_node({15, 1, 0}, "test:lamp");
    run();
    EXPECT_THAT(ann.arrivals, IsEmpty()) << "one cell is not worth a whole block";
    // The mask keeps the low four bits of the light value, so the upper bits cannot upset the
    // comparison.
    EXPECT_EQ(ann.light_at({16, 1, 0}) & 15, 11);

    // Bob's copy is made after the lamp was set, while ann's was patched by the change. Both must
    // match the map, before and after the next change.
    Page& bob = enter("bob");
    expect_true_copy(bob);
    fill({{-10, 5, -10}, {10, 6, 10}}, "test:stone");
    run();
    expect_true_copy(ann);
    expect_true_copy(bob);
}

TEST_F(Feeds, AQuietWorldSendsNothingButTheTime) {
    Page& page = enter("ann");
    engine().objects.spawn("test:crate", on_floor.centre());
    // The crate's appearance is news too, so it has to be sent before the quiet step is measured.
    run();
    page.transcript.clear();
    page.take("time");
    run(1);
    // The whole transcript must parse as one list that equals the time messages. A message of
    // another type would make the two differ.
    EXPECT_EQ(deserialize(page.transcript), Value(page.take("time")));
}

TEST_F(Feeds, OfANodesMetadataOnlyTheHoverTextAndTheOpenScreenAreSent) {
    set_node(on_floor, "test:stone");
    Metadata& meta = meta_at(on_floor);
    meta.set_hover_text("A safe");
    // Whatever must stay on the server carries the mark "hush", so one substring search covers the
    // text field, the hidden list, the slot before the shown ones and the text of a shown stack.
    meta.set_text("code", "hush-1");
    meta.list("hidden").resize(1);
    meta.list("hidden").set(0, ItemStack::parse("hush:2"));
    meta.list("main").resize(3);
    meta.list("main").set(0, ItemStack::parse("hush:3"));
    meta.list("main").set(1, {.name = "test:lamp", .count = 2, .text = "hush-4"});
    // The grid starts at slot 1 of three, so it shows slots 1 and 2. Slot 0 with hush:3 stays out,
    // and the expected grid has two entries.
    meta.set_node_screen(
        {{8, 1},
         {ui::Slots{.inventory = ui::InventoryRef::this_node(), .list = "main", .columns = 8, .start = 1}}});

    Page &ann = enter("ann"), &bob = enter("bob");
    ann.say("right", {{"pointed", Value::Table{{"under", on_floor}, {"above", on_floor.above()}}}});
    run();
    EXPECT_EQ(serialize(ann.take("slots").back()["grids"]),
              R"({"0":[{"count":2,"name":"test:lamp","wear":0},null]})");
    EXPECT_THAT(ann.transcript, Not(HasSubstr("hush")));
    EXPECT_THAT(bob.transcript, AllOf(HasSubstr("A safe"), Not(HasSubstr(R"("count":2)"))));

    // Takes the hover text already sent, so that a repeat caused by the inventory change would
    // show up.
    bob.take("hover");
    meta.list("main").set(1, {});
    run();
    EXPECT_EQ(serialize(ann.take("slots").at(0)["grids"]), R"({"0":[null,null]})");
    EXPECT_THAT(bob.take("hover"), IsEmpty());

    // Removing the node must clear its hover text, told as an empty list, and close the screen ann
    // has open on it.
    set_node(on_floor, "air");
    run();
    EXPECT_THAT(bob.take("hover").at(0)["nodes"].list(), IsEmpty());
    EXPECT_THAT(ann.take("screen_closed"), SizeIs(1));
}

TEST_F(Feeds, ObjectsComeIntoSightChangeAndGo) {
    Page& page = enter("ann");
    enter("bob");
    const Player bob = player("bob");
    // Runs the server and sums up the first objects message as the number of looks, the places and
    // the ids gone, or as an empty string if none came. Older messages are dropped first, so each
    // call covers one change.
    const auto news = [&] {
        page.take("objects");
        run();
        const Value::List sent = page.take("objects");
        if (sent.empty()) return std::string();
        return concat(sent[0]["looks"].list().size(), ' ', serialize(sent[0]["places"]), ' ',
                      serialize(sent[0]["gone"]));
    };

    // Places are sent with two decimals: -50.256 becomes -50.26. The look was sent before, hence 0
    // looks.
    bob.set_position({-50.256, 0.5, 40});
    EXPECT_EQ(news(), concat("0 [[", bob.id(), ",-50.26,0.5,40,0]] []"));
    bob.set_textures({"hat.png"});
    EXPECT_EQ(news(), "1 [] []");
    bob.set_position({100, 0.5, 0});
    EXPECT_EQ(news(), concat("0 [] [", bob.id(), ']'));
    // A change made out of sight sends nothing, but the look must come along, up to date, when bob
    // returns at 70.
    bob.set_textures({"cap.png"});
    EXPECT_EQ(news(), "");
    bob.set_position({70, 0.5, 0});
    EXPECT_EQ(news(), concat("1 [[", bob.id(), ",70,0.5,0,0]] []"));
    EXPECT_THAT(page.transcript, HasSubstr("cap.png"));
}

TEST_F(Feeds, SoundsReachThoseWhoCanHearThem) {
    Page &ann = enter("ann"), &bob = enter("bob");
    // Bob is 20 away from the whisper, which is played with a distance of 10.
    player("bob").set_position({20, 0.5, 0});
    engine().effects.play_at({}, {"whisper"}, 10);
    engine().effects.play_to(player("bob"), {"thought"});
    run();
    EXPECT_THAT(ann.transcript, AllOf(HasSubstr("whisper"), Not(HasSubstr("thought"))));
    EXPECT_THAT(bob.transcript, AllOf(HasSubstr("thought"), Not(HasSubstr("whisper"))));
}

TEST_F(Feeds, AStoredWorldIsSentAsFarAsAPlayerSees) {
    options.view_range = 8;
    enter("ann");
    // After the restart the blocks come from the stored world, and three steps must be enough for
    // the one eight blocks away.
    restart_server();

    const Page& page = knock("ann");
    run(3);
    EXPECT_TRUE(page.blocks.contains(block_of(cell_of(start_position)) + Pos{8, 0, 0}));
}

TEST_F(Feeds, APageIsToldWhichNodesHaveAScreen) {
    Page& page = enter("ann");
    meta_at({0, 0, 0}).set_hover_text("Bones");
    meta_at({1, 0, 0}).set_node_screen({});
    run();
    // Each entry holds the cell's index in its block, the hover text and whether there is a
    // screen. A node with a screen alone is listed with an empty text.
    EXPECT_EQ(serialize(page.take("hover").at(0)["nodes"]), R"([[0,"Bones",false],[1,"",true]])");
}

TEST_F(Feeds, AMediaNameWithoutAFileIsLoggedOnce) {
    add_package("art", [](Engine& engine) { engine.items.register_node("art:rug", {.tiles = {"rug.png"}}); });
    enter("ann");
    const Player ann = player("ann");
    // The second round names the same files again. The matcher below wants each name exactly once,
    // so a repeated log line fails the test.
    for (int time = 0; time < 2; ++time) {
        // Names are looked up in their final form: doll.x is reported as doll.glb, bell as
        // bell.wav, and of a combined texture only the part without a file, here wig.png.
        ann.set_appearance({.visual = Visual::mesh, .mesh = "doll.x", .textures = {"hat.png^wig.png"}});
        ann.hud().add({.image = "bar.png"});
        engine().screens.show(ann, "gallery", {.elements = {ui::Image{.image = "mirror(view.png)"}}});
        engine().effects.play_to(ann, {"bell"});
        run();
    }

    Lines missing;
    for (const std::string& line : logged("info"))
        if (const auto name = after_prefix(line, "There is no media file ")) missing.emplace_back(*name);
    EXPECT_THAT(missing,
                UnorderedElementsAre("rug.png", "doll.glb", "wig.png", "bar.png", "view.png", "bell.wav"));
}

/// Players whose views overlap, among objects and nodes that change, shown by as many threads as asked for.
class Crowd : public ServerTest {
public:
    // The thread count has to be in the options before play lets the first player in.
    explicit Crowd(int threads) { options.crew_threads = threads; }

    /// What each page was told while the crowd moved about, but the time of day: it follows how many steps
    /// it took to let them in.
    std::vector<std::string> play() {
        std::vector<Page*> pages;
        for (const std::string_view name : {"ann", "bob", "cat", "dan"}) pages.push_back(&enter(name));
        for (Page* page : pages) page->history.clear(), page->block_bytes.clear();

        const Pos chest{1, 1, 0};
        set_node(chest, "test:stone");
        meta_at(chest).list("main").resize(4);
        meta_at(chest).set_node_screen(
            {{4, 1}, {ui::Slots{.inventory = ui::InventoryRef::this_node(), .list = "main", .columns = 4}}});
        // Dan opens the chest by clicking it, and bob sees the same list through a screen that
        // names the chest's position. A change to the chest thus has to reach two pages by
        // different routes.
        pages[3]->say("right", {{"pointed", Value::Table{{"under", chest}, {"above", chest.above()}}}});
        engine().screens.show(
            player("bob"), "peek",
            {.elements = {
                 ui::Slots{.inventory = ui::InventoryRef::node(chest), .list = "main", .columns = 4}}});

        std::vector<Object> crates;
        // The crates stand in x from -30 to 36, in three rows at z 0, 9 and 18.
        for (int index = 0; index < 12; ++index)
            crates.push_back(engine().objects.spawn("test:crate", {index * 6.0 - 30, 1.5, index % 3 * 9.0}));
        for (int step = 0; step < 40; ++step) {
            player("ann").set_position({step * 1.5, 0.5, -2});
            player("bob").set_position({-step * 1.5, 0.5, 6});
            player("cat").set_position({3, 0.5, step * 2.0 - 20});
            for (std::size_t index = 0; index < crates.size(); ++index) {
                const Object& crate = crates[index];
                // Even crates move one way and odd ones the other, 100 each over the 40 steps, so
                // they keep passing one another and the players.
                crate.set_position(crate.position() + Vec3{index % 2 == 0 ? 2.5 : -2.5, 0, 0});
                if ((step + index) % 7 == 0) crate.set_textures({concat("crate", step, ".png")});
            }
            set_node({step - 20, 1, step % 5}, step % 3 == 0 ? "test:lamp" : "test:stone");
            if (step % 9 == 0) meta_at({step - 18, 0, 1}).set_hover_text(concat("Sign ", step));
            if (step % 8 == 0) player("dan").set_breath(step / 8);
            if (step % 10 == 0) player("ann").hud().add({.image = concat("bar", step, ".png")});
            if (step % 6 == 0) player("ann").main().set(step / 6, {.name = "test:lamp", .count = step + 1});
            // Steps 0, 5, 10 and 15 write slots 0 to 3, and steps 20 to 35 write them again with
            // larger counts.
            if (step % 5 == 0)
                meta_at(chest).list("main").set(step / 5 % 4, {.name = "test:lamp", .count = step});
            run();
        }

        std::vector<std::string> told;
        for (Page* page : pages) {
            Value::List messages = page->history;
            std::erase_if(messages, [](const Value& message) { return message["type"].text() == "time"; });
            // Two empty histories would be equal as well, so each page must have been told
            // something substantial.
            EXPECT_GT(messages.size(), 40u);
            told.push_back(serialize(Value(std::move(messages))) + page->block_bytes);
        }
        // The test framework does not run this object, so it is torn down by hand, after the pages
        // have been read.
        TearDown();
        return told;
    }

private:
    // The framework's base class leaves this pure virtual. Without a body here, Crowd could not be
    // created directly.
    void TestBody() override {}
};

// Each Crowd is a temporary that ends with its statement, so the two servers do not run side by
// side.
TEST(FeedsOnACrew, EachPlayerIsToldWhatOneThreadAloneWouldTell) {
    const auto alone = Crowd(0).play();
    EXPECT_EQ(Crowd(4).play(), alone);
}

}  // namespace
}  // namespace ostwyn
