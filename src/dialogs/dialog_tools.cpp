/*
 * Supplies the pieces the dialogs share: an OK/cancel row, modal message boxes and tool bar
 * mnemonics. MakeOkCancelButtons tags its two buttons with object names that OkButton and
 * CancelButton later search for, so those lookups only succeed on rows built here. Both boxes go
 * through ShowBox, which blocks until the box is closed.
 */
#include "dialogs/dialog_tools.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>

namespace {

// Gives the free functions here a tr() with its own translation context.
struct ToolsTr
{
    Q_DECLARE_TR_FUNCTIONS(ToolsTr)
};

// The boxes carry the program's name as caption, like the main window's own messages.
void ShowBox(QWidget *Parent, QMessageBox::Icon Icon, const QString &Name, const QString &Text)
{
    QString caption = QCoreApplication::applicationName();
    // Without an application name, the caption falls back to the kind of box.
    if (caption.isEmpty())
        caption = Icon == QMessageBox::Critical ? ToolsTr::tr("エラー") : ToolsTr::tr("情報");
    QMessageBox box(Icon, caption, Text, QMessageBox::NoButton, Parent);
    box.setObjectName(Name);
    // Adding the button here gives it the same translated "OK" text that MakeOkCancelButtons uses.
    box.addButton(ToolsTr::tr("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

QDialogButtonBox *MakeOkCancelButtons(QDialog *Dialog)
{
    auto *buttons = new QDialogButtonBox(Dialog);
    QPushButton *ok = buttons->addButton(ToolsTr::tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(ToolsTr::tr("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, Dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
    return buttons;
}

QPushButton *OkButton(const QDialogButtonBox *Buttons)
{
    // findChild searches all descendants and yields nullptr when no button carries the name.
    return Buttons->findChild<QPushButton *>(QStringLiteral("OKBtn"));
}

QPushButton *CancelButton(const QDialogButtonBox *Buttons)
{
    return Buttons->findChild<QPushButton *>(QStringLiteral("CancelBtn"));
}

void ShowErrorBox(QWidget *Parent, const QString &Text)
{
    ShowBox(Parent, QMessageBox::Critical, QStringLiteral("ErrorBox"), Text);
}

void ShowInfoBox(QWidget *Parent, const QString &Text)
{
    ShowBox(Parent, QMessageBox::Information, QStringLiteral("InfoBox"), Text);
}

void ShowToolBarMnemonics(QToolBar *Bar)
{
    // A tool button keeps the "&" of an icon text set on purpose.
    for (QAction *action : Bar->actions())
        if (!action->isSeparator() && action->text().contains(QLatin1Char('&')))
            action->setIconText(action->text());
}
