#pragma once

#include <cstdint>

// The page's side of the front end, in page.js: the window's elements, the pictures, the
// wake-up timeout and the sound. Ids are the page's handles of what it holds; 0 is none.
extern "C" {

void kivo_page_caption(const char* utf8);
void kivo_page_client(int width, int height, std::uint32_t rgb);
void kivo_page_icon(const std::uint8_t* bytes, int size);
// Shows the window, gives the first button the keyboard focus and notes the first frame.
void kivo_page_show();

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

// Pixels as bytes R, G, B, A (straight alpha), rows from the top.
int kivo_picture_new(const std::uint8_t* rgba, int width, int height);
void kivo_picture_free(int picture);
// Draws picture (0: none) in an image control, at natural size or stretched into its box.
void kivo_image_show(int control, int picture, int stretch);

void kivo_wake_at(int wake, double delayMs);
void kivo_wake_cancel(int wake);

// Samples as floats, one channel after the other.
int kivo_sound_new(const float* samples, int frames, int channels, int sampleRate);
void kivo_sound_free(int sound);
int kivo_sound_available();
void kivo_sound_play(int sound);
}
