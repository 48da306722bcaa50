#pragma once
// The keyboard order of a window's fields: Tab goes through them as a person reads the window,
// row by row from the top and from left to right within a row, a panel's fields together (a
// column beside a tall panel is read down before the panel), whatever order the code made
// them in or however the window rearranged them. When the window opens, the focus is on its
// first field.
#include <QList>
#include <QObject>

class QWidget;

class TReadingOrder : public QObject
{
public:
    // Keeps Window's Tab order in reading order: at every show, and whenever one of its tab
    // pages is chosen.
    static void Install(QWidget *Window);
    // Puts the Tab order in reading order now (after the window rearranged its fields). Tab in
    // a memo goes on to the next field.
    static void Apply(QWidget *Window);
    // The fields Tab reaches in Window (shown, taking the focus by Tab; a widget that hands its
    // focus to a field of its own counts as one), in reading order. Disabled ones are among
    // them: Tab passes them by until they are enabled, and then finds them at their place.
    static QList<QWidget *> TabStops(QWidget *Window);
    // The field a window opens with: the first enabled one of TabStops that is no button or tab
    // (of a set of radio buttons, the chosen one), else the first enabled one; nullptr for none.
    static QWidget *FirstField(QWidget *Window);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    using QObject::QObject;
};
