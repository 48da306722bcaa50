#pragma once
// Small tools the main window's files share: its commands, its questions and the wait cursor.
#include "widgets/wait_cursor.h"

#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>

class QAction;
class QObject;

// A command named Name (the name tests and layouts find it by) with its caption and shortcut.
QAction *MakeAction(QObject *Owner, const QString &Name, const QString &Caption,
                    const QKeySequence &Shortcut = QKeySequence());

// Yes/No/Cancel and OK/Cancel questions with the program's own button texts.
QMessageBox::StandardButton Ask(QWidget *Parent, const QString &Text, QMessageBox::StandardButtons Buttons);

