#pragma once
// Running the tools of the installation tests: the desktop's and Debian's own checkers, the
// installed programs and the packager.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct TRun
{
    int ExitCode = -1;
    // Standard output, and standard error too unless asked to keep it apart.
    QString Output;
    QString Errors;
};

// Runs a program to its end (five minutes at most). A program that does not start or is killed
// gives the exit code -1.
inline TRun RunProgram(const QString &program, const QStringList &arguments, bool separateErrors = false,
                       const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessChannelMode(separateErrors ? QProcess::SeparateChannels : QProcess::MergedChannels);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(300000)) {
        run.Output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return run;
    }
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Output = QString::fromUtf8(process.readAllStandardOutput());
    run.Errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// One key of the main group of a desktop entry, read as the desktop reads it.
inline QString EntryValue(const QString &entry, const QString &key)
{
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return QString();
}

// The id of the application: the name of its desktop entry and of its software-centre metadata.
inline const QString AppId = QStringLiteral("com.velkarin.Nuvik");

// This build installed into a folder of its own, once for the tests of a program run.
class InstallTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Prefix = new QTemporaryDir;
        Installed = new TRun(RunProgram(QStringLiteral(NUVIK_CMAKE_COMMAND),
                                        {QStringLiteral("--install"), QStringLiteral(NUVIK_BUILD_DIR),
                                         QStringLiteral("--prefix"), Prefix->path()}));
    }
    static void TearDownTestSuite()
    {
        delete Installed;
        delete Prefix;
    }
    void SetUp() override { ASSERT_EQ(Installed->ExitCode, 0) << Installed->Output.toStdString(); }

    static QString Path(const QString &name) { return Prefix->filePath(name); }

    inline static QTemporaryDir *Prefix = nullptr;
    inline static TRun *Installed = nullptr;
};
