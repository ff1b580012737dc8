// A copy of the real program where another user (nobody) can put code of theirs: a sound
// module, Qt plugins and a qt.conf beside it. Planted code leaves a file behind once it runs
// (planted/PlantedProof.h); the game loads its sound module only from where no other user can
// change it, and Qt looks in none of the program's folder.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <optional>

#include "PrivateServers.h"

namespace {

constexpr uid_t kNobody = 65534;
constexpr const char* kModuleName = SOUND_MODULE;

bool isRoot() {
    return geteuid() == 0;
}

gid_t groupId(const char* name) {
    const group* g = getgrnam(name);
    return g ? g->gr_gid : static_cast<gid_t>(-1);
}

// The player's primary group is their own: named after them, with no other member.
bool playersGroupIsTheirOwn() {
    const passwd* me = getpwuid(geteuid());
    const group* g = me ? getgrgid(me->pw_gid) : nullptr;
    if (!g || std::strcmp(g->gr_name, me->pw_name) != 0) {
        return false;
    }
    for (char** member = g->gr_mem; *member != nullptr; ++member) {
        if (std::strcmp(*member, me->pw_name) != 0) {
            return false;
        }
    }
    return true;
}

bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

bool setOwner(const QString& path, uid_t uid, gid_t gid) {
    return ::lchown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

// Copies a file and gives it the mode.
bool place(const QString& from, const QString& to, mode_t mode) {
    QFile::remove(to);
    return QFile::copy(from, to) && setMode(to, mode);
}

// What the game said and the planted code proved, once its first frame was up.
struct Outcome {
    QString said;        // standard error, all of it
    QStringList proofs;  // the files that planted code left
    bool stillRunning = false;
};

// The game copied to folder, on the private display, silent, run until it says why it has no
// sound (which it does once its first frame is up), then killed.
Outcome play(const QString& program, const QString& display, const QStringList& extraEnv) {
    QTemporaryDir proofDir, runtimeDir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_PLUGIN_PATH"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/pulse"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    env.insert(QStringLiteral("KIVO_PLANTED_PROOF"), proofDir.path());
    for (const QString& pair : extraEnv) {
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    }
    QProcess game;
    game.setProcessEnvironment(env);
    game.start(program, {});
    Outcome o;
    QByteArray err;
    QElapsedTimer waited;
    waited.start();
    while (!err.contains("The sound module") && waited.elapsed() < 20000 &&
           game.state() != QProcess::NotRunning) {
        game.waitForReadyRead(200);
        err += game.readAllStandardError();
    }
    if (err.contains("The sound module")) {
        game.waitForReadyRead(300);  // the rest of a line cut short
    }
    err += game.readAllStandardError();
    o.stillRunning = game.state() == QProcess::Running;
    game.kill();
    game.waitForFinished(10000);
    o.said = QString::fromLocal8Bit(err + game.readAllStandardError());
    o.proofs = QDir(proofDir.path()).entryList(QDir::Files, QDir::Name);
    return o;
}

}  // namespace

class PlantedCode : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        std::string why;
        QVERIFY2(display_.start(&why), why.c_str());
    }

    // The game's folder, the folder above it (shared by users, as /tmp or a shared drive is)
    // and the module beside the program, each with its mode, owner and group; the module may
    // be a link to a file in the shared folder. `why` is empty where the module is loaded,
    // else what another user can change, with %s for the shared folder, %g for the game's and
    // %m for the module.
    void theSoundModuleIsLoadedOnlyWhereNoOtherUserCanChangeIt_data() {
        QTest::addColumn<int>("sharedMode");
        QTest::addColumn<int>("gameMode");
        QTest::addColumn<bool>("gameIsNobodys");
        QTest::addColumn<int>("moduleMode");
        QTest::addColumn<bool>("moduleIsNobodys");
        QTest::addColumn<QString>("moduleGroup");  // a group's name, "own" (the player's), or none
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("why");
        QTest::newRow("the player's folder in a sticky shared folder")
            << 01777 << 0755 << false << 0644 << false << "" << false << "";
        QTest::newRow("the player's folder in a shared folder that is not sticky")
            << 0777 << 0755 << false << 0644 << false << "" << false << "other users can write %s";
        QTest::newRow("a folder others can write")
            << 01777 << 0777 << false << 0644 << false << "" << false << "other users can write %g";
        QTest::newRow("a sticky folder others can write")
            << 01777 << 01777 << false << 0644 << false << "" << false
            << "other users can write %g";
        QTest::newRow("another user's folder") << 01777 << 0755 << true << 0644 << false << ""
                                               << false << "%g belongs to the user nobody";
        QTest::newRow("another user's module") << 01777 << 0755 << false << 0644 << true << ""
                                               << false << "%m belongs to the user nobody";
        QTest::newRow("a module others can write")
            << 01777 << 0755 << false << 0666 << false << "" << false << "other users can write %m";
        QTest::newRow("a module that a group of others can write")
            << 01777 << 0755 << false << 0664 << false << "users" << false
            << "other users can write %m";
        QTest::newRow("a module that the player's own group can write")
            << 01777 << 0755 << false << 0664 << false << "own" << false << "";
        QTest::newRow("a link to a module in the shared folder")
            << 01777 << 0755 << false << 0644 << false << "" << true << "other users can write %s";
    }
    void theSoundModuleIsLoadedOnlyWhereNoOtherUserCanChangeIt() {
        QFETCH(int, sharedMode);
        QFETCH(int, gameMode);
        QFETCH(bool, gameIsNobodys);
        QFETCH(int, moduleMode);
        QFETCH(bool, moduleIsNobodys);
        QFETCH(QString, moduleGroup);
        QFETCH(bool, linked);
        QFETCH(QString, why);
        if ((gameIsNobodys || moduleIsNobodys || moduleGroup == "users") && !isRoot()) {
            QSKIP("giving files to another user or group needs root");
        }
        if (moduleGroup == "own" && !playersGroupIsTheirOwn()) {
            QSKIP("the player's primary group is not their own");
        }
        QTemporaryDir top;  // the player's, mode 0700, in the system's temporary folder
        const QString shared = QDir(top.path()).canonicalPath() + QStringLiteral("/shared");
        const QString game = shared + QStringLiteral("/game");
        const QString program = game + QStringLiteral("/killer-kivotrin");
        const QString module = game + QStringLiteral("/") + kModuleName;
        QVERIFY(QDir().mkpath(game));
        QVERIFY(place(GAME_PROGRAM, program, 0755));
        if (linked) {
            const QString target = shared + QStringLiteral("/planted.so");
            QVERIFY(place(PLANTED_MODULE, target, moduleMode));
            QVERIFY(QFile::link(target, module));
        } else {
            QVERIFY(place(PLANTED_MODULE, module, moduleMode));
        }
        if (moduleIsNobodys) {
            QVERIFY(setOwner(module, kNobody, static_cast<gid_t>(-1)));
        }
        if (moduleGroup == "users") {
            QVERIFY(setOwner(module, static_cast<uid_t>(-1), groupId("users")));
        } else if (moduleGroup == "own") {
            QVERIFY(setOwner(module, static_cast<uid_t>(-1), getegid()));
        }
        QVERIFY(setMode(module, moduleMode));  // chown clears nothing here, but be sure
        if (gameIsNobodys) {
            QVERIFY(setOwner(game, kNobody, static_cast<gid_t>(-1)));
        }
        QVERIFY(setMode(game, gameMode));
        QVERIFY(setMode(shared, sharedMode));

        const Outcome o = play(program, QString::fromStdString(display_.name()), {});
        QVERIFY2(o.stillRunning, qPrintable(o.said));
        QCOMPARE(o.said.count('\n'), 1);
        if (why.isEmpty()) {
            QCOMPARE(o.proofs, QStringList{"module"});
            QCOMPARE(o.said, QStringLiteral("The sound module at %1 has no entry point; the game "
                                            "plays silently.\n")
                                 .arg(module));
        } else {
            QCOMPARE(o.proofs, QStringList{});
            why.replace("%s", shared).replace("%g", game).replace("%m", module);
            QCOMPARE(o.said, QStringLiteral("The sound module at %1 is not loaded, as %2; the "
                                            "game plays silently.\n")
                                 .arg(module, why));
        }
    }

    // Another user's platform theme and image format plugins where Qt would look for them
    // beside the program, and a qt.conf that sends Qt to a plugin folder of theirs (where Qt
    // finds no display plugin, only the theme): the game starts all the same and runs none of
    // them, whether the folder is the player's or open to all. The same plugins in a folder
    // that the player names in QT_PLUGIN_PATH are loaded: they are plugins that Qt runs.
    void qtLoadsNoPluginsAndReadsNoQtConfBesideTheProgram_data() {
        QTest::addColumn<int>("gameMode");
        QTest::addColumn<bool>("named");  // the planted plugins' folder in QT_PLUGIN_PATH
        QTest::addColumn<QStringList>("proofs");
        QTest::newRow("a folder open to all") << 0777 << false << QStringList{};
        QTest::newRow("the player's folder") << 0755 << false << QStringList{"module"};
        QTest::newRow("named by the player")
            << 0755 << true << QStringList{"image format", "module", "theme"};
    }
    void qtLoadsNoPluginsAndReadsNoQtConfBesideTheProgram() {
        QFETCH(int, gameMode);
        QFETCH(bool, named);
        QFETCH(QStringList, proofs);
        QTemporaryDir top;
        const QString game = QDir(top.path()).canonicalPath() + QStringLiteral("/game");
        const QString program = game + QStringLiteral("/killer-kivotrin");
        const QString elsewhere = game + QStringLiteral("/plugins");
        QVERIFY(QDir().mkpath(game));
        QVERIFY(place(GAME_PROGRAM, program, 0755));
        QVERIFY(place(PLANTED_MODULE, game + QStringLiteral("/") + kModuleName, 0644));
        QStringList planted;
        for (const QString& folder : {game, elsewhere}) {
            for (const auto& [kind, file] :
                 {std::pair{QStringLiteral("platformthemes"), QStringLiteral(PLANTED_THEME)},
                  std::pair{QStringLiteral("imageformats"),
                            QStringLiteral(PLANTED_IMAGE_FORMAT)}}) {
                QVERIFY(QDir().mkpath(folder + '/' + kind));
                const QString to = folder + '/' + kind + QStringLiteral("/libplanted.so");
                QVERIFY(place(file, to, 0755));
                planted << folder + '/' + kind << to;
            }
        }
        QFile conf(game + QStringLiteral("/qt.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Paths]\nPrefix=" + QFile::encodeName(game) + "\nPlugins=plugins\n");
        conf.close();
        planted << conf.fileName();
        if (isRoot()) {
            for (const QString& path : planted) {
                QVERIFY(setOwner(path, kNobody, static_cast<gid_t>(-1)));
            }
        }
        QVERIFY(setMode(game, gameMode));

        const QStringList env = named ? QStringList{"QT_PLUGIN_PATH=" + elsewhere} : QStringList{};
        const Outcome o = play(program, QString::fromStdString(display_.name()), env);
        QCOMPARE(o.proofs, proofs);
        if (!named) {
            QVERIFY2(o.stillRunning, qPrintable(o.said));
            QVERIFY2(o.said.startsWith(QStringLiteral("The sound module at ")), qPrintable(o.said));
            QCOMPARE(o.said.count('\n'), 1);
        }
    }

  private:
    PrivateDisplay display_;
};

QTEST_GUILESS_MAIN(PlantedCode)
#include "tst_planted_code.moc"
