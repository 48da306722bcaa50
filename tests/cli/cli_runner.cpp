/*
 * Starts the built nuvik-cli as a child process with a fixed time zone, optional extra variables
 * and a working directory, then gathers its exit code and both output streams into a TCliResult.
 * CliFixture reads the bytes of a file from the same folder that RunNuvikCli uses as its default
 * working directory, so tests can compare output with the expected files there.
 */
#include "cli_runner.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <gtest/gtest.h>

#include "support/test_support.h"

QString CliDataDir()
{
    return TestDataPath(QStringLiteral("cli"));
}

TCliResult RunNuvikCli(const QStringList &args, const QString &workDir, const QProcessEnvironment &extra)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo"));
    // These are inserted after TZ, so a test's own variables win, TZ included.
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    // The messages the tests read are the Japanese ones, whatever the locale or the user's
    // settings say, unless a test chooses; the switch is taken out wherever it stands.
    const bool chosen = std::any_of(args.cbegin(), args.cend(), [](const QString &a) { return a.startsWith(QLatin1String("--lang")); });
    process.start(QStringLiteral(NUVIK_CLI_PATH), chosen ? args : args + QStringList{QStringLiteral("--lang"), QStringLiteral("ja")});
    TCliResult result;
    // After 60 s the process is killed and reaped. The result keeps ExitCode -1 and no output, and
    // the test is marked failed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "nuvik-cli did not finish: " << args.join(QLatin1Char(' ')).toStdString();
        return result;
    }
    // A crash also gives -1, so it can never pass for exit code 0 or 1.
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Out = process.readAllStandardOutput();
    result.Err = process.readAllStandardError();
    return result;
}

QByteArray CliFixture(const QString &name)
{
    QFile file(CliDataDir() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << name.toStdString();
        return QByteArray();
    }
    return file.readAll();
}
