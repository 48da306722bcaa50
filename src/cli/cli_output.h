#pragma once
// Where a command's output goes, and the progress line of long work.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <memory>

class QSaveFile;

// Standard output, or a file written through a temporary file that replaces the old one only
// when everything was written: a failed command never leaves half a file behind.
class TCliOutput
{
public:
    // An empty name or "-" is standard output.
    explicit TCliOutput(const QString &fileName);
    ~TCliOutput();
    TCliOutput(const TCliOutput &) = delete;
    TCliOutput &operator=(const TCliOutput &) = delete;

    bool IsStandardOutput() const { return !FFile; }
    // Raises ENuvikError naming the file when it cannot be written.
    void Write(const QByteArray &data);
    // Puts the written file in place (or flushes standard output).
    void Commit();

private:
    QString FFileName;
    std::unique_ptr<QSaveFile> FFile;
};

// Text for people on standard output and standard error, always UTF-8.
void PrintOut(const QString &text);
void PrintErr(const QString &text);

// Whether a stream is a terminal.
bool IsStdoutTerminal();
bool IsStderrTerminal();

// A progress line on standard error: "label n/total (p%)", redrawn in place at most ten times a
// second and cleared at the end. It shows only on a terminal, and not while the command's own
// output goes to the same terminal; elsewhere it writes nothing at all.
class TCliProgress
{
public:
    TCliProgress(const QString &label, int total, bool outputToTerminal);
    ~TCliProgress();
    TCliProgress(const TCliProgress &) = delete;
    TCliProgress &operator=(const TCliProgress &) = delete;

    bool IsShown() const { return FShown; }
    void SetTotal(int total) { FTotal = total; }
    void SetPosition(int position, const QString &note = QString());
    // Clears the line.
    void Done();

private:
    void Draw(int position, const QString &note);

    QString FLabel;
    int FTotal;
    bool FShown;
    bool FDrawn = false;
    QElapsedTimer FTimer;
};
