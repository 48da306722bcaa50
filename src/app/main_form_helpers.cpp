/*
 * Makes the main window's named commands and asks its questions in message boxes whose standard
 * buttons carry the program's own translated texts.
 */
#include "app/main_form_helpers.h"

#include "app/main_form.h"

#include <QAbstractButton>
#include <QAction>

// The action belongs to Owner, which deletes it with itself; an empty Shortcut leaves it without
// one.
QAction *MakeAction(QObject *Owner, const QString &Name, const QString &Caption,
                    const QKeySequence &Shortcut)
{
    auto *action = new QAction(Caption, Owner);
    action->setObjectName(Name);
    if (!Shortcut.isEmpty())
        action->setShortcut(Shortcut);
    return action;
}

QMessageBox::StandardButton Ask(QWidget *Parent, const QString &Text, QMessageBox::StandardButtons Buttons)
{
    QMessageBox box(QMessageBox::Question, TMainForm::AppTitle(), Text, Buttons, Parent);
    box.setObjectName(QStringLiteral("QuestionBox"));
    const struct
    {
        QMessageBox::StandardButton Button;
        const char *Text;
    } texts[] = {{QMessageBox::Yes, QT_TRANSLATE_NOOP("TMainForm", "はい(&Y)")},
                 {QMessageBox::No, QT_TRANSLATE_NOOP("TMainForm", "いいえ(&N)")},
                 {QMessageBox::Ok, QT_TRANSLATE_NOOP("TMainForm", "OK")},
                 {QMessageBox::Cancel, QT_TRANSLATE_NOOP("TMainForm", "キャンセル")}};
    // Only buttons that Buttons asked for are renamed: box.button gives null for the rest, so an
    // OK/Cancel question skips Yes and No.
    for (const auto &t : texts)
        if (QAbstractButton *b = box.button(t.Button))
            b->setText(TMainForm::tr(t.Text));
    // exec returns the standard button that was clicked, cast back to its type.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
