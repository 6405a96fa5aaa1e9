import { mendPage, tellFailure } from "./again";
import { Game } from "./game";
import { inspect } from "./inspection";
import { createPictures } from "./media/item_pictures";
import { Media } from "./media/media";
import { createUi, joinWorld } from "./ui";
import { Kinds } from "./world/kinds";

/** The share of the loading bar that the images fill; the blocks around the player fill the rest. */
const imageShare = 0.5;

void mendPage().then((styled) => styled || tellFailure("The page's styles could not be loaded."));
const connection = await joinWorld();
const kinds = new Kinds(connection.welcome.items, connection.welcome.aliases);
const media = new Media(connection.welcome.media);
const imagesLoaded = media.loadImages((fraction) => ui.setProgress(imageShare * fraction));
const pictures = createPictures(media, kinds, imagesLoaded);
const ui = createUi(connection, pictures);
await imagesLoaded;

const game = new Game(connection, ui, kinds, media, pictures);
window.ostwyn = inspect(game);
game.run((fraction) => ui.setProgress(imageShare + (1 - imageShare) * fraction));
connection.start();
