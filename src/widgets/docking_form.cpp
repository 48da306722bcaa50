#include "widgets/docking_form.h"

#include "widgets/messages.h"

#include <QCloseEvent>
#include <QMainWindow>

TDockingForm::TDockingForm(const QString &Name, const QString &Caption, QWidget *Parent)
    : QDockWidget(Caption, Parent)
{
    setObjectName(Name);
    setAllowedAreas(Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    hide();
}

void TDockingForm::RefreshHook()
{
}

void TDockingForm::WindowMessage(TWindowMessage *)
{
}

void TDockingForm::closeEvent(QCloseEvent *Event)
{
    // A closed window is only hidden. A docked one is floated while hidden, so the next
    // show from the View menu brings it up as a window at the top-left of the screen
    // instead of squeezing it back into a dock site the user just emptied.
    Event->accept();
    hide();
    if (!isFloating()) {
        setFloating(true);
        resize(ClosedFloatRect().size());
        move(ClosedFloatRect().topLeft());
    }
    if (QWidget *owner = parentWidget())
        PostWindowMessage(owner->window(), WM_DOCK_CHANGED);
}

void TDockingForm::customEvent(QEvent *Event)
{
    if (!IsWindowMessage(Event)) {
        QDockWidget::customEvent(Event);
        return;
    }
    auto *message = static_cast<TWindowMessage *>(Event);
    if (message->Msg() == WM_DATA_CHANGED)
        RefreshHook();
    else
        WindowMessage(message);
}
