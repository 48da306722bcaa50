#pragma once
// Pieces every modal dialog of the program shares: the "OK" / "キャンセル" button row, the
// error and information boxes, and the hourglass shown during slow work.
#include "widgets/wait_cursor.h"

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QToolBar;
class QWidget;

// A button row with "OK" (default, accepts, object name "OKBtn") and "キャンセル" (rejects,
// object name "CancelBtn"), owned by Dialog.
QDialogButtonBox *MakeOkCancelButtons(QDialog *Dialog);
QPushButton *OkButton(const QDialogButtonBox *Buttons);
QPushButton *CancelButton(const QDialogButtonBox *Buttons);

// The buttons of a tool bar show the letters of their commands ("追加(&A)") and answer
// Alt with them, as push buttons do; a tool bar button shows its command's text without them
// otherwise.
void ShowToolBarMnemonics(QToolBar *Bar);

// An error box with one "OK" button; returns when the user has closed it.
void ShowErrorBox(QWidget *Parent, const QString &Text);
// An information box with one "OK" button.
void ShowInfoBox(QWidget *Parent, const QString &Text);

