#pragma once
// "物設定": one thing the user owns — its name, the kinds it belongs to, a memo and a photo.
#include "dialogs/thing_base_dialog.h"

class TThingDialog : public TThingBaseDialog
{
    Q_OBJECT
public:
    explicit TThingDialog(QWidget *Parent = nullptr);

    // The thing to edit; changed when the dialog closes with OK. Not owned.
    void SetThingLink(TThingLink *Value) { FThingLink = Value; }
    TThingLink *ThingLink() const { return FThingLink; }

    QLineEdit *NameEdit() const { return FNameEdit; }

protected:
    TThingLink *Link() const override { return FThingLink; }
    void LoadFields() override;
    QString CheckEntries() override;
    void StoreFields() override;

private:
    TThingLink *FThingLink = nullptr;
    QLineEdit *FNameEdit;
};
