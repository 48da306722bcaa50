#pragma once
// Pieces every modal dialog of the program shares: the "OK" / "キャンセル" button row, the
// error and information boxes, and the hourglass shown during slow work.
#include "widgets/wait_cursor.h"

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

// A button row with "OK" (default, accepts, object name "OKBtn") and "キャンセル" (rejects,
// object name "CancelBtn"), owned by Dialog.
QDialogButtonBox *MakeOkCancelButtons(QDialog *Dialog);
QPushButton *OkButton(const QDialogButtonBox *Buttons);
QPushButton *CancelButton(const QDialogButtonBox *Buttons);

// An error box with one "OK" button; returns when the user has closed it.
void ShowErrorBox(QWidget *Parent, const QString &Text);
// An information box with one "OK" button.
void ShowInfoBox(QWidget *Parent, const QString &Text);

