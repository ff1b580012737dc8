#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "Geometry.h"
#include "WakeUp.h"

// What each front end supplies behind the components: one peer per component that the
// platform shows, plays or wakes for. A component tells its peer what changed; the peer reads
// the component's properties back and does what its platform does with them. The functions
// at the bottom are defined by the one front end a program links.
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

class ControlPeer {
  public:
    virtual ~ControlPeer() = default;
    virtual void changed(Change what) = 0;
};

class FormPeer {
  public:
    virtual ~FormPeer() = default;
    virtual void changed(Change what) = 0;
    // A control's peer, made once the control is complete and before any of its properties
    // change; the control lies above every control made before it.
    virtual std::unique_ptr<ControlPeer> createPeer(TImage& image) = 0;
    virtual std::unique_ptr<ControlPeer> createPeer(TLabel& label) = 0;
    virtual std::unique_ptr<ControlPeer> createPeer(TButton& button) = 0;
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

// Serves the real clock: calls back at the time the schedule asks for.
class WakeUpPeer : public core::WakeUp {
  public:
    virtual ~WakeUpPeer() = default;
    // True while a call back is pending.
    virtual bool armed() const = 0;
};

namespace frontend {

std::unique_ptr<FormPeer> createFormPeer(TForm& form);
// The embedded picture file of that name ("Image1.bmp"), or nothing if it is missing or not a
// picture. Its pixels may be decoded only when first needed.
std::shared_ptr<PictureData> openPicture(std::string_view name);
std::unique_ptr<SoundPeer> createSoundPeer(TWave& wave);
// wake runs the schedule's due ticks; the peer calls it once per wakeAt.
std::unique_ptr<WakeUpPeer> createWakeUp(std::function<void()> wake);

}  // namespace frontend

}  // namespace toolkit
