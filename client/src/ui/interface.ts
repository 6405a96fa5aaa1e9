// What the game and the pages around it know of each other.
//
//     const connection = await joinWorld();
//     const ui = createUi(connection, pictures);
//     ...                  // the game subscribes to its own messages
//     connection.start();
//
// The game draws into #game, which fills the window. The pages lie over it.

import type { ItemDefinition } from "../protocol";

export interface Pictures {
  /** The address of what an image expression draws. */
  image(expression: string): Promise<string>;
  /** The address of an item as an inventory shows it. */
  icon(itemName: string): Promise<string>;
  /** By name or alias; nothing for an unknown item. */
  definition(itemName: string): ItemDefinition | undefined;
}

/**
 * The loading page, chat, screens and notices. Its keys are E or I for the inventory, T or Enter for chat and
 * "/" for a command; all others, Q for dropping among them, are the game's.
 */
export interface Ui {
  /** Whether a screen, the chat line or a notice has the keyboard and the mouse. */
  readonly holdsInput: boolean;
  /** The game lets go of its keys and of the pointer when this tells true, and takes the pointer on false. */
  onHoldChange(handler: (holdsInput: boolean) => void): void;
  /** From 0 to 1. The loading page covers the game until this reaches 1. */
  setProgress(fraction: number): void;
}
