#include "app/main_form_helpers.h"

#include "app/main_form.h"

#include <QAbstractButton>
#include <QAction>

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
    } texts[] = {{QMessageBox::Yes, "はい(&Y)"},
                 {QMessageBox::No, "いいえ(&N)"},
                 {QMessageBox::Ok, "OK"},
                 {QMessageBox::Cancel, "キャンセル"}};
    for (const auto &t : texts)
        if (QAbstractButton *b = box.button(t.Button))
            b->setText(QString::fromUtf8(t.Text));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
