#pragma once

// Everything a front end supplies, and nothing else. A program links exactly one front end
// (qt/, win32/, web/ or null/), which defines the functions of namespace frontend and the
// peers they make; the components, the timer service and the application are the core's.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "Millis.h"

namespace toolkit {

class TForm;
class TImage;
class TLabel;
class TButton;
class TWave;
namespace core {
struct ParsedWave;
}

// What about a component changed since its peer last heard of it.
enum class Change {
    Bounds,   // place or size (for the form: its client size)
    Visible,  // the component's own visibility flag
    Picture,  // an image's picture
    Caption,  // a label's, a button's or the form's text
    Look,     // anything else drawn: stretch, transparency, colours, font, icon
};

// A control as the platform shows it. The control tells it what changed; the peer reads the
// control's properties back and does what its platform does with them.
class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    virtual void changed(Change what) = 0;
};

// The window. It hands the form's MouseDown and MouseUp the presses and releases on the client
// area that its platform's own controls (the button) do not take.
class FormPeer {
  public:
    virtual ~FormPeer() = default;
    virtual void changed(Change what) = 0;
    // A control's peer, made once the control is complete and before any of its properties
    // change; the control lies above every control made before it.
    virtual std::unique_ptr<ControlPeer> createPeer(TImage& image) = 0;
    virtual std::unique_ptr<ControlPeer> createPeer(TLabel& label) = 0;
    virtual std::unique_ptr<ControlPeer> createPeer(TButton& button) = 0;
    // Shows the window with its controls, once the form and all its components exist.
    virtual void showWindow() = 0;
};

// A picture's pixels as the platform holds them. Copies of a TPicture share one.
class PictureData {
  public:
    virtual ~PictureData() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// The sound output of one sound component. Opening it may fail; the game then plays silently.
class SoundPeer {
  public:
    virtual ~SoundPeer() = default;
    // The sound to play from now on, or none; stops what plays.
    virtual void setSound(const core::ParsedWave* sound) = 0;
    // Opens the output if it is not open yet; false when there is none.
    virtual bool open() = 0;
    // Plays the sound from its start, cutting off what plays; returns at once.
    virtual void play() = 0;
};

// Serves the timer service's real clock: one pending call back, asked for again only when the
// earliest deadline changes.
class WakeUp {
  public:
    virtual ~WakeUp() = default;
    // When to call back: the service's time due, the steady clock's moment at which it falls
    // (for wake-ups finer than a millisecond), and the delay from now in whole milliseconds,
    // rounded up (0 when it is already due).
    struct Deadline {
        Millis due;
        std::chrono::steady_clock::time_point at;
        Millis delay;
    };
    // Call back once, at the deadline. Replaces any earlier request.
    virtual void wakeAt(const Deadline& deadline) = 0;
    // Nothing is due: drop the pending request.
    virtual void nothingDue() = 0;
};

// The platform for the program's life: opened before any component, ended after the last.
class Platform {
  public:
    virtual ~Platform() = default;
    // Runs the event loop until the window is closed and returns the exit status, or, where
    // the page outlives the program's start, does not return.
    virtual int run() = 0;
    // Called once every component and timer is gone: returns the exit status, or ends the
    // program itself.
    virtual int end(int status) = 0;
};

namespace frontend {

// Opens the platform (the display). Without a usable one it says why in one line and exits
// with status 1. appId names the program to the desktop (its desktop entry, without
// ".desktop"), through which task bars show the window's name and icon.
std::unique_ptr<Platform> openPlatform(int& argc, char** argv, const std::string& appId);

std::unique_ptr<FormPeer> createFormPeer(TForm& form);

// The embedded picture file of that name ("Image1.bmp"), or nothing if it is missing or not a
// picture. Its pixels may be decoded only when first needed.
std::shared_ptr<PictureData> openPicture(std::string_view name);

std::unique_ptr<SoundPeer> createSoundPeer(TWave& wave);

// wake runs the timer service's due ticks; the wake-up calls it once per wakeAt.
std::unique_ptr<WakeUp> createWakeUp(std::function<void()> wake);

// The bytes of a file carried inside the program ("boom.wav", "MAINICON.ico"); empty when the
// program holds no file of that name. The bytes live as long as the program.
std::span<const std::uint8_t> embeddedFile(std::string_view name);

}  // namespace frontend

}  // namespace toolkit
