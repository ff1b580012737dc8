#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "FrontEnd.h"
#include "Geometry.h"
#include "TComponent.h"
#include "TFont.h"

namespace toolkit {

// A component with a place in the client area. Controls are stacked in the order they were
// made, each above the ones before it. Setting a property to the value it has changes
// nothing; any other value tells the peer.
class TControl : public TComponent {
  public:
    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width; }
    int Height() const { return bounds_.height; }
    const TRect& BoundsRect() const { return bounds_; }
    void setBounds(int left, int top, int width, int height);
    void move(int left, int top) { setBounds(left, top, Width(), Height()); }
    void resize(int width, int height) { setBounds(Left(), Top(), width, height); }

    // The control's own visibility flag, whether or not its window is shown.
    bool Visible() const { return visible_; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // The control's font, or its form's while it has none of its own.
    const TFont& Font() const;
    void setFont(TFont font);

    // Runs OnClick: the front end calls it for a completed click on the control.
    void Click() const {
        if (OnClick) {
            OnClick();
        }
    }
    std::function<void()> OnClick;

    ControlPeer* peer() const { return peer_.get(); }

  protected:
    TControl(TForm& owner, std::string name) : TComponent(owner, std::move(name)) {}
    void changed(Change what) const {
        if (peer_) {
            peer_->changed(what);
        }
    }

  private:
    friend class TForm;
    virtual std::unique_ptr<ControlPeer> createPeer(FormPeer& form) = 0;

    TRect bounds_;
    bool visible_ = true;
    std::optional<TFont> font_;
    std::unique_ptr<ControlPeer> peer_;
};

}  // namespace toolkit
