#include "dialog_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// What a failure message shows of a dialog: its class, caption and, for a message box, its text.
std::string Describe(QWidget *Dialog)
{
    QString text = QString::fromLatin1(Dialog->metaObject()->className()) + QStringLiteral(" \"") +
                   Dialog->windowTitle() + QLatin1Char('"');
    if (auto *box = qobject_cast<QMessageBox *>(Dialog))
        text += QStringLiteral(": ") + box->text();
    return text.toStdString();
}

} // namespace

TDialogAnswers::TDialogAnswers()
{
    FTimer.setInterval(5);
    connect(&FTimer, &QTimer::timeout, this, &TDialogAnswers::Poll);
    FTimer.start();
}

TDialogAnswers::~TDialogAnswers() { Verify(); }

void TDialogAnswers::Add(TAnswer Answer) { FAnswers.append(std::move(Answer)); }

void TDialogAnswers::Verify()
{
    if (!FAnswers.isEmpty())
        ADD_FAILURE() << FAnswers.size() << " dialog answer(s) never used: the dialog they were meant for did not open";
    FAnswers.clear();
}

void TDialogAnswers::Poll()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w) {
        FFront = nullptr;
        FFrontSince.invalidate();
        return;
    }
    if (w != FFront) {
        FFront = w;
        FFrontSince.invalidate();
        const bool seenBefore = FAnswered.contains(QPointer<QWidget>(w));
        if (auto *box = qobject_cast<QMessageBox *>(w); box && !seenBefore)
            Texts.append(box->text());
        if (!FAnswers.isEmpty()) {
            FAnswered.removeAll(QPointer<QWidget>());
            FAnswered.append(w);
            // The answer runs from the event loop, not from here: if it opens a dialog of its
            // own, this poll must keep running to answer that one.
            QPointer<QWidget> dialog(w);
            TAnswer answer = FAnswers.takeFirst();
            QTimer::singleShot(0, this, [dialog, answer]() {
                if (dialog)
                    answer(dialog);
            });
            FFrontSince.start();
            return;
        }
        if (!seenBefore) {
            CloseUnanswered(w, "a dialog opened with no answer queued");
            return;
        }
        FFrontSince.start();
        return;
    }
    if (FFrontSince.isValid() && FFrontSince.elapsed() > FStuckLimit)
        CloseUnanswered(w, "a dialog stayed open after its answer");
}

void TDialogAnswers::CloseUnanswered(QWidget *Dialog, const char *Why)
{
    ADD_FAILURE() << Why << ": " << Describe(Dialog);
    FFront = nullptr;
    FFrontSince.invalidate();
    if (auto *dialog = qobject_cast<QDialog *>(Dialog))
        dialog->reject();
    else
        Dialog->close();
}

TDialogAnswers::TAnswer Click(const QString &Text)
{
    return [Text](QWidget *w) {
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (b->text() == Text && b->isVisible()) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button \"" << Text.toStdString() << "\" in " << Describe(w);
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
    };
}

TDialogAnswers::TAnswer ChooseFile(const QString &Path)
{
    return [Path](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog) {
            ADD_FAILURE() << "expected a file dialog, got " << Describe(w);
            w->close();
            return;
        }
        // Typed into the name box, as a person would: selectFile() alone is lost when the
        // dialog's folder view finishes loading afterwards.
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(Path);
        else
            dialog->selectFile(Path);
        // accept() is protected in QFileDialog; the slot is reachable through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

TDialogAnswers::TAnswer RejectDialog()
{
    return [](QWidget *w) {
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
    };
}
