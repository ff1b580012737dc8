#pragma once

#include <string>

#include "TControl.h"

namespace toolkit {

// A push button with a caption (UTF-8). A left click, or the space bar while it has the
// keyboard focus, runs OnClick; the first button made has the focus when the window opens.
class TButton : public TControl {
  public:
    TButton(TForm& owner, std::string name) : TControl(owner, std::move(name)) {}

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);

  private:
    std::unique_ptr<ControlPeer> createPeer(FormPeer& form) override {
        return form.createPeer(*this);
    }

    std::string caption_;
};

}  // namespace toolkit
