#pragma once
// Runs the built nuvik-cli program for the tests and hands back what it wrote.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TCliResult
{
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Err;
    QString OutText() const { return QString::fromUtf8(Out); }
    QString ErrText() const { return QString::fromUtf8(Err); }
};

// The folder of the command-line fixtures (tests/data/cli).
QString CliDataDir();

// Runs nuvik-cli with args in workDir (the fixture folder by default), in the time zone of
// Tokyo (no daylight-saving time), so track times come out the same on every machine.
TCliResult RunNuvikCli(const QStringList &args, const QString &workDir = CliDataDir(),
                       const QProcessEnvironment &extra = QProcessEnvironment());

// The bytes of a fixture of tests/data/cli.
QByteArray CliFixture(const QString &name);
