#pragma once
// "物設定": one thing the user owns — its name, the kinds it belongs to, a memo and a photo.
#include "dialogs/thing_base_dialog.h"

class QDoubleSpinBox;
class QLabel;
class TDayDataList;

class TThingDialog : public TThingBaseDialog
{
    Q_OBJECT
public:
    explicit TThingDialog(QWidget *Parent = nullptr);

    // The thing to edit; changed when the dialog closes with OK. Not owned.
    void SetThingLink(TThingLink *Value) { FThingLink = Value; }
    TThingLink *ThingLink() const { return FThingLink; }

    QLineEdit *NameEdit() const { return FNameEdit; }
    QDoubleSpinBox *StartDistanceEdit() const { return FStartDistanceEdit; }
    QDoubleSpinBox *DistanceLimitEdit() const { return FDistanceLimitEdit; }
    QLabel *MileageLabel() const { return FMileageLabel; }
    // The days whose actions the thing's uses are counted over (none: no uses shown).
    void SetDayDataList(const TDayDataList *Value) { FDayDataList = Value; }

protected:
    TThingLink *Link() const override { return FThingLink; }
    void LoadFields() override;
    QString CheckEntries() override;
    void StoreFields() override;

private:
    // Shows the uses, distance and duration with the starting distance and the limit entered.
    void ShowMileage();

    TThingLink *FThingLink = nullptr;
    QLineEdit *FNameEdit;
    QDoubleSpinBox *FStartDistanceEdit;
    QDoubleSpinBox *FDistanceLimitEdit;
    QLabel *FMileageLabel;
    const TDayDataList *FDayDataList = nullptr;
    int FUses = 0;
    Extended FDistance = 0;
    Extended FHours = 0;
    TDateTime FFirstUse = 0;
    TDateTime FLastUse = 0;
};
