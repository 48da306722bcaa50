#pragma once
// A titled group of radio buttons read and set by item index, -1 meaning none is checked.
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRadioGroup(const QString &Caption, QWidget *Parent = nullptr);

    // Replaces the buttons; they fill the columns top to bottom, left to right.
    void SetItems(const QStringList &Items, int Columns = 1);
    QStringList Items() const;
    int Count() const { return static_cast<int>(FButtons.size()); }
    QRadioButton *Button(int Index) const;

    int ItemIndex() const;
    // Checks the button of Index; an index outside the items checks none.
    void SetItemIndex(int Index);

signals:
    // The checked button changed, by the user or by SetItemIndex.
    void ItemIndexChanged(int Index);
    // The user clicked the button of Index.
    void ItemClicked(int Index);

private:
    QButtonGroup *FGroup;
    QGridLayout *FLayout;
    QList<QRadioButton *> FButtons;
};
