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
    // A closed window is only hidden, docked or floating as it was: shown again from the View
    // menu it comes back in its place, as a tab among its tabs or where it floated.
    Event->accept();
    hide();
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
