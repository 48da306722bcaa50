#pragma once
// Answers the modal dialogs a window test opens, as a person would, so a test never waits on a
// dialog nobody will close.
//
// Queue one answer per dialog before the command that opens it:
//
//     TDialogAnswers Answers;                     // a fixture member, alive while windows are
//     Answers.Add(Click("OK"));
//     Run(Action("DeleteDayAction"));
//     EXPECT_EQ(Answers.Texts.value(0), "...");   // the message box's text
//
// - Each answer goes to the next modal dialog that comes to the front, in order. A dialog that
//   comes back to the front (after a message box of its own closed) takes the next answer too.
// - A dialog that opens with no answer queued is a test failure naming its caption and text; it
//   is closed (rejected) so the test goes on instead of hanging.
// - A dialog that stays open after its answer, with no further answer queued, is a failure too
//   and is closed after a short grace time.
// - Answers still queued when the object goes (or at Verify()) are a failure: the dialog the
//   test meant to answer never opened.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QElapsedTimer>
#include <functional>

class QWidget;

class TDialogAnswers : public QObject
{
public:
    using TAnswer = std::function<void(QWidget *)>;

    TDialogAnswers();
    ~TDialogAnswers() override;
    TDialogAnswers(const TDialogAnswers &) = delete;
    TDialogAnswers &operator=(const TDialogAnswers &) = delete;

    // Queues the answer for the next dialog.
    void Add(TAnswer Answer);
    // Answers not used yet.
    int Pending() const { return FAnswers.size(); }
    // Fails the running test for every answer not used yet, then forgets them.
    void Verify();
    // How long an answered dialog may stay open before it counts as stuck (milliseconds).
    void SetStuckLimit(int Milliseconds) { FStuckLimit = Milliseconds; }

    // The text of every message box seen, answered or not, in order.
    QStringList Texts;

private:
    void Poll();
    void CloseUnanswered(QWidget *Dialog, const char *Why);

    QTimer FTimer;
    QList<TAnswer> FAnswers;
    QList<QPointer<QWidget>> FAnswered;
    QPointer<QWidget> FFront;   // the modal dialog in front at the last look
    QElapsedTimer FFrontSince;  // since when an answered dialog is in front with nothing queued
    // Long enough for a dialog that works a while after its answer on a busy machine; it only
    // keeps a failing test from hanging.
    int FStuckLimit = 30000;
};

// Clicks the button captioned Text (the Japanese texts as shown); a missing button is a failure
// and closes the dialog.
TDialogAnswers::TAnswer Click(const QString &Text);
// Picks Path in a file dialog and accepts it.
TDialogAnswers::TAnswer ChooseFile(const QString &Path);
// Rejects the dialog, as Esc or its close box would.
TDialogAnswers::TAnswer RejectDialog();
