/*
 * Fixes a Tab order over a given list of widgets, and makes Tab in a plain text memo move the
 * focus while Ctrl+Tab still types a tab. ChainTabOrder links each non-null widget to the one
 * before it. MakeTabLeaveMemo sets the memo up once and gives it a filter, owned by the memo, that
 * then acts on each key.
 */
#include "widgets/tab_chain.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

// Types a tab for Ctrl+Tab before the window's shortcuts or focus change see the key.
class TMemoTabFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::ShortcutOverride && Event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        // Accepting ShortcutOverride keeps Ctrl+Tab from firing a window shortcut, so the key
        // reaches the memo as a KeyPress, which types the tab; a read-only memo swallows the key
        // and types nothing.
        if (Event->type() == QEvent::ShortcutOverride) {
            Event->accept();
            return true;
        }
        auto *memo = static_cast<QPlainTextEdit *>(Watched);
        if (!memo->isReadOnly())
            memo->insertPlainText(QStringLiteral("\t"));
        return true;
    }
};

} // namespace

void ChainTabOrder(const QList<QWidget *> &Widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *w : Widgets) {
        if (!w)
            continue;
        if (w->focusPolicy() == Qt::NoFocus || w->focusPolicy() == Qt::ClickFocus)
            w->setFocusPolicy(Qt::TabFocus);
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void MakeTabLeaveMemo(QPlainTextEdit *Memo)
{
    Memo->setTabChangesFocus(true);
    Memo->installEventFilter(new TMemoTabFilter(Memo));
}
