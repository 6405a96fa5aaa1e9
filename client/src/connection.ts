import { attempts, pauseAfter } from "./again";
import { type ClientMessages, type ServerMessages, decodeBlocks, socketPath } from "./protocol";

type Type = keyof ServerMessages;
type Message = { [T in Type]: { type: T } & ServerMessages[T] }[Type];

const closedForSize = 1009;

/** For a socket that closed without a word from the server. */
function reasonFor(closeCode: number, hadJoined: boolean): string {
  if (closeCode === closedForSize) return "This page sent a message that was too long.";
  return hadJoined ? "The connection to the server was lost." : "The server cannot be reached.";
}

/** Whether the server answers at all, though perhaps that it is busy. */
export async function isServerUp(): Promise<boolean> {
  const page = await fetch(location.pathname + location.search, { method: "HEAD", cache: "no-store" }).catch(
    () => undefined,
  );
  return page !== undefined;
}

export const busyServer = "The server is busy. Try again in a moment.";

/** A socket that was turned away before it opened, for which a busy server gives no reason. */
class Unopened extends Error {}

function messagesIn(frame: string | ArrayBuffer): Message[] {
  return typeof frame === "string" ? JSON.parse(frame) : [{ type: "blocks", blocks: decodeBlocks(frame) }];
}

/** A joined player's line to the server. However it ends, its last message is one `goodbye`. */
export class Connection {
  private readonly handlers = new Map<Type, ((message: never) => void)[]>();
  /** What arrived before `start`. */
  private held: Message[] | undefined = [];

  private constructor(
    private readonly socket: WebSocket,
    readonly welcome: ServerMessages["welcome"],
  ) {}

  /** Fails with the reason, in words for the player. A socket that a busy server turns away is tried again a
   * few times. */
  static async open(join: ClientMessages["join"]): Promise<Connection> {
    for (let attempt = 1; ; attempt++) {
      try {
        return await Connection.attempt(join);
      } catch (failure) {
        if (!(failure instanceof Unopened)) throw failure;
        if (attempt >= attempts) throw new Error((await isServerUp()) ? busyServer : failure.message);
        await pauseAfter(attempt);
      }
    }
  }

  private static attempt(join: ClientMessages["join"]): Promise<Connection> {
    const socket = new WebSocket(new URL(socketPath, location.href).href.replace(/^http/, "ws"));
    socket.binaryType = "arraybuffer";
    let opened = false;
    socket.onopen = () => {
      opened = true;
      socket.send(JSON.stringify({ type: "join", ...join }));
    };

    return new Promise((resolve, reject) => {
      let connection: Connection | undefined;
      const receive = (message: Message) => {
        if (message.type === "goodbye") socket.onclose = null;
        if (connection) connection.receive(message);
        else if (message.type === "welcome") resolve((connection = new Connection(socket, message)));
        else if (message.type === "goodbye") reject(new Error(message.reason));
      };
      socket.onmessage = (event) => messagesIn(event.data).forEach(receive);
      socket.onclose = ({ code }) => {
        if (!opened) return reject(new Unopened(reasonFor(code, false)));
        receive({ type: "goodbye", reason: reasonFor(code, !!connection) });
      };
    });
  }

  on<T extends Type>(type: T, handler: (message: ServerMessages[T]) => void): void {
    this.handlers.set(type, [...(this.handlers.get(type) ?? []), handler]);
  }

  /** Messages are held back until this is called, so that every part of the page can subscribe first. */
  start(): void {
    const held = this.held ?? [];
    this.held = undefined;
    held.forEach((message) => this.receive(message));
  }

  send<T extends keyof ClientMessages>(type: T, message: ClientMessages[T]): void {
    if (this.socket.readyState === WebSocket.OPEN) this.socket.send(JSON.stringify({ type, ...message }));
  }

  private receive(message: Message): void {
    if (this.held) this.held.push(message);
    else for (const handler of this.handlers.get(message.type) ?? []) handler(message as never);
  }
}
