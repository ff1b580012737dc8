#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <map>

// Reads what the game's window shows from screenshots, as a player reads it: the counts in
// the two score texts, by matching them with renderings drawn as the labels draw them, and
// the store frame in each slot. Needs a Qt application on the game's X server.
class WindowReader {
  public:
    explicit WindowReader(const QString& windowId);

    QImage grab() const;

    // The count that a score text shows, searched upwards from from; -1 when it shows none
    // (the design's caption before the first score tick, or something broken).
    int hits(const QImage& shot, int from = 0);
    int misses(const QImage& shot, int from = 0);

    // The store frame, 1 to 18, that slot k shows in its middle; 0 for none of them.
    int frame(const QImage& shot, int k) const;

  private:
    int count(const QImage& shot, int from, bool hitText);

    unsigned long window_;
    std::array<QImage, 18> frames_;
    std::map<std::pair<bool, int>, QImage> renderings_;
};
