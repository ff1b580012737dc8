// The components' own rules, on the null front end, which records what each peer is told: a
// property set to the value it has tells nothing, any other value tells its peer; controls
// stack in the order they were made; a left press takes the mouse for the topmost visible
// control, and the release clicks it within its own box; AutoSize takes each picture's size;
// copies of a picture share its pixels.
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NullFrontEnd.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TWave.h"
#include "TimerService.h"

using namespace toolkit;
namespace null = toolkit::null;

namespace {

// Drives a real TForm with its controls and checks what the null front end logged, which control
// holds a point, and which clicks arrive. Sized stands in for a picture with nothing but a size.
// Form wraps the TForm and switches on the recording, whose log is reached through
// null::toldChanges() and not held by the form, so a test reads it through news(), which also
// empties it. Several tests are tables: a _data slot fills the rows and the slot of the same name
// runs once for each, with a new Form.
struct Sized : PictureData {
    int w;
    int h;
    Sized(int width, int height) : w(width), h(height) {}
    int width() const override { return w; }
    int height() const override { return h; }
};

// Each call makes new picture data, so two pictures of the same size from here do not share
// pixels.
TPicture picture(int width, int height) {
    return TPicture(std::make_shared<Sized>(width, height));
}

}  // namespace

namespace {

// The timers are declared before the form because the form is built with a reference to them, and
// members are destroyed in reverse order. Both exist before the constructor's body runs, so
// whatever building them logged is cleared before a test starts.
struct Form {
    TimerService timers{TimerService::ClockKind::Manual};
    TForm form{timers, "form"};
    Form() {
        null::toldChanges().clear();
        null::recordingChanges() = true;
    }
    // This body runs before the members are destroyed, so recording is already off while the form
    // is torn down. It also keeps one test's recording from running on into the next.
    ~Form() { null::recordingChanges() = false; }
    // A copy's destructor would switch off the recording that the first Form still relies on.
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // What was told since the last call.
    std::vector<std::pair<std::string, Change>> news() {
        // Moving from a container leaves its contents unspecified, so the clear on the next line
        // is what guarantees an empty log for the next call.
        auto log = std::move(null::toldChanges());
        null::toldChanges().clear();
        return log;
    }
};

using News = std::vector<std::pair<std::string, Change>>;

}  // namespace

using Setter = std::function<void(TForm&)>;
// Lets the type travel through a test table's column and come back out with QFETCH.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Change)

class ComponentRules : public QObject {
    Q_OBJECT
  private slots:
    // Each setter: set once, the peer hears of it; set again to the same value, it hears
    // nothing.
    void aPropertySetToItsValueTellsNothingAndAnyOtherTellsThePeer_data() {
        // Each row holds a setter, the name of the component expected in the log and the kind of
        // change. A row's value must differ from the property's starting value, or the first call
        // would log nothing and the row would fail.
        QTest::addColumn<Setter>("set");
        QTest::addColumn<QString>("component");
        QTest::addColumn<Change>("change");
        // The rows are built before any form exists, so the setters look the control up by name
        // when they run instead of holding a pointer.
        const auto image = [](TForm& f) { return f.find<TImage>("image"); };
        const auto label = [](TForm& f) { return f.find<TLabel>("label"); };
        // One picture serves both calls of the setter. If the setter made its own, the second call
        // would bring different data and would not be setting the same value again.
        const TPicture shared = picture(4, 3);
        // An empty component name stands for the form itself.
        QTest::newRow("form caption")
            << Setter([](TForm& f) { f.setCaption("Caption"); }) << QString() << Change::Caption;
        QTest::newRow("form client size")
            << Setter([](TForm& f) { f.setClientSize(595, 423); }) << QString() << Change::Bounds;
        QTest::newRow("form colour")
            << Setter([](TForm& f) { f.setColour(clBlue); }) << QString() << Change::Look;
        QTest::newRow("form font") << Setter([](TForm& f) {
            f.setFont({"PTS55F.ttf", 11});
        }) << QString() << Change::Look;
        QTest::newRow("form icon")
            << Setter([](TForm& f) { f.setIcon("MAINICON.ico"); }) << QString() << Change::Look;
        // Captured by value, since the local lambdas and the picture are gone by the time the row
        // runs.
        QTest::newRow("bounds") << Setter([=](TForm& f) { image(f)->setBounds(1, 2, 3, 4); })
                                << QStringLiteral("image") << Change::Bounds;
        QTest::newRow("visibility") << Setter([=](TForm& f) { image(f)->hide(); })
                                    << QStringLiteral("image") << Change::Visible;
        QTest::newRow("picture") << Setter([=](TForm& f) { image(f)->setPicture(shared); })
                                 << QStringLiteral("image") << Change::Picture;
        QTest::newRow("stretch") << Setter([=](TForm& f) { image(f)->setStretch(true); })
                                 << QStringLiteral("image") << Change::Look;
        QTest::newRow("transparency") << Setter([=](TForm& f) { image(f)->setTransparent(true); })
                                      << QStringLiteral("image") << Change::Look;
        QTest::newRow("control font") << Setter([=](TForm& f) {
            label(f)->setFont({"PTS55F.ttf", 20});
        }) << QStringLiteral("label") << Change::Look;
        QTest::newRow("label caption") << Setter([=](TForm& f) { label(f)->setCaption("Score"); })
                                       << QStringLiteral("label") << Change::Caption;
        QTest::newRow("label colour") << Setter([=](TForm& f) { label(f)->setColour(clWhite); })
                                      << QStringLiteral("label") << Change::Look;
        QTest::newRow("label font colour")
            << Setter([=](TForm& f) { label(f)->setFontColour(clWhite); })
            << QStringLiteral("label") << Change::Look;
        QTest::newRow("button caption")
            << Setter([](TForm& f) { f.find<TButton>("button")->setCaption("Pause"); })
            << QStringLiteral("button") << Change::Caption;
    }
    void aPropertySetToItsValueTellsNothingAndAnyOtherTellsThePeer() {
        QFETCH(Setter, set);
        QFETCH(QString, component);
        QFETCH(Change, change);
        Form f;
        f.form.add<TImage>("image");
        f.form.add<TLabel>("label");
        f.form.add<TButton>("button");
        // This read also empties the log, so the next one holds only what the setter caused.
        QCOMPARE(f.news(), News{});  // making a control tells nothing
        set(f.form);
        // The whole log is compared, so a second notice or one for another component fails as
        // well.
        QCOMPARE(f.news(), (News{{component.toStdString(), change}}));
        set(f.form);
        QCOMPARE(f.news(), News{});
    }

