#pragma once

#include "TControl.h"
#include "TPicture.h"

namespace toolkit {

// A picture component. Draws its picture at natural size from the top-left corner, or scaled
// into its box with Stretch; with Transparent, pixels of the picture's bottom-left colour are
// left undrawn. With AutoSize the box takes the size of each picture given. A left press and
// release over it is a click.
class TImage : public TControl {
  public:
    TImage(TForm& owner, std::string name) : TControl(owner, std::move(name)) {}

    const TPicture& Picture() const { return picture_; }
    // A picture with the same pixels changes nothing.
    void setPicture(const TPicture& picture);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);

  private:
    std::unique_ptr<ControlPeer> createPeer(FormPeer& form) override {
        return form.createPeer(*this);
    }
    void sizeToPicture();

    TPicture picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
};

}  // namespace toolkit
