// Two teams of two chat in one world: what a player says reaches their team, and /all reaches everybody.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import type { Browser } from "playwright-core";
import { ServerProcess } from "./server_process";
import { Visitor, launchBrowser } from "./visitor";

const server = new ServerProcess();
let browser: Browser;
const players: Record<string, Visitor> = {};

const chatOf = (visitor: Visitor) => visitor.page.getByRole("log").innerText();

before(async () => (browser = await launchBrowser()));
after(() => Promise.all([browser?.close(), server.stop()]));

test("four players join and make two teams", async () => {
  for (const name of ["ann", "amy", "bob", "bea"]) {
    players[name] = await Visitor.arrive(browser, await server.url());
    await players[name].join(name);
  }
  server.type("grant ann team");
  const { ann, bea } = players;
  await ann.hears("ann now has the privilege team.");
  for (const line of ["/team add red", "/team add blue"]) await ann.say(line);
  for (const [name, team] of [
    ["ann", "red"],
    ["amy", "red"],
    ["bob", "blue"],
    ["bea", "blue"],
  ])
    await ann.say(`/team join ${name} ${team}`);
  await bea.hears("bea has joined team blue");
});

test("team chat reaches only the team, and /all reaches everybody", async () => {
  const { ann, amy, bob, bea } = players;
  await ann.say("red only: meet at base");
  await amy.hears("<ann> red only: meet at base");
  await bob.say("blue only: guard the flag");
  await bea.hears("<bob> blue only: guard the flag");

  await bea.say("/all good luck");
  for (const visitor of [ann, amy, bob, bea]) await visitor.hears("blue <bea> good luck");
  for (const visitor of [bob, bea]) assert.doesNotMatch(await chatOf(visitor), /meet at base/);
  for (const visitor of [ann, amy]) assert.doesNotMatch(await chatOf(visitor), /guard the flag/);
  for (const visitor of [ann, amy, bob, bea]) assert.deepEqual(visitor.complaints, []);
});
