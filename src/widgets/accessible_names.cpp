#include "widgets/accessible_names.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

namespace {
// "保存(&S)..." → "保存": what a person reads, without the mnemonic, the dots or a colon.
QString PlainCaption(QString Text)
{
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    Text.remove(mnemonic);
    Text.remove(QLatin1Char('&'));
    Text = Text.trimmed();
    while (Text.endsWith(QLatin1Char('.')) || Text.endsWith(QChar(0x2026)) || Text.endsWith(QLatin1Char(':'))
           || Text.endsWith(QChar(0xFF1A)))
        Text.chop(1);
    return Text.trimmed();
}

QString LabelText(const QWidget *Widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(Widget))
        if (label->textFormat() != Qt::RichText)
            return PlainCaption(label->text());
    return QString();
}

// The label that stands for Field: the one whose buddy it is, the label of its form row, or a
// label just before it in the same row of a grid.
QString BesideLabel(QWidget *Field)
{
    QWidget *parent = Field->parentWidget();
    if (!parent)
        return QString();
    for (QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == Field && !LabelText(label).isEmpty())
            return LabelText(label);
    for (QLayout *layout : parent->findChildren<QLayout *>()) {
        if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            if (QWidget *label = form->labelForField(Field))
                if (!LabelText(label).isEmpty())
                    return LabelText(label);
        } else if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            const int index = grid->indexOf(Field);
            if (index < 0)
                continue;
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            for (int c = column - 1; c >= 0; --c)
                if (QLayoutItem *item = grid->itemAtPosition(row, c)) {
                    if (!LabelText(item->widget()).isEmpty())
                        return LabelText(item->widget());
                    break;
                }
        } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            const int index = box->indexOf(Field);
            if (index > 0 && box->direction() == QBoxLayout::LeftToRight)
                if (QLayoutItem *item = box->itemAt(index - 1))
                    if (!LabelText(item->widget()).isEmpty())
                        return LabelText(item->widget());
        }
    }
    return QString();
}

// The title of the group box Field sits in (for its only field, or as a description).
QString GroupTitle(QWidget *Field)
{
    for (QWidget *w = Field->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto *group = qobject_cast<QGroupBox *>(w))
            return PlainCaption(group->title());
    return QString();
}

void NameControl(QWidget *Widget)
{
    if (!Widget->accessibleName().isEmpty() || Widget->focusPolicy() == Qt::NoFocus)
        return;
    if (!TAccessibleNames::NameOf(Widget).isEmpty())
        return;
    QString name;
    if (auto *tool = qobject_cast<QToolButton *>(Widget); tool && tool->defaultAction())
        name = PlainCaption(tool->defaultAction()->text());
    if (name.isEmpty())
        if (auto *button = qobject_cast<QAbstractButton *>(Widget))
            name = PlainCaption(button->text());
    if (name.isEmpty())
        name = BesideLabel(Widget);
    if (name.isEmpty())
        if (auto *edit = qobject_cast<QLineEdit *>(Widget))
            name = edit->placeholderText();
    if (name.isEmpty())
        name = PlainCaption(Widget->toolTip());
    if (name.isEmpty()) {
        // A field whose only caption is the frame around it: named by it, and told so.
        name = GroupTitle(Widget);
    } else if (Widget->accessibleDescription().isEmpty() && !Widget->toolTip().isEmpty()
               && PlainCaption(Widget->toolTip()) != name) {
        Widget->setAccessibleDescription(Widget->toolTip());
    }
    if (!name.isEmpty())
        Widget->setAccessibleName(name);
}
}

void TAccessibleNames::Install()
{
    static TAccessibleNames *names = nullptr;
    if (names || !qApp)
        return;
    names = new TAccessibleNames(qApp);
    qApp->installEventFilter(names);
}

void TAccessibleNames::Apply(QWidget *Root)
{
    NameControl(Root);
    for (QWidget *w : Root->findChildren<QWidget *>())
        NameControl(w);
}

QString TAccessibleNames::NameOf(QWidget *Widget)
{
    if (!Widget->accessibleName().isEmpty())
        return Widget->accessibleName();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(Widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

bool TAccessibleNames::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::Show && Watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(Watched);
        if (widget->isWindow() || qobject_cast<QDockWidget *>(widget))
            Apply(widget);
    }
    return QObject::eventFilter(Watched, Event);
}
