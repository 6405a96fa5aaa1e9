import { type ChildProcessWithoutNullStreams, spawn } from "node:child_process";
import { once } from "node:events";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { fileURLToPath } from "node:url";

const program = process.env.OSTWYN_PROGRAM ?? fileURLToPath(new URL("../../build/ostwyn", import.meta.url));

/** In milliseconds. Only a test that fails waits this long. */
export const patience = 90_000;

/** Asks again and again until the answer is truthy, and gives that. */
export async function until<T>(what: string, ask: () => T | Promise<T>): Promise<NonNullable<T>> {
  for (const deadline = Date.now() + patience; Date.now() < deadline; await sleep(50)) {
    const answer = await ask();
    if (answer) return answer;
  }
  throw new Error(`Waited in vain until ${what}`);
}

/** The real server, on a free port, with a temporary world. */
export class ServerProcess {
  readonly world = mkdtempSync(join(tmpdir(), "ostwyn-test-"));
  /** Its log and what it printed. */
  output = "";
  readonly exitStatus: Promise<number | null>;
  private readonly child: ChildProcessWithoutNullStreams;

  /** Without a configuration, the world gets the usual one. `options` go on the command line. */
  constructor(configuration?: string, options: string[] = []) {
    if (configuration !== undefined) writeFileSync(join(this.world, "ostwyn.toml"), configuration);
    this.child = spawn(program, [
      ...["--world", this.world, "--seed", "1", "--port", "0", "--view-range", "2"],
      ...options,
    ]);
    for (const stream of [this.child.stdout, this.child.stderr])
      stream.on("data", (text) => (this.output += text));
    this.exitStatus = once(this.child, "close").then(([status]) => status);
  }

  /** Waits for the pattern, and gives its first group. */
  async says(pattern: RegExp): Promise<string> {
    await until(
      `the server says ${pattern}`,
      () => pattern.test(this.output) || this.child.exitCode !== null,
    );
    const match = pattern.exec(this.output);
    if (!match) throw new Error(`The server has ended:\n${this.output}`);
    return match[1];
  }

  url(): Promise<string> {
    return this.says(/Play at (\S+)\n/);
  }

  type(line: string): void {
    this.child.stdin.write(`${line}\n`);
  }

  closeConsole(): void {
    this.child.stdin.end();
  }

  /** Gives the exit status, and removes the world. */
  async stop(): Promise<number | null> {
    this.child.kill("SIGTERM");
    const status = await this.exitStatus;
    rmSync(this.world, { recursive: true, force: true });
    return status;
  }
}
