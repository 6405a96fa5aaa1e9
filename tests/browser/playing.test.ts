// Two players go through the game together, each step building on those before.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import type { Browser } from "playwright-core";
import type { Vec3 } from "../../client/src/protocol";
import { add, cellOf, same, scaled, subtract } from "../../client/src/world/geometry";
import { ServerProcess, until } from "./server_process";
import { Visitor, launchBrowser } from "./visitor";

const server = new ServerProcess("enable_damage = true\nonly_peaceful_mobs = true\n");
let browser: Browser;
let ann: Visitor;
let bob: Visitor;

const apart = (a: Vec3, b: Vec3) => Math.hypot(...subtract(a, b));

async function underfoot(visitor: Visitor): Promise<Vec3> {
  await until("they stand", () => visitor.page.evaluate(() => window.ostwyn.onGround()));
  return cellOf(add(await visitor.position(), [0, -0.5, 0]));
}

/** Goes at least so far in that direction, and comes to rest. */
async function walk(visitor: Visitor, way: Vec3, keys = ["w"]): Promise<void> {
  const start = await visitor.position();
  await visitor.lookAt(add(start, scaled(way, 100)));
  for (const key of keys) await visitor.page.keyboard.down(key);
  await until("they are there", async () => apart(await visitor.position(), start) > Math.hypot(...way));
  for (const key of keys) await visitor.page.keyboard.up(key);
  await underfoot(visitor);
}

/** Whether the visitor comes to point at a node within a few seconds. */
async function pointsAtNode(visitor: Visitor): Promise<boolean> {
  for (const deadline = Date.now() + 3000; Date.now() < deadline; await sleep(50)) {
    const pointed = await visitor.page.evaluate(() => window.ostwyn.pointed());
    if (pointed && "under" in pointed) return true;
  }
  return false;
}

/**
 * Places a node on the ground some way off, and tells where it came to be. The player then points at it. An
 * animal may wander into the way, or stand in it, also between the look and the click, which it then takes: the
 * player then looks the same way off in another direction.
 */
async function place(visitor: Visitor, item: string, way: Vec3): Promise<Vec3> {
  await visitor.wield(item);
  const [x, y, z] = way;
  const ways: Vec3[] = [way, [z, y, -x], [-x, y, -z], [-z, y, x]];
  let clicked: { under: Vec3; above: Vec3 } | undefined;
  for (let turn = 0; !clicked; ++turn) {
    assert.ok(turn < 3 * ways.length, `something stands in every way to place ${item}`);
    await visitor.lookAt(add(await visitor.position(), ways[turn % ways.length]));
    if (!(await pointsAtNode(visitor))) continue;
    await visitor.click("right");
    const request = await until("the click is sent", () =>
      visitor.sent.filter(({ type }) => type === "right").pop(),
    );
    visitor.sent.length = 0;
    const pointed = request.pointed as { under?: Vec3; above?: Vec3 };
    if (pointed.under && pointed.above) clicked = { under: pointed.under, above: pointed.above };
  }
  const { under, above } = clicked;
  const placed = await until(`bob sees ${item}`, async () => {
    for (const cell of [under, above]) if ((await bob.nodeAt(cell)) === item) return cell;
  });
  await until("it is pointed at", async () => {
    const pointed = await visitor.page.evaluate(() => window.ostwyn.pointed());
    return (
      pointed && "under" in pointed && same(pointed.under, placed) && (await visitor.nodeAt(placed)) === item
    );
  });
  return placed;
}

before(async () => (browser = await launchBrowser()));
after(() => Promise.all([browser?.close(), server.stop()]));