    void aLabelsCaptionStartsAsItsName() {
        Form f;
        QCOMPARE(f.form.add<TLabel>("Label1")->Caption(), std::string("Label1"));
    }

    // Later controls lie on top; a hidden control takes no point; a point in no box is in no
    // control.
    void theTopmostVisibleControlHoldsAPoint() {
        // Below covers x from 0 to 99 and above x from 96 to 195, both with y from 0 to 74, so
        // they overlap in x from 96 to 99. A box's right and bottom edges lie outside it: 195 is
        // still in above, 196 is not.
        Form f;
        auto* below = f.form.add<TImage>("below");
        auto* above = f.form.add<TImage>("above");
        below->setBounds(0, 0, 100, 75);
        above->setBounds(96, 0, 100, 75);
        QCOMPARE(f.form.ControlAt({97, 10}), above);
        QCOMPARE(f.form.ControlAt({95, 10}), below);
        QCOMPARE(f.form.ControlAt({195, 74}), above);
        QCOMPARE(f.form.ControlAt({196, 10}), nullptr);
        QCOMPARE(f.form.ControlAt({50, 75}), nullptr);
        above->hide();
        QCOMPARE(f.form.ControlAt({97, 10}), below);
        // Hiding takes a control out of the search by point but not out of the search by name.
        QCOMPARE(f.form.find<TImage>("above"), above);
        QCOMPARE(f.form.find<TLabel>("above"), nullptr);  // not of that kind
    }

