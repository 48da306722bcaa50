#pragma once
// Names for assistive technology. A screen reader says a control's accessible name; Qt gives a
// button its text, but an icon-only tool button, an edit box or a list has none unless someone
// sets it. Once installed on the application, every window and dock, when it is shown, names
// each of its focusable controls that has no name yet: a tool button after its command, a field
// after its buddy label, the label in the same row of its form or grid, or the box around it,
// and last after its tool tip. A name given in code is never replaced.
#include <QObject>

class QWidget;

class TAccessibleNames : public QObject
{
public:
    // Watches every window of the application from now on (once, from main).
    static void Install();
    // Names the controls of Root and below now.
    static void Apply(QWidget *Root);
    // The name assistive technology hears for Widget (empty when it has none).
    static QString NameOf(QWidget *Widget);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    using QObject::QObject;
};
