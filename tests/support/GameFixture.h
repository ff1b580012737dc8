#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <memory>
#include <string_view>

#include "GameFacts.h"
#include "GeneratedAssets.h"
#include "Killer_KivotrinDesign.h"
#include "ScriptedRandom.h"
#include "TimerService.h"

// The real window, built by the real design, shown and active on the current platform, with
// the manual clock and a scripted random source. Input goes through the window, as a player's
// would, so the stacking order and the focus decide where it lands. Components are found by
// their names, as the facts give them, and pictures are told apart by comparing them with the
// asset generator's own files.
class GameFixture {
  public:
    // Draws that no plan of the test fixes come from the tape.
    explicit GameFixture(DrawTape tape = DrawTape::thenQuiet({}));
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    TKiller_Kivotrin& form() { return *form_; }
    const GameState& state() const { return form_->state(); }
    toolkit::TimerService& clock() { return timers_; }
    ScriptedRandom& random() { return random_; }

    // The component of that name; the test fails at once if there is none of that kind.
    toolkit::TImage& image(std::string_view name) const;
    toolkit::TTimer& timer(std::string_view name) const;
    toolkit::TLabel& label(std::string_view name) const;
    toolkit::TImage& image(const QString& name) const { return image(name.toStdString()); }
    toolkit::TTimer& timer(const QString& name) const { return timer(name.toStdString()); }
    toolkit::TLabel& label(const QString& name) const { return label(name.toStdString()); }
    toolkit::TImage& image(const char* name) const { return image(std::string_view(name)); }
    toolkit::TTimer& timer(const char* name) const { return timer(std::string_view(name)); }
    toolkit::TLabel& label(const char* name) const { return label(std::string_view(name)); }
    toolkit::TImage& slot(int k) const { return image(facts::slot(k).picture); }

    void advance(int ms) { timers_.advance(toolkit::Millis{ms}); }
    void click(QPoint at);
    void doubleClick(QPoint at);
    void clickSlot(int k);
    void clickPause();
    void pressSpace();

    // The name of the generated picture file ("Image9", "Bax4", "Zorp1") whose pixels the
    // picture component shows, or an empty string if it shows none of them.
    QString pictureShown(std::string_view component) const;
    QString pictureShown(const QString& component) const {
        return pictureShown(component.toStdString());
    }
    QString pictureShown(const char* component) const {
        return pictureShown(std::string_view(component));
    }
    QString pictureShown(const toolkit::TImage& component) const;
    // The store frame n (Image n) that slot k shows, or 0 if it shows none of them.
    int frameShown(int k) const;
    // The shot frame n (Bax n) that BaxAll shows, or 0 if none.
    int shotFrameShown() const;

    // Makes slot k's next wait tick draw its trigger number, and runs the clock to it.
    void startRise(int k);
    // Starts slot k rising and runs it until its counter reaches step.
    void riseTo(int k, int step);

    // What a player sees of the window right now.
    QImage screen();
    // The game's window and the widget of a component, as Qt holds them.
    QWidget& window() const;
    QWidget& widget(std::string_view component) const;

  private:
    toolkit::TimerService timers_{toolkit::TimerService::ClockKind::Manual};
    ScriptedRandom random_;
    std::unique_ptr<TKiller_Kivotrin> form_;
    // The generated file that each picture seen so far shows, by the picture's cache key: the
    // slots and the shot view show copies of the store's pictures, so most lookups need no
    // comparison of pixels.
    mutable QHash<qint64, QString> known_;
};

// The text that a label's or a button's widget shows.
QString shownCaption(const toolkit::TLabel& label);
QString shownCaption(const toolkit::TButton& button);
