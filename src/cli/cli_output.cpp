/*
 * Sends a command's bytes either to standard output or to a file through QSaveFile, so the target
 * is replaced only when Commit succeeds, and a TCliOutput destroyed before Commit cancels the
 * write. PrintErr flushes standard output before writing to standard error, so on a shared
 * terminal the two streams appear in the order they were produced. TCliProgress redraws one
 * standard-error line in place and throttles the redraws with its elapsed timer. It draws only
 * when standard error is a terminal and the command's own output is not going to that terminal.
 * Done clears a drawn line, and the destructor calls it so the line is cleared on every exit path.
 */
#include "cli_output.h"

#include <QSaveFile>
#include <cstdio>
#include <unistd.h>

#include "cli/cli_common.h"
#include "model/errors.h"

namespace {
void WriteBytes(FILE *stream, const QByteArray &data)
{
    std::fwrite(data.constData(), 1, static_cast<size_t>(data.size()), stream);
}
}

TCliOutput::TCliOutput(const QString &fileName) : FFileName(fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String("-"))
        return;
    FFile = std::make_unique<QSaveFile>(fileName);
    // A failed open throws before any byte is written, so the existing file is left as it was.
    if (!FFile->open(QIODevice::WriteOnly))
        throw ENuvikError(CliTr::tr("%1: 書き込めません: %2").arg(fileName, FFile->errorString()));
}

TCliOutput::~TCliOutput()
{
    // An output that was not committed is dropped; the old file stays.
    if (FFile)
        FFile->cancelWriting();
}

void TCliOutput::Write(const QByteArray &data)
{
    if (!FFile) {
        WriteBytes(stdout, data);
        return;
    }
    if (FFile->write(data) != data.size())
        throw ENuvikError(CliTr::tr("%1: 書き込めません: %2").arg(FFileName, FFile->errorString()));
}

void TCliOutput::Commit()
{
    if (!FFile) {
        // Writes to standard output go through fwrite in WriteBytes, so a failed write is caught
        // here through the stream's error flag.
        if (std::fflush(stdout) != 0 || std::ferror(stdout))
            throw ENuvikError(CliTr::tr("標準出力に書き込めません"));
        return;
    }
    if (!FFile->commit())
        throw ENuvikError(CliTr::tr("%1: 書き込めません: %2").arg(FFileName, FFile->errorString()));
    // Dropping the committed file means the destructor finds nothing to cancel.
    FFile.reset();
}

void PrintOut(const QString &text)
{
    WriteBytes(stdout, text.toUtf8());
}

void PrintErr(const QString &text)
{
    // Flushing standard output first keeps text printed earlier ahead of this message.
    std::fflush(stdout);
    WriteBytes(stderr, text.toUtf8());
    std::fflush(stderr);
}

bool IsStdoutTerminal()
{
    return isatty(fileno(stdout)) != 0;
}

bool IsStderrTerminal()
{
    return isatty(fileno(stderr)) != 0;
}

TCliProgress::TCliProgress(const QString &label, int total, bool outputToTerminal)
    : FLabel(label), FTotal(total), FShown(IsStderrTerminal() && !outputToTerminal)
{
    FTimer.start();
}

TCliProgress::~TCliProgress()
{
    Done();
}

void TCliProgress::SetPosition(int position, const QString &note)
{
    if (!FShown)
        return;
    // The first draw waits a moment, so quick work never flickers a line.
    if (FTimer.elapsed() < (FDrawn ? 100 : 300))
        return;
    FTimer.restart();
    Draw(position, note);
}

void TCliProgress::Draw(int position, const QString &note)
{
    // The 64-bit product keeps 100 * position from overflowing an int; for example, position 3 of
    // total 8 gives 300 / 8 = 37%. A total of 0 shows 100%.
    const int percent = FTotal > 0 ? static_cast<int>(100LL * position / FTotal) : 100;
    QString line = QStringLiteral("%1 %2/%3 (%4%)").arg(FLabel).arg(position).arg(FTotal).arg(percent);
    if (!note.isEmpty())
        line += QLatin1Char(' ') + note;
    // "\r" goes back to the start of the line and ESC [ K clears what a longer line left.
    PrintErr(QLatin1Char('\r') + line + QStringLiteral("\x1b[K"));
    FDrawn = true;
}

void TCliProgress::Done()
{
    if (FDrawn)
        PrintErr(QStringLiteral("\r\x1b[K"));
    FDrawn = false;
}
