// The window as elements of the page: the game area for the form, an element per control in
// creation order (so that the page stacks them as the form does and the browser finds the
// control a click belongs to), a canvas per image, text for a label, a button for a button.
#include <emscripten/emscripten.h>

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "EmbeddedFiles.h"
#include "LargerSets.h"
#include "Page.h"
#include "PictureSets.h"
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

// The image controls on the page, drawn again when the screen's ratio changes or a picture
// set arrives.
class ImagePeer;

std::unordered_set<ImagePeer*>& imagesOnPage() {
    static std::unordered_set<ImagePeer*> images;
    return images;
}

// Where an edge of the window's units lies on the screen's pixel grid: the nearest pixel edge,
// so that neighbouring boxes share their edges.
int onDevice(int unit, double ratio) {
    return static_cast<int>(std::floor(unit * ratio + 0.5));
}

// A canvas of the box's size in device pixels, its edges on the screen's pixel grid (the
// browser would otherwise stretch it over a box of fractional pixels), drawn from the picture
// set for the screen's ratio: pixel for pixel at a whole ratio, smoothly scaled down from the
// next larger set at a fractional one. Its place, and so its clicks, stay in the window's
// units, each edge moved by less than half a device pixel.
class ImagePeer final : public ElementPeer {
  public:
    explicit ImagePeer(TImage& image) : ElementPeer(image, kKivoImage), image_(image) {
        imagesOnPage().insert(this);
        ImagePeer::redraw();
    }
    ~ImagePeer() override { imagesOnPage().erase(this); }
    ImagePeer(const ImagePeer&) = delete;
    ImagePeer& operator=(const ImagePeer&) = delete;

    void redraw() override {
        const double ratio = kivo_page_ratio();
        const int set = core::pictureSetFor(ratio);
        web::wantPictureSet(set);
        const TRect& b = image_.BoundsRect();
        const int left = onDevice(b.left, ratio);
        const int top = onDevice(b.top, ratio);
        const int width = onDevice(b.left + b.width, ratio) - left;
        const int height = onDevice(b.top + b.height, ratio) - top;
        const auto* picture = dynamic_cast<const web::WebPicture*>(image_.Picture().data());
        int onPage = 0;
        int drawWidth = width;
        int drawHeight = height;
        if (picture != nullptr) {
            onPage = picture->onPage(image_.Transparent(), set);
            if (!image_.Stretch()) {
                drawWidth = onDevice(b.left + picture->width(), ratio) - left;
                drawHeight = onDevice(b.top + picture->height(), ratio) - top;
            }
        }
        kivo_image_show(id(), onPage, ratio, left, top, width, height, drawWidth, drawHeight);
    }

  private:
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

// The screen's ratio has changed (zoom, another screen) or a picture set has arrived.
extern "C" EMSCRIPTEN_KEEPALIVE void kivo_redraw_images() {
    for (toolkit::ImagePeer* image : toolkit::imagesOnPage()) {
        image->redraw();
    }
}
