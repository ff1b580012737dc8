#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FrontEnd.h"
#include "Geometry.h"
#include "TColour.h"
#include "TComponent.h"
#include "TControl.h"
#include "TFont.h"
#include "TimerService.h"

namespace toolkit {

// The one window. Its client area has a fixed size and holds the controls, stacked in the
// order they were made; the form owns every component made with add().
class TForm {
  public:
    TForm(TimerService& timers, std::string name);
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TimerService& timers() const { return timers_; }
    const std::string& Name() const { return name_; }

    const std::string& Caption() const { return caption_; }
    void setCaption(std::string caption);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void setClientSize(int width, int height);
    TColour Colour() const { return colour_; }
    void setColour(TColour colour);
    const TFont& Font() const { return font_; }
    void setFont(TFont font);
    // The window's icon: the name of an embedded icon file ("MAINICON.ico").
    const std::string& Icon() const { return icon_; }
    void setIcon(std::string embeddedFileName);

    // Makes a component of the form, owned by it: a control lies above all made before it.
    template <typename T>
    T* add(std::string name) {
        auto component = std::make_unique<T>(*this, std::move(name));
        T* made = component.get();
        adopt(std::move(component));
        return made;
    }

    // Every component, in the order made.
    const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
    TComponent* FindComponent(std::string_view name) const;
    template <typename T>
    T* find(std::string_view name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }

    // The topmost visible control whose box holds the point, or none.
    TControl* ControlAt(TPoint point) const;
    // Presses and releases at points of the client area, from the front end. A left press on
    // a control takes the mouse; the left release clicks that control when it lands within
    // the control's own box, whatever lies above it there. Other buttons click nothing.
    void MouseDown(TPoint point, MouseButton button = MouseButton::Left);
    void MouseUp(TPoint point, MouseButton button = MouseButton::Left);
    // The control holding the mouse since a left press, or none.
    const TControl* MouseCapture() const { return pressed_; }

    // Runs OnCreate: called once the window and all its components exist.
    void Created();
    std::function<void()> OnCreate;

    FormPeer& peer() const { return *peer_; }

  private:
    void adopt(std::unique_ptr<TComponent> component);
    void changed(Change what) const;

    TimerService& timers_;
    std::string name_;
    std::string caption_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    TColour colour_ = clSilver;
    TFont font_;
    std::string icon_;
    std::unique_ptr<FormPeer> peer_;
    std::vector<std::unique_ptr<TComponent>> components_;  // go before the peer
    std::vector<TControl*> controls_;                      // from the bottom to the top
    const TControl* pressed_ = nullptr;
};

}  // namespace toolkit
