// The server as its operator and the network meet it.

import assert from "node:assert/strict";
import { once } from "node:events";
import { readFileSync } from "node:fs";
import { connect } from "node:net";
import { join } from "node:path";
import { after, test } from "node:test";
import { ServerProcess } from "./server_process";

const server = new ServerProcess();
after(() => server.stop());

/** Written out by hand, for a client would tidy the target and guard the origin. */
async function request(target: string, ...headers: string[]) {
  const { host, hostname, port } = new URL(await server.url());
  const socket = connect(Number(port), hostname);
  socket.write([`GET ${target} HTTP/1.1`, `Host: ${host}`, ...headers, "", ""].join("\r\n"));
  const [answer] = await once(socket, "data");
  return { socket, status: Number(String(answer).split(" ")[1]) };
}

function requestSocket(origin: string) {
  const upgrade = ["Connection: Upgrade", "Upgrade: websocket", "Sec-WebSocket-Version: 13"];
  return request(
    "/socket",
    ...upgrade,
    `Sec-WebSocket-Key: ${btoa("sixteen letters.")}`,
    `Origin: ${origin}`,
  );
}

test("the page and the media are served, and no other file", async () => {
  const cases = {
    "/?from=a-friend": 200,
    "/media/default_stone.png": 200,
    "/media/../init.cpp": 404,
    "/media/%2e%2e/%2e%2e/ostwyn.toml": 404,
    "//etc/passwd": 404,
    "/cmake_install.cmake": 404,
  };
  for (const [target, expected] of Object.entries(cases)) {
    const { socket, status } = await request(target);
    socket.destroy();
    assert.equal(status, expected, target);
  }
});

test("a socket is refused to another site's page", async () => {
  const own = new URL(await server.url()).origin;
  for (const origin of ["http://elsewhere.example", `${own}.example`, "null"]) {
    const { socket, status } = await requestSocket(origin);
    socket.destroy();
    assert.equal(status, 403, origin);
  }
});

test("an oversized message is refused at its header", async () => {
  const { socket, status } = await requestSocket(new URL(await server.url()).origin);
  assert.equal(status, 101);

  const textFrameOfOneGibibyte = [0x81, 0xff, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0];
  socket.write(Uint8Array.from(textFrameOfOneGibibyte));
  const [closeFrame] = await once(socket, "data");
  socket.destroy();
  assert.equal(closeFrame.readUInt16BE(2), 1009);
});

test("a new world's configuration sets two keys, and each of the others can be set as it stands", async () => {
  await server.url();
  const configuration = readFileSync(join(server.world, "ostwyn.toml"), "utf8");
  assert.deepEqual(configuration.match(/^\w.*/gm), ["enable_damage = true", "give_initial_stuff = true"]);

  const allSet = new ServerProcess(configuration.replace(/^#(?=\w)/gm, ""));
  await allSet.url();
  assert.equal(await allSet.stop(), 0);
});

test("a bad configuration is named with its line", async () => {
  const refused = new ServerProcess("enable_damage = true\ncreative_mode = = true\n");
  assert.equal(await refused.exitStatus, 1);
  assert.match(refused.output, /ostwyn\.toml\D+2\b/);
  await refused.stop();
});

test("the console answers, the server runs on without it, and a signal saves and stops", async () => {
  server.type("help");
  await server.says(/\/grant/);
  server.closeConsole();
  assert.ok((await fetch(await server.url())).ok);

  assert.equal(await server.stop(), 0);
  assert.match(server.output, /The world is saved/);
});
