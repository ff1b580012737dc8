#pragma once

#include <cstdint>

// The page's side of the front end, in page.js: the window's elements, the pictures, the
// wake-up timeout and the sound. Ids are the page's handles of what it holds; 0 is none.
extern "C" {

// The page's own icon is the file beside it, which its head links from the first bytes.
void kivo_page_caption(const char* utf8);
void kivo_page_client(int width, int height, std::uint32_t rgb);
// Shows the game in the window (the loading's cover goes), gives the first button the keyboard
// focus and notes the first frame.
void kivo_page_show();
// The screen's device pixels per unit of the window: the device pixel ratio (the browser's
// zoom included) times the scale that fits the window to the screen. The images are drawn
// again (kivo_redraw_images) when it changes.
double kivo_page_ratio();

enum KivoControlKind { kKivoImage = 0, kKivoLabel = 1, kKivoButton = 2 };
// A new element above every other one, hidden until it has a place.
int kivo_control_new(int kind, const char* name);
void kivo_control_remove(int control);
void kivo_control_bounds(int control, int left, int top, int width, int height);
void kivo_control_visible(int control, int visible);
void kivo_control_text(int control, const char* utf8);
// fontFile names the page's face; background is 0xRRGGBB, or -1 for none.
void kivo_control_font(int control, const char* fontFile, int pixelHeight, std::uint32_t colour,
                       int background);

// Places an image control's canvas at the box given in device pixels at the ratio and draws
// the picture in it (rgba: bytes R, G, B, A, straight alpha, rows from the top; null: none),
// scaled to drawWidth x drawHeight at its top left (smoothly, where that is not its size).
// The page keeps no reference to the pixels.
void kivo_image_show(int control, const std::uint8_t* rgba, int pictureWidth, int pictureHeight,
                     double ratio, int left, int top, int width, int height, int drawWidth,
                     int drawHeight);
// Has kivo_draw_images called once the page's present task is done, before it is painted.
void kivo_page_draw_soon();
// Fetches a picture set's pack, the file beside the page, and hands it to the module
// (kivo_picture_set_room, kivo_picture_set_arrived), then has the images drawn again
// (kivo_redraw_images); a failure is said once on the console.
void kivo_picture_set_fetch(int set, const char* file);

void kivo_wake_at(int wake, double delayMs);
void kivo_wake_cancel(int wake);

// Samples as floats, one channel after the other.
int kivo_sound_new(const float* samples, int frames, int channels, int sampleRate);
void kivo_sound_free(int sound);
int kivo_sound_available();
void kivo_sound_play(int sound);
}