    // A left press takes the mouse for the topmost visible control there; the left release
    // clicks that control when it lands within its own box, even where another lies above.
    void aLeftPressAndReleaseWithinTheSameControlClicksIt_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("hideBetween");
        QTest::addColumn<int>("belowClicks");
        QTest::addColumn<int>("aboveClicks");
        // With the boxes set in the test, 97 lies in both, 150 only in above, and the last point
        // in neither.
        const QPoint below(50, 30), overlap(97, 10), aboveOnly(150, 10), outside(250, 150);
        QTest::newRow("on one") << below << below << false << 1 << 0;
        QTest::newRow("on the overlap") << overlap << overlap << false << 0 << 1;
        // The release point lies in both boxes, and above is the topmost there, yet below gets the
        // click because it took the press.
        QTest::newRow("released within its box under another")
            << below << overlap << false << 1 << 0;
        QTest::newRow("released on another outside its box")
            << below << aboveOnly << false << 0 << 0;
        QTest::newRow("released outside") << below << outside << false << 0 << 0;
        QTest::newRow("pressed outside") << outside << below << false << 0 << 0;
        // The click is lost, not passed on: below is the visible control at that point by then,
        // but it did not take the press.
        QTest::newRow("hidden before the release") << overlap << overlap << true << 0 << 0;
    }
    void aLeftPressAndReleaseWithinTheSameControlClicksIt() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(bool, hideBetween);
        QFETCH(int, belowClicks);
        QFETCH(int, aboveClicks);
        Form f;
        auto* below = f.form.add<TImage>("below");
        auto* above = f.form.add<TImage>("above");
        below->setBounds(0, 0, 100, 75);
        above->setBounds(96, 0, 100, 75);
        int clicks[2] = {0, 0};
        below->OnClick = [&] { ++clicks[0]; };
        above->OnClick = [&] { ++clicks[1]; };
        f.form.MouseDown({press.x(), press.y()});
        if (hideBetween) {
            above->hide();
        }
        f.form.MouseUp({release.x(), release.y()});
        QCOMPARE(clicks[0], belowClicks);
        QCOMPARE(clicks[1], aboveClicks);
        // The mouse is let go after each of these releases, including those that click nothing.
        QCOMPARE(f.form.MouseCapture(), nullptr);
        f.form.MouseUp({release.x(), release.y()});  // a release alone clicks nothing
        QCOMPARE(clicks[0], belowClicks);
        QCOMPARE(clicks[1], aboveClicks);
    }

    // Only the left button clicks; the other buttons neither take nor let go of the mouse.
    void onlyTheLeftButtonClicks_data() {
        using B = MouseButton;
        // The buttons travel as plain ints and are cast back to MouseButton in the test.
        QTest::addColumn<QList<int>>("presses");  // the buttons pressed, then released, in order
        QTest::addColumn<QList<int>>("releases");
        QTest::addColumn<int>("clicks");
        const auto l = static_cast<int>(B::Left), r = static_cast<int>(B::Right),
                   m = static_cast<int>(B::Middle), o = static_cast<int>(B::Other);
        QTest::newRow("left") << QList<int>{l} << QList<int>{l} << 1;
        QTest::newRow("right") << QList<int>{r} << QList<int>{r} << 0;
        QTest::newRow("middle") << QList<int>{m} << QList<int>{m} << 0;
        QTest::newRow("another button") << QList<int>{o} << QList<int>{o} << 0;
        QTest::newRow("left pressed, right released") << QList<int>{l} << QList<int>{r} << 0;
        QTest::newRow("right pressed, left released") << QList<int>{r} << QList<int>{l} << 0;
        // The right press must not take over the capture and the right release must not end it, or
        // the final left release would click nothing.
        QTest::newRow("right released while left is held")
            << QList<int>{l, r} << QList<int>{r, l} << 1;
    }
    void onlyTheLeftButtonClicks() {
        QFETCH(QList<int>, presses);
        QFETCH(QList<int>, releases);
        QFETCH(int, clicks);
        Form f;
        auto* image = f.form.add<TImage>("image");
        image->setBounds(0, 0, 100, 75);
        int clicked = 0;
        image->OnClick = [&] { ++clicked; };
        // Every press and release falls on the same point inside the image, so only the buttons
        // decide the result.
        for (const int b : presses) {
            f.form.MouseDown({10, 10}, static_cast<MouseButton>(b));
        }
        for (const int b : releases) {
            f.form.MouseUp({10, 10}, static_cast<MouseButton>(b));
        }
        QCOMPARE(clicked, clicks);
    }

    void autoSizeTakesThePicturesNaturalSize() {
        Form f;
        auto* image = f.form.add<TImage>("i");
        image->setBounds(5, 6, 10, 10);
        image->setAutoSize(true);
        image->setPicture(picture(100, 75));
        // Only the width and height follow the picture; left and top stay at 5 and 6.
        QCOMPARE(image->BoundsRect(), (TRect{5, 6, 100, 75}));
        image->setPicture(TPicture());  // an empty picture leaves the size
        QCOMPARE(image->BoundsRect(), (TRect{5, 6, 100, 75}));
        // With AutoSize off, the 20 x 30 picture leaves the box at 100 x 75.
        image->setAutoSize(false);
        image->setPicture(picture(20, 30));
        QCOMPARE(image->BoundsRect(), (TRect{5, 6, 100, 75}));
        image->setAutoSize(true);  // turned on, it takes the picture's size at once
        QCOMPARE(image->BoundsRect(), (TRect{5, 6, 20, 30}));
    }

    void copyingAPictureSharesItAndLeavesTheSourceAlone() {
        const TPicture source = picture(10, 10);
        TPicture copy = source;
        QVERIFY(copy.sharesPixelsWith(source));
        QCOMPARE(copy.data(), source.data());
        const PictureData* before = source.data();
        // The new picture has the same size as the old one, so only the identity of the data tells
        // them apart. Assigning replaces what copy refers to and leaves the data it shared with
        // source untouched.
        copy = picture(10, 10);
        QVERIFY(!copy.sharesPixelsWith(source));
        QCOMPARE(source.data(), before);
        QCOMPARE(source.width(), 10);
    }
};

QTEST_APPLESS_MAIN(ComponentRules)
#include "tst_component_rules.moc"
