// The window as elements of the page: the game area for the form, an element per control in
// creation order (so that the page stacks them as the form does), a canvas per image, text for
// a label, a button for a button. The page hands the area's presses and releases to the form,
// whose rule decides what they click.
#include <emscripten/emscripten.h>

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "DeviceGrid.h"
#include "FrontEnd.h"
#include "LargerSets.h"
#include "Page.h"
#include "PageFont.h"
#include "PictureSets.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "WebPicture.h"

namespace toolkit {

namespace {

// The controls by their page ids, for the clicks that the button's element reports itself.
std::unordered_map<int, TControl*>& controlsOnPage() {
    static std::unordered_map<int, TControl*> controls;
    return controls;
}

// The form that the page's game area shows.
TForm*& formOnPage() {
    static TForm* form = nullptr;
    return form;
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
// set arrives, and those waiting to be drawn.
class ImagePeer;

std::unordered_set<ImagePeer*>& imagesOnPage() {
    static std::unordered_set<ImagePeer*> images;
    return images;
}

std::unordered_set<ImagePeer*>& imagesToDraw() {
    static std::unordered_set<ImagePeer*> images;
    return images;
}

// The pictures decoded for one round of drawing, each once for each way it is drawn: the
// images drawn together often show the same one. A picture's pixels hold until the next call.
class DecodedPictures {
  public:
    const web::PagePixels& of(const web::WebPicture& picture, bool keyed, int set) {
        for (const Decoded& d : decoded_) {
            if (d.picture == &picture && d.keyed == keyed && d.set == set) {
                return d.pixels;
            }
        }
        decoded_.push_back({&picture, keyed, set, picture.pixels(keyed, set)});
        return decoded_.back().pixels;
    }

  private:
    struct Decoded {
        const web::WebPicture* picture;
        bool keyed;
        int set;
        web::PagePixels pixels;
    };
    std::vector<Decoded> decoded_;
};

// A canvas of the box's size in device pixels, its edges on the screen's pixel grid (the
// browser would otherwise stretch it over a box of fractional pixels), drawn from the picture
// set for the screen's ratio: pixel for pixel at a whole ratio, smoothly scaled down from the
// next larger set at a fractional one. Its place, and so its clicks, stay in the window's
// units, each edge moved by less than half a device pixel. A change is drawn once the page's
// task is done, so that the changes of one task draw once, and only while the image shows: a
// hidden image decodes nothing and is drawn when it is shown.
class ImagePeer final : public ElementPeer {
  public:
    explicit ImagePeer(TImage& image) : ElementPeer(image, kKivoImage), image_(image) {
        imagesOnPage().insert(this);
        ImagePeer::redraw();
    }
    ~ImagePeer() override {
        imagesOnPage().erase(this);
        imagesToDraw().erase(this);
    }
    ImagePeer(const ImagePeer&) = delete;
    ImagePeer& operator=(const ImagePeer&) = delete;

    void changed(Change what) override {
        ElementPeer::changed(what);
        if (what == Change::Visible && stale_) {
            drawSoon();
        }
    }

    void redraw() override {
        stale_ = true;
        drawSoon();
    }

    // Draws what has changed, if the image shows; decoded keeps the pictures decoded for the
    // images drawn together, which often show the same one.
    void draw(DecodedPictures& decoded) {
        if (!stale_ || !image_.Visible()) {
            return;
        }
        stale_ = false;
        const double ratio = kivo_page_ratio();
        const int set = core::pictureSetFor(ratio);
        web::wantPictureSet(set);
        const core::DeviceGrid grid{ratio};
        const TRect box = grid.box(image_.BoundsRect());
        const auto* picture = dynamic_cast<const web::WebPicture*>(image_.Picture().data());
        const web::PagePixels* pixels = nullptr;
        TSize drawn{box.width, box.height};
        if (picture != nullptr) {
            pixels = &decoded.of(*picture, image_.Transparent(), set);
            drawn = core::drawnSize(image_.BoundsRect(), {picture->width(), picture->height()},
                                    image_.Stretch(), grid);
        }
        const bool any = pixels != nullptr && !pixels->rgba.empty();
        kivo_image_show(id(),
                        any ? reinterpret_cast<const std::uint8_t*>(pixels->rgba.data()) : nullptr,
                        any ? pixels->width : 0, any ? pixels->height : 0, ratio, box.left, box.top,
                        box.width, box.height, drawn.width, drawn.height);
    }

  private:
    void drawSoon() {
        if (imagesToDraw().empty()) {
            kivo_page_draw_soon();
        }
        imagesToDraw().insert(this);
    }

    TImage& image_;
    bool stale_ = true;
};

class LabelPeer final : public ElementPeer {
  public:
    explicit LabelPeer(TLabel& label) : ElementPeer(label, kKivoLabel), label_(label) {
        LabelPeer::redraw();
    }

  private:
    void redraw() override {
        const TFont& font = label_.Font();
        kivo_control_font(id(), pageFontFile(font.file).c_str(), font.pixelHeight,
                          rgb(label_.FontColour()),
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
        kivo_control_font(id(), pageFontFile(font.file).c_str(), font.pixelHeight, 0, -1);
        kivo_control_text(id(), button_.Caption().c_str());
    }

    TButton& button_;
};

class PagePeer final : public FormPeer {
  public:
    explicit PagePeer(TForm& form) : form_(form) {
        formOnPage() = &form_;
        PagePeer::changed(Change::Caption);
        PagePeer::changed(Change::Look);
    }
    ~PagePeer() override {
        if (formOnPage() == &form_) {
            formOnPage() = nullptr;
        }
    }
    PagePeer(const PagePeer&) = delete;
    PagePeer& operator=(const PagePeer&) = delete;

    void showWindow() override { kivo_page_show(); }

    void changed(Change what) override {
        switch (what) {
            case Change::Caption:
                kivo_page_caption(form_.Caption().c_str());
                break;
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

// A press (pressed 1) or release of a mouse button, a finger or a pen on the game area, at a
// point in the window's units (the area's CSS pixels before the fit scales it): the form's
// rule decides what it clicks, at the device pixel under the pointer. button is the
// browser's: 0 the main one.
extern "C" EMSCRIPTEN_KEEPALIVE void kivo_pointer(int pressed, double x, double y, int button) {
    toolkit::TForm* form = toolkit::formOnPage();
    if (form == nullptr) {
        return;
    }
    const double ratio = kivo_page_ratio();
    const toolkit::core::DeviceGrid grid{ratio};
    const auto unit = [&](double css) {
        return grid.unitAt(static_cast<int>(std::floor(css * ratio + 1e-6)));
    };
    const toolkit::TPoint point{unit(x), unit(y)};
    using toolkit::MouseButton;
    const MouseButton which = button == 0   ? MouseButton::Left
                              : button == 1 ? MouseButton::Middle
                              : button == 2 ? MouseButton::Right
                                            : MouseButton::Other;
    if (pressed != 0) {
        form->MouseDown(point, which);
    } else {
        form->MouseUp(point, which);
    }
}

// The screen's scale has changed (a zoom, another screen, a new fit) or a picture set has
// arrived.
extern "C" EMSCRIPTEN_KEEPALIVE void kivo_redraw_images() {
    for (toolkit::ImagePeer* image : toolkit::imagesOnPage()) {
        image->redraw();
    }
}

// The page's task is done: the images changed in it are drawn, those shown.
extern "C" EMSCRIPTEN_KEEPALIVE void kivo_draw_images() {
    const std::unordered_set<toolkit::ImagePeer*> images = std::move(toolkit::imagesToDraw());
    toolkit::imagesToDraw().clear();
    toolkit::DecodedPictures decoded;
    for (toolkit::ImagePeer* image : images) {
        image->draw(decoded);
    }
}
