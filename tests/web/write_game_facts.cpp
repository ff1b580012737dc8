// Writes the game's facts of GameFacts.h as JSON into the file its argument names, for the web
// page's tests, which are Python and read them from there.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cstdio>

#include "GameFacts.h"

namespace {

// A box as [left, top, width, height], or null for none.
QJsonValue box(const QRect& r) {
    // A QRect is empty when its width or height is below 1, so a box with a position but no size
    // also becomes null.
    if (r.isEmpty()) {
        return QJsonValue::Null;
    }
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

// Picture names in order, null where a step names none.
template <std::size_t N>
QJsonArray pictures(const std::array<const char*, N>& names) {
    QJsonArray out;
    for (const char* name : names) {
        // Both branches are spelled as QJsonValue because the conditional needs one type. Without
        // the test, a null pointer would come out as an empty string, which a reader could not
        // tell from a name.
        out.append(name ? QJsonValue(QString::fromUtf8(name)) : QJsonValue(QJsonValue::Null));
    }
    return out;
}

// There is no default case, so a compiler can warn when a kind is added but not named here. A
// value outside the three gives a null QString, which JSON shows as an empty string.
QString kindName(facts::Kind kind) {
    switch (kind) {
        case facts::Kind::Picture:
            return QStringLiteral("Picture");
        case facts::Kind::Label:
            return QStringLiteral("Label");
        case facts::Kind::Button:
            return QStringLiteral("Button");
    }
    return {};
}

// Gathers the facts into one object whose keys are what the reading side looks up, so renaming a
// key here means renaming it there. The three lists of records or sizes are built first, since
// each needs a loop, and go in beside the plain values.
QJsonObject allFacts() {
    QJsonArray slotFacts;
    // The array keeps the order of kSlots; a record carries no index of its own, so its position
    // is what tells which slot it is.
    for (const facts::Slot& s : facts::kSlots) {
        slotFacts.append(QJsonObject{{"picture", s.picture},
                                     {"waitTimer", s.waitTimer},
                                     {"riseTimer", s.riseTimer},
                                     {"deathTimer", s.deathTimer},
                                     {"waitPeriodMs", s.waitPeriodMs},
                                     {"triggerNumber", s.triggerNumber}});
    }
    QJsonArray components;
    for (const facts::Component& c : facts::components()) {
        components.append(QJsonObject{{"name", c.name},
                                      {"kind", kindName(c.kind)},
                                      {"box", box(c.box)},
                                      {"visible", c.visible}});
    }
    QJsonArray iconSizes;
    for (const int size : facts::kIconSizes) {
        iconSizes.append(size);
    }
    // QJsonObject keeps its keys sorted, so the order of these lines does not show in the file.
    return {
        {"slots", slotFacts},
        {"stepMs", facts::kStepMs},
        {"shotInterval", facts::kShotInterval},
        {"scoreMs", facts::kScoreMs},
        {"shortestTickMs", facts::kShortestTickMs},
        {"risePicture", pictures(facts::kRisePicture)},
        {"riseSteps", facts::kRiseSteps},
        {"missStep", facts::kMissStep},
        {"firstHittableStep", facts::kFirstHittableStep},
        {"lastHittableStep", facts::kLastHittableStep},
        {"deathPicture", pictures(facts::kDeathPicture)},
        {"deathSteps", facts::kDeathSteps},
        {"shotPicture", pictures(facts::kShotPicture)},
        {"shotTicks", facts::kShotTicks},
        {"components", components},
        {"clientArea", box(facts::kClientArea)},
        {"labelFontPixels", facts::kLabelFontPixels},
        {"windowFontPixels", facts::kWindowFontPixels},
        {"windowCaption", facts::kWindowCaption},
        {"hitsText", facts::kHitsText},
        {"missesText", facts::kMissesText},
        {"pauseCaption", facts::kPauseCaption},
        {"resumeCaption", facts::kResumeCaption},
        {"windowRgb", facts::kWindowRgb},
        {"iconSizes", iconSizes},
    };
}

}  // namespace

// Exit status 2 means a wrong number of arguments, 1 that the file could not be opened or written,
// and 0 success, so a calling script can tell them apart.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.json\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray json = QJsonDocument(allFacts()).toJson();
    // The write is tried only if the open succeeded. Truncating keeps the tail of an older, longer
    // file from staying behind the new JSON, and write gives -1 on an error, which never equals
    // the size.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(json) != json.size()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
