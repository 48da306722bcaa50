#pragma once
// "人設定": one person of the address book — private and company address data, the kinds the
// person belongs to, a memo and a photo, on the pages "一般", "会社" and "写真".
#include <QList>

#include "dialogs/thing_base_dialog.h"

class QTabWidget;
class TPersonLink;

class TPersonDialog : public TThingBaseDialog
{
    Q_OBJECT
public:
    explicit TPersonDialog(QWidget *Parent = nullptr);

    // The person to edit; changed when the dialog closes with OK. Not owned.
    void SetPersonLink(TPersonLink *Value) { FPersonLink = Value; }
    TPersonLink *PersonLink() const { return FPersonLink; }

    QTabWidget *PageControl() const { return FPages; }

protected:
    TThingLink *Link() const override;
    void LoadFields() override;
    QString CheckEntries() override;
    void StoreFields() override;

private:
    TPersonLink *FPersonLink = nullptr;
    QTabWidget *FPages;
    // One edit per text field of the person, in page order.
    QList<QLineEdit *> FEdits;
};
