// The window, its controls, pictures and sound with no platform: the peers remember what they
// show, pictures have the sizes of their embedded files, and the sound is never heard.
#include "NullFrontEnd.h"

#include "Bitmap.h"
#include "TButton.h"
#include "TImage.h"
#include "TForm.h"
#include "TLabel.h"

namespace toolkit::null {

namespace {

// The one gate to the log: while recording is off, nothing is stored and the log does not grow.
void record(const std::string& name, Change what) {
    if (recordingChanges()) {
        toldChanges().emplace_back(name, what);
    }
}

// Holds only a reference, so the control must outlive its peer. The name is read at each change,
// so an entry carries the name the control has at that moment.
class NullControl final : public ControlPeer {
  public:
    explicit NullControl(const TControl& control) : control_(control) {}
    void changed(Change what) override { record(control_.Name(), what); }

  private:
    const TControl& control_;
};

// Stands in for the window. One control class serves images, labels and buttons alike, since only
// the control's name is ever used.
class NullForm final : public FormPeer {
  public:
    explicit NullForm(TForm& form) : form_(form) {}
    // Takes the form off the shown list, so that whoever walks the list later meets no pointer to
    // a form whose peer is gone. Every entry goes, even if the window was shown more than once.
    ~NullForm() override { std::erase(shownForms(), &form_); }
    NullForm(const NullForm&) = delete;
    NullForm& operator=(const NullForm&) = delete;

    // The empty name marks the form itself in the log.
    void changed(Change what) override { record({}, what); }
    std::unique_ptr<ControlPeer> createPeer(TImage& image) override {
        return std::make_unique<NullControl>(image);
    }
    std::unique_ptr<ControlPeer> createPeer(TLabel& label) override {
        return std::make_unique<NullControl>(label);
    }
    std::unique_ptr<ControlPeer> createPeer(TButton& button) override {
        return std::make_unique<NullControl>(button);
    }
    void showWindow() override { shownForms().push_back(&form_); }

  private:
    TForm& form_;
};

// Only the two sizes are kept; no pixels are held.
class NullPicture final : public PictureData {
  public:
    NullPicture(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }

  private:
    int width_;
    int height_;
};

// Opening reports failure, and the sound handed over is neither read nor kept.
class SilentSound final : public SoundPeer {
  public:
    void setSound(const core::ParsedWave*) override {}
    bool open() override { return false; }
    void play() override {}
};

}  // namespace

// Returned by reference, so a caller switches recording with recordingChanges() = true. The
// wake-ups' log obeys the same switch.
bool& recordingChanges() {
    static bool on = false;
    return on;
}

std::vector<std::pair<std::string, Change>>& toldChanges() {
    static std::vector<std::pair<std::string, Change>> log;
    return log;
}

std::vector<const TForm*>& shownForms() {
    static std::vector<const TForm*> forms;
    return forms;
}

}  // namespace toolkit::null

namespace toolkit::frontend {

std::unique_ptr<FormPeer> createFormPeer(TForm& form) {
    return std::make_unique<null::NullForm>(form);
}

// Gives null when no bitmap layout can be read from the file's bytes, so a caller must check
// before asking for a size.
std::shared_ptr<PictureData> openPicture(std::string_view name) {
    const auto layout = core::readBitmapLayout(embeddedFile(name));
    if (!layout) {
        return nullptr;
    }
    return std::make_shared<null::NullPicture>(layout->width, layout->height);
}

std::unique_ptr<SoundPeer> createSoundPeer(TWave&) {
    return std::make_unique<null::SilentSound>();
}

}  // namespace toolkit::frontend
