#include "widgets/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTreeView>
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

// A label of the same parent standing to the left of Field on its row, the nearest one, where
// the layout does not tie them together.
QString LeftLabel(QWidget *Field)
{
    QWidget *parent = Field->parentWidget();
    if (!parent)
        return QString();
    const QRect field = Field->geometry();
    QLabel *best = nullptr;
    for (QLabel *label : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QRect rect = label->geometry();
        if (!label->isVisibleTo(parent) || rect.right() > field.left() || LabelText(label).isEmpty())
            continue;
        if (rect.center().y() < field.top() || rect.center().y() > field.bottom())
            continue;
        if (!best || rect.right() > best->geometry().right())
            best = label;
    }
    return best ? LabelText(best) : QString();
}

// What a list or table holds, by its column headings ("タイトル, カテゴリ, 記録").
QString HeaderText(QWidget *Field)
{
    const auto *view = qobject_cast<QAbstractItemView *>(Field);
    if (!view || !view->model())
        return QString();
    QStringList headings;
    for (int c = 0; c < view->model()->columnCount() && headings.size() < 4; ++c) {
        const QString text = view->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        if (!text.isEmpty())
            headings << text;
    }
    const auto *tree = qobject_cast<const QTreeView *>(view);
    if ((tree && tree->isHeaderHidden()) || headings.size() < 2)
        return QString();
    return headings.join(QStringLiteral(", "));
}

// The title of the dock window Field lies in, else of its window.
QString WindowTitleOf(QWidget *Field)
{
    for (QWidget *w = Field->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<QDockWidget *>(w) && !w->windowTitle().isEmpty())
            return PlainCaption(w->windowTitle());
        if (w->isWindow())
            return PlainCaption(w->windowTitle());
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
    // The name is worked out here rather than asked of Qt's accessibility interface: asking
    // it makes and caches an interface for every control while a window is still being shown,
    // and the plain caption reads better than Qt's ("場所" rather than "場所(P)：").
    if (!Widget->accessibleName().isEmpty() || Widget->focusPolicy() == Qt::NoFocus)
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
        name = LeftLabel(Widget);
    if (name.isEmpty())
        if (auto *edit = qobject_cast<QLineEdit *>(Widget))
            name = edit->placeholderText();
    if (name.isEmpty())
        name = PlainCaption(Widget->toolTip());
    if (name.isEmpty())
        name = HeaderText(Widget);
    if (name.isEmpty())
        // A field whose only caption is the frame around it, or the window it fills (a list
        // that is the whole of its dock window).
        name = GroupTitle(Widget);
    if (name.isEmpty())
        name = WindowTitleOf(Widget);
    // A tip that says more than the name becomes the description.
    if (Widget->accessibleDescription().isEmpty() && !Widget->toolTip().isEmpty() && PlainCaption(Widget->toolTip()) != name)
        Widget->setAccessibleDescription(Widget->toolTip());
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
