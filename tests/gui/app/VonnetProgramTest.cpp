// The built program itself: its command line answered without a window, a wrong one refused,
// and a start-up that brings the main window up without a USB library.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace vonnet::gui::test {

namespace {

// Starts the built executable named by VONNET_PROGRAM as a child process and judges it by its exit
// code, standard output and standard error. Cases in which the program should end by itself go
// through RunProgram, which takes a prepared environment and returns a Run. The environment either
// has the display variables removed or selects Qt's offscreen platform. The start-up case drives
// QProcess directly, because there the program has to be still running when it is checked. An
// exitCode of -1 means that no normal end was seen.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run RunProgram(const QStringList& args, QProcessEnvironment environment) {
    // A runtime folder of its own, so that the toolkit has nothing to say about it.
    const QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VONNET_PROGRAM), args);
    Run run;
    // False on a timeout, but also when the program could not be started, so both cases report
    // "<did not end>". The second wait lets the killed child finish before QProcess is destroyed.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(5000);
        run.err = QStringLiteral("<did not end>");
        return run;
    }
    // After a crash exitCode() has no valid meaning; -1 keeps a crash from matching the expected 0
    // or 2.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// No display at all: --help and --version must not need one.
QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A platform set for the test run itself would otherwise be inherited and hide a need for a
    // display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

// The insert replaces any platform inherited from the test run, so no display server is needed.
QProcessEnvironment Offscreen() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

}  // namespace

class VonnetProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void helpAndVersionNeedNoWindow_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("start");
        QTest::newRow("--help") << QStringList{"--help"} << "Usage: vonnet [--help] [--version]";
        QTest::newRow("-h") << QStringList{"-h"} << "Usage: vonnet [--help] [--version]";
        QTest::newRow("--version") << QStringList{"--version"} << "Vonnet Ver.1.03\n";
    }
    void helpAndVersionNeedNoWindow() {
        QFETCH(QStringList, args);
        QFETCH(QString, start);
        const Run run = RunProgram(args, WithoutDisplay());
        // Compared before the exit code, so that a failure prints what the program complained
        // about, or "<did not end>".
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(start), qPrintable(run.out));
    }

    void versionIsOneLine() {
        const Run run = RunProgram({"--version"}, WithoutDisplay());
        QCOMPARE(run.out, QStringLiteral("Vonnet Ver.1.03\n"));
    }

    void wrongArgumentsAreRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("refused");
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "--bogus";
        QTest::newRow("a file name") << QStringList{"history.dat"} << "history.dat";
        // Qt's own option and its value are consumed by the toolkit, so the message must name "-x"
        // and not "-platform".
        QTest::newRow("after a toolkit option")
            << QStringList{"-platform", "offscreen", "-x"} << "-x";
    }
    void wrongArgumentsAreRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, refused);
        const Run run = RunProgram(args, Offscreen());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QStringLiteral("vonnet: unknown option '%1'\n"
                                         "Try 'vonnet --help' for more information.\n")
                              .arg(refused));
    }

    void startsWithoutAUsbLibraryAndStaysUp() {
        QProcessEnvironment environment = Offscreen();
        environment.insert(QStringLiteral("VONNET_COMM_LIBRARY"),
                           QStringLiteral("/nonexistent/libVxLX900Comm.so"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VONNET_PROGRAM), QStringList{});
        // Needed before the next check: waitForFinished also returns false for a program that
        // never started, which would look like one that stays up.
        QVERIFY(process.waitForStarted(10000));
        // The main window runs until it is closed: the program must still be there.
        QVERIFY2(!process.waitForFinished(2000), process.readAllStandardError().constData());
        process.terminate();
        // Only an end within ten seconds is required; the exit status is not compared, since
        // terminate() may end the process by a signal.
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QString());
    }
};

}  // namespace vonnet::gui::test

QTEST_MAIN(vonnet::gui::test::VonnetProgramTest)
#include "VonnetProgramTest.moc"
