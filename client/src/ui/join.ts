import { Connection } from "../connection";
import { byId } from "./dom";

const lastNameKey = "ostwyn.name";

/** Shows the join page until the server has let the player in. */
export function joinWorld(): Promise<Connection> {
  const form = byId<HTMLFormElement>("join-form");
  const name = byId<HTMLInputElement>("join-name");
  const password = byId<HTMLInputElement>("join-password");
  const button = byId<HTMLButtonElement>("join-button");
  // The token travels in the fragment, which no proxy's log ever sees.
  const token = new URLSearchParams(location.hash.slice(1)).get("admin") ?? undefined;

  byId("join-as-admin").hidden = !token;
  name.value ||= localStorage.getItem(lastNameKey) ?? "";
  (name.value ? password : name).focus();
  button.disabled = false;
  byId("join-waiting").hidden = true;

  return new Promise((resolve) => {
    form.onsubmit = async (event) => {
      event.preventDefault();
      button.disabled = true;
      byId("join-refusal").textContent = "";
      try {
        const connection = await Connection.open({ name: name.value, password: password.value, token });
        localStorage.setItem(lastNameKey, connection.welcome.name);
        history.replaceState(null, "", location.pathname + location.search);
        form.reset();
        byId("join").hidden = true;
        byId("loading").hidden = false;
        resolve(connection);
      } catch (refusal) {
        byId("join-refusal").textContent = (refusal as Error).message;
        button.disabled = false;
        password.select();
      }
    };
  });
}
