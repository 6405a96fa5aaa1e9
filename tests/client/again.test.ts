import assert from "node:assert/strict";
import { test } from "node:test";
import { fetchAgain } from "../../client/src/again";

type Answer = number | "lost";

/** Has `fetch` give these in turn, a busy server asking to be asked again at once, and counts the calls. */
function serve(answers: Answer[]): { calls: number } {
  const served = { calls: 0 };
  globalThis.fetch = async () => {
    const answer = answers[Math.min(served.calls++, answers.length - 1)];
    if (answer === "lost") throw new TypeError("Failed to fetch");
    return new Response(answer === 200 ? "file" : null, { status: answer, headers: { "Retry-After": "0" } });
  };
  return served;
}

// prettier-ignore
const cases: [what: string, answers: Answer[], status: number, calls: number][] = [
  ["a file is asked for once", [200], 200, 1],
  ["a busy server is asked again until it answers", [503, 503, 200], 200, 3],
  ["a lost request is made again", ["lost", 200], 200, 2],
  ["a gateway that found no server is asked again", [502, 200], 200, 2],
  ["a file that is not there is not asked for again", [404, 200], 404, 1],
  ["nor one that may not be had", [403, 200], 403, 1],
  ["a server that stays busy is asked four times, and its last answer stands", [503], 503, 4],
];

test("a file is asked for again only where the next answer may differ", async () => {
  const fetchBefore = globalThis.fetch;
  try {
    for (const [what, answers, status, calls] of cases) {
      const served = serve(answers);
      const answer = await fetchAgain("/media/default_stone.png");
      assert.deepEqual([answer.status, served.calls], [status, calls], what);
    }
  } finally {
    globalThis.fetch = fetchBefore;
  }
});
