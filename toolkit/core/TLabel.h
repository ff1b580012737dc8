#pragma once

#include <string>

#include "TColour.h"
#include "TControl.h"

namespace toolkit {

// A line of text (UTF-8) in a fixed box, drawn from the top-left corner; text longer than the
// box is cut off at its right edge. A transparent label draws no background of its own.
class TLabel : public TControl {
  public:
    // The caption starts as the label's name.
    TLabel(TForm& owner, std::string name) : TControl(owner, name), caption_(std::move(name)) {}

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);

    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    TColour Colour() const { return colour_; }  // the background, unless transparent
    void setColour(TColour colour);
    TColour FontColour() const { return fontColour_; }
    void setFontColour(TColour colour);

  private:
    std::unique_ptr<ControlPeer> createPeer(FormPeer& form) override {
        return form.createPeer(*this);
    }

    std::string caption_;
    TColour colour_ = clSilver;
    TColour fontColour_ = clBlack;
    bool transparent_ = false;
};

}  // namespace toolkit