test("two players join, the first as the administrator, and see each other", async () => {
  ann = await Visitor.arrive(browser, await server.says(/(\S+#admin=\w+)\n/));
  await ann.join("ann");
  await ann.hears("administrator");
  bob = await Visitor.arrive(browser, await server.url());
  await bob.join("bob");

  await until("each sees the other", async () => (await ann.whereIs("bob")) && (await bob.whereIs("ann")));
});

/** So far above the head, at least, that a head seen from below does not cover a tag over it. */
const clearance = 0.1;

/** The names drawn over other players' heads, each with whether it stands clear over all that they carry. */
async function nameTagsOn(visitor: Visitor): Promise<[string, boolean][]> {
  const tags = await visitor.page.evaluate(() => {
    const { objects, nameTags } = window.ostwyn;
    return nameTags().map(({ name, foot }) => {
      const bearer = objects().find((object) => object.player === name);
      const carried = objects().filter((object) => object.attachment?.parent === bearer?.id);
      const carriedTops = carried.map((object) => object.drawn?.[1] ?? Infinity);
      return { name, foot: foot[1], head: bearer?.drawn?.[1] ?? Infinity, carried: Math.max(...carriedTops) };
    });
  });
  return tags.map(({ name, foot, head, carried }) => [name, foot >= Math.max(head + clearance, carried)]);
}

test("each player's name stands over their head for the other, and never for themselves", async () => {
  for (const [visitor, other] of [
    [ann, "bob"],
    [bob, "ann"],
  ] as const)
    await until(`${other}'s name stands clear over their head`, async () => {
      const tags = await nameTagsOn(visitor);
      return tags.length === 1 && tags[0][0] === other && tags[0][1];
    });
});

test("a wrong password is refused", async () => {
  const eve = await Visitor.arrive(browser, await server.url());
  await eve.knock("Ann", "guess");
  await eve.page.getByText("Wrong password").waitFor();
  await eve.page.close();
});

test("chat arrives as text, and the arrow key brings a line back", async () => {
  await ann.say("<b>hello</b>");
  await bob.hears("<ann> <b>hello</b>");

  for (const key of ["t", "ArrowUp"]) await ann.page.keyboard.press(key);
  assert.equal(await ann.page.getByLabel("Chat").inputValue(), "<b>hello</b>");
  await ann.page.keyboard.press("Escape");
});

test("a player walks and jumps, and the server never puts them back", async () => {
  await walk(ann, [0, 0, 4], ["w", "Space"]);
  await until(
    "bob sees ann there",
    async () => apart((await bob.whereIs("ann"))!, await ann.position()) < 0.02,
  );
  assert.equal(ann.received.filter((type) => type === "place").length, 1);
});

test("forged actions are refused", async () => {
  const position = await bob.position();
  const ground = await underfoot(bob);
  const before = await ann.nodeAt(ground);

  bob.forge("dig", { pos: ground });
  const { placement } = bob.sent.filter(({ type }) => type === "move").pop()!;
  const far = add(position, [0, 0, 60]);
  bob.forge("move", {
    placement: Number(placement),
    position: far,
    velocity: [0, 0, 0],
    look: [0, 0, 1],
    keys: [],
  });
  bob.forge("chat", { text: "/give bob default:diamond" });
  bob.forge("chat", { text: "done forging" });
  await ann.hears("done forging");

  await bob.hears("server_admin");
  assert.equal(await ann.nodeAt(ground), before);
  assert.ok(apart((await ann.whereIs("bob"))!, position) < 0.1);
});

test("planks are crafted by halving a stack and placing singly", async () => {
  await ann.say("/give ann default:tree 5");
  await ann.page.keyboard.press("e");
  const logs = ann.slotWith("viewer main", "default:tree");
  await logs.click({ button: "right" });
  await ann.seesStack(ann.page.locator("#held-stack"), "default:tree", 3);
  await ann.slot("viewer craft", 4).click({ button: "right" });
  await ann.seesStack(ann.page.locator("#held-stack"), "default:tree", 2);
  await logs.click();
  await ann.seesStack(logs, "default:tree", 4);

  await ann.seesStack(ann.slot("viewer craft_result"), "default:wood", 4);
  await ann.slot("viewer craft_result").dragTo(ann.slotWith("viewer main", ""));
  await ann.seesStack(ann.slotWith("viewer main", "default:wood"), "default:wood", 4);
  await ann.page.keyboard.press("e");
});

test("what one player places and digs, the other sees", async () => {
  const cell = await place(ann, "default:wood", [-2, 0, 0]);

  await ann.page.mouse.down();
  await bob.seesNode(cell, "air");
  await ann.page.mouse.up();
});

test("a furnace smelts", async () => {
  server.type("give ann default:furnace");
  server.type("give ann default:iron_lump");
  const cell = await place(ann, "default:furnace", [2, 0, 0]);
  await ann.click("right");

  await ann.slotWith("viewer main", "default:iron_lump").dragTo(ann.slot("this_node src"));
  await ann.slotWith("viewer main", "default:tree").dragTo(ann.slot("this_node fuel"));
  await bob.seesNode(cell, "default:furnace_active");
  await ann.seesStack(ann.slot("this_node dst"), "default:steel_ingot", 1);
  await ann.slot("this_node dst").dragTo(ann.slotWith("viewer main", ""));
  await ann.slotWith("viewer main", "default:steel_ingot").hover();
  assert.equal(await ann.page.getByRole("tooltip").textContent(), "Steel Ingot");
  await ann.page.keyboard.press("Escape");
});

test("a player who is slain over an open chest sees only that they died, and respawns", async () => {
  const eve = await Visitor.arrive(browser, await server.url());
  await eve.join("eve");
  server.type("give eve default:chest");
  await place(eve, "default:chest", [2, 0, 0]);
  await eve.click("right");
  await eve.page.locator('[data-shows="this_node main"]').waitFor();

  server.type("give bob default:sword_diamond");
  await bob.wield("default:sword_diamond");
  await walk(bob, [0, 0, -1], ["w", "Shift"]);
  await bob.lookAt(add(await eve.position(), [0, 1.2, 0]));
  await bob.page.mouse.down();
  await eve.page.getByText("You died").waitFor();
  await bob.page.mouse.up();

  await eve.page.getByRole("dialog").waitFor({ state: "hidden" });
  const { width, height } = eve.page.viewportSize()!;
  const onTop = await eve.page.evaluate(
    ([x, y]) => document.elementFromPoint(x, y)?.closest(".layer")?.id,
    [width / 2, height / 2],
  );
  assert.equal(onTop, "death");
  await eve.page.getByRole("button", { name: "Respawn" }).click();
  await eve.page.getByText("You died").waitFor({ state: "hidden" });
  await eve.page.close();
  await until("eve is gone", async () => !(await bob.whereIs("eve")));
});

test("a character's name tag stands clear over its head", async () => {
  server.type("give ann kithra:builder_npc_spawner");
  await place(ann, "kithra:builder_npc_spawner", [-2, 0, 0]);
  await ann.click("right");
  await ann.page.getByRole("dialog").getByLabel("Name").fill("Osric");
  await ann.page.getByRole("button", { name: "Ok" }).click();

  const [character, tag] = await until("bob sees the character and its tag", () =>
    bob.page.evaluate(() => {
      const objects = window.ostwyn.objects();
      const character = objects.find(({ mesh, player }) => mesh === "character.x" && !player);
      const tag = objects.find(({ attachment }) => character && attachment?.parent === character.id);
      // Until they are first drawn, figures stand at the world's origin.
      if (!character?.drawn || !tag?.drawn || Math.abs(tag.drawn[0] - tag.position[1]) > 0.2) return;
      return [character.drawn, tag.drawn];
    }),
  );
  assert.ok(
    tag[0] >= character[1] + clearance,
    `the tag's foot at ${tag[0]} is not clear of the head's top at ${character[1]}`,
  );
});

test("when the server stops, the page says so; nothing has gone wrong until then", async () => {
  assert.equal(await server.stop(), 0);
  await ann.page.getByText("The server has stopped.").waitFor();

  assert.deepEqual([...ann.complaints, ...bob.complaints], []);
  assert.doesNotMatch(server.output, /error|secret/);
});
