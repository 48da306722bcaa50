#pragma once
// Keyboard paths through a window that arranges its fields itself (the main window with its
// panes): a fixed Tab order, and a memo that Tab leaves.
#include <QList>

class QPlainTextEdit;
class QWidget;

// Tab visits the widgets in this order (null ones are left out). Tool bar buttons among them
// take the focus by Tab, which tool bars otherwise deny them.
void ChainTabOrder(const QList<QWidget *> &Widgets);

// Tab and Shift+Tab leave the memo for the next or previous field; Ctrl+Tab types a tab.
void MakeTabLeaveMemo(QPlainTextEdit *Memo);
