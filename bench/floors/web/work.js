// Swaps the canvas between two pictures 42 times a second, each timeout aimed at its place on
// a grid of 1/42 s from the start, as the game's clock aims its one timeout at the next
// deadline.
'use strict';
const canvas = document.querySelector('canvas');
const context = canvas.getContext('2d');
const pictures = ['#0080c0', '#c08000'].map((colour) => {
  const picture = document.createElement('canvas');
  picture.width = picture.height = 100;
  const c = picture.getContext('2d');
  c.fillStyle = colour;
  c.fillRect(0, 0, 100, 100);
  return picture;
});
const start = performance.now();
let tick = 0;
function swap() {
  context.drawImage(pictures[tick % 2], 0, 0);
  ++tick;
  setTimeout(swap, Math.max(0, start + (tick * 1000) / 42 - performance.now()));
}
swap();
