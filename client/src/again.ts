// Files that fail to load are asked for again a few times: a server that is busy turns some requests away
// for a moment, and a network may lose one.

/** How often a file is asked for at most. */
export const attempts = 4;
/** In milliseconds, before the second, third and fourth time. */
const pauses = [500, 1500, 3000];
/** However long a busy server asks for. */
const longestPause = 5000;

/** A server that is busy, or a proxy that found none, may answer the next time. */
const passingStatuses = new Set([408, 429, 500, 502, 503, 504]);

/** Before the next attempt after this one, or as long as the server asks for, within reason. */
export function pauseAfter(attempt: number, retryAfter?: string | null): Promise<void> {
  const asked = Number(retryAfter ?? NaN) * 1000;
  const pause = Number.isFinite(asked) && asked >= 0 ? Math.min(asked, longestPause) : pauses[attempt - 1];
  return new Promise((resolve) => setTimeout(resolve, pause ?? longestPause));
}

/** As `fetch`, asking again where the network failed or the server was busy. The last answer stands, or the
 * last failure. */
export async function fetchAgain(url: string, init?: RequestInit): Promise<Response> {
  for (let attempt = 1; ; attempt++) {
    let answer: Response;
    try {
      answer = await fetch(url, init);
    } catch (failure) {
      if (attempt >= attempts) throw failure;
      await pauseAfter(attempt);
      continue;
    }
    if (answer.ok || !passingStatuses.has(answer.status) || attempt >= attempts) return answer;
    await pauseAfter(attempt, answer.headers.get("Retry-After"));
  }
}

/** Asks again for the page's style sheets and images that failed, such as after a busy moment of the server.
 * Gives whether all of the style sheets are there then. */
export async function mendPage(): Promise<boolean> {
  const again = (address: string, attempt: number) => {
    const url = new URL(address);
    url.searchParams.set("again", String(attempt));
    return url.href;
  };
  for (const image of document.images) {
    let attempt = 1;
    const retry = () => {
      if (attempt < attempts) void pauseAfter(attempt).then(() => (image.src = again(image.src, ++attempt)));
    };
    image.addEventListener("error", retry);
    if (image.complete && image.naturalWidth === 0 && image.src) retry();
  }

  // A sheet that failed to load is there, but empty.
  const isLoaded = (link: HTMLLinkElement) => (link.sheet?.cssRules.length ?? 0) > 0;
  let styled = true;
  for (const link of document.querySelectorAll<HTMLLinkElement>("link[rel=stylesheet]")) {
    for (let attempt = 1; !isLoaded(link) && attempt < attempts; attempt++) {
      await pauseAfter(attempt);
      const loaded = new Promise((resolve) => link.addEventListener("load", resolve, { once: true }));
      const failed = new Promise((resolve) => link.addEventListener("error", resolve, { once: true }));
      link.href = again(link.href, attempt + 1);
      await Promise.race([loaded, failed]);
    }
    styled &&= isLoaded(link);
  }
  return styled;
}

/** A worker whose script is loaded again a few times where it fails to, and then sent all that it had been
 * sent. Once it has answered, its faults are its own. */
export class SteadyWorker {
  onmessage: ((event: MessageEvent) => void) | undefined;
  private worker: Worker;
  private attempt = 1;
  /** Until it answers. */
  private sent: unknown[] | undefined = [];

  constructor(
    private readonly url: URL,
    private readonly onFailure: () => void,
  ) {
    this.worker = this.start();
  }

  postMessage(message: unknown): void {
    this.sent?.push(message);
    this.worker.postMessage(message);
  }

  private start(): Worker {
    const worker = new Worker(this.url, { type: "module" });
    worker.onmessage = (event) => {
      this.sent = undefined;
      this.onmessage?.(event);
    };
    worker.onerror = (event) => {
      const sent = this.sent;
      if (!sent) return;
      event.preventDefault();
      worker.terminate();
      if (this.attempt >= attempts) return this.onFailure();
      void pauseAfter(this.attempt++).then(() => {
        this.worker = this.start();
        for (const message of sent) this.worker.postMessage(message);
      });
    };
    return worker;
  }
}

/** Over whatever the page shows, with a way to load it all again. */
export function tellFailure(reason: string): void {
  const notice = document.getElementById("load-failure")!;
  document.getElementById("load-failure-reason")!.textContent = reason;
  document.getElementById("reload")!.onclick = () => location.reload();
  notice.hidden = false;
}
