// The window as elements of the page: the game area for the form, an element per control in
// creation order (so that the page stacks them as the form does and the browser finds the
// control a click belongs to), a canvas per image, text for a label, a button for a button.
#include <emscripten/emscripten.h>

#include <unordered_map>

#include "EmbeddedFiles.h"
#include "Page.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "WebPicture.h"

namespace toolkit {

namespace {

// The controls that the page may report clicks on, by their page ids.
std::unordered_map<int, TControl*>& controlsOnPage() {
    static std::unordered_map<int, TControl*> controls;
    return controls;
}

std::uint32_t rgb(TColour c) {
    return c.argb() & 0xffffffu;
}

// What every control's element shares: its place, its visibility and its click.
class ElementPeer : public ControlPeer {
  public:
    ElementPeer(TControl& control, KivoControlKind kind)
        : control_(control), id_(kivo_control_new(kind, control.Name().c_str())) {
        controlsOnPage()[id_] = &control_;
        place();
        kivo_control_visible(id_, control_.Visible());
    }
    ~ElementPeer() override {
        controlsOnPage().erase(id_);
        kivo_control_remove(id_);
    }
    ElementPeer(const ElementPeer&) = delete;
    ElementPeer& operator=(const ElementPeer&) = delete;

    void changed(Change what) override {
        switch (what) {
            case Change::Bounds:
                place();
                redraw();
                break;
            case Change::Visible:
                kivo_control_visible(id_, control_.Visible());
                break;
            default:
                redraw();
                break;
        }
    }

  protected:
    int id() const { return id_; }
    virtual void redraw() = 0;

  private:
    void place() {
        const TRect& b = control_.BoundsRect();
        kivo_control_bounds(id_, b.left, b.top, b.width, b.height);
    }

    TControl& control_;
    int id_;
};

class ImagePeer final : public ElementPeer {
  public:
    explicit ImagePeer(TImage& image) : ElementPeer(image, kKivoImage), image_(image) {
        ImagePeer::redraw();
    }

  private:
    void redraw() override {
        const auto* picture = dynamic_cast<const web::WebPicture*>(image_.Picture().data());
        const int onPage = picture != nullptr ? picture->onPage(image_.Transparent()) : 0;
        kivo_image_show(id(), onPage, image_.Stretch());
    }

    TImage& image_;
};

class LabelPeer final : public ElementPeer {
  public:
    explicit LabelPeer(TLabel& label) : ElementPeer(label, kKivoLabel), label_(label) {
        LabelPeer::redraw();
    }

  private:
    void redraw() override {
        const TFont& font = label_.Font();
        kivo_control_font(id(), font.file.c_str(), font.pixelHeight, rgb(label_.FontColour()),
                          label_.Transparent() ? -1 : static_cast<int>(rgb(label_.Colour())));
        kivo_control_text(id(), label_.Caption().c_str());
    }

    TLabel& label_;
};

class ButtonPeer final : public ElementPeer {
  public:
    explicit ButtonPeer(TButton& button) : ElementPeer(button, kKivoButton), button_(button) {
        ButtonPeer::redraw();
    }

  private:
    void redraw() override {
        const TFont& font = button_.Font();
        kivo_control_font(id(), font.file.c_str(), font.pixelHeight, 0, -1);
        kivo_control_text(id(), button_.Caption().c_str());
    }

    TButton& button_;
};

class PagePeer final : public FormPeer {
  public:
    explicit PagePeer(TForm& form) : form_(form) {
        PagePeer::changed(Change::Caption);
        PagePeer::changed(Change::Look);
    }

    void changed(Change what) override {
        switch (what) {
            case Change::Caption:
                kivo_page_caption(form_.Caption().c_str());
                break;
            case Change::Look: {
                const auto icon = embeddedFile(form_.Icon());
                kivo_page_icon(icon.data(), static_cast<int>(icon.size()));
                [[fallthrough]];
            }
            default:
                kivo_page_client(form_.ClientWidth(), form_.ClientHeight(), rgb(form_.Colour()));
                break;
        }
    }
    std::unique_ptr<ControlPeer> createPeer(TImage& image) override {
        return std::make_unique<ImagePeer>(image);
    }
    std::unique_ptr<ControlPeer> createPeer(TLabel& label) override {
        return std::make_unique<LabelPeer>(label);
    }
    std::unique_ptr<ControlPeer> createPeer(TButton& button) override {
        return std::make_unique<ButtonPeer>(button);
    }

  private:
    TForm& form_;
};

}  // namespace

namespace frontend {

std::unique_ptr<FormPeer> createFormPeer(TForm& form) {
    return std::make_unique<PagePeer>(form);
}

}  // namespace frontend

}  // namespace toolkit

// The page's report of a click that the browser gave to a control's element.
extern "C" EMSCRIPTEN_KEEPALIVE void kivo_clicked(int control) {
    const auto& controls = toolkit::controlsOnPage();
    if (const auto found = controls.find(control); found != controls.end()) {
        found->second->Click();
    }
}
