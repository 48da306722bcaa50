#pragma once
// The action dialogs of the kinds, one per group of kinds, and the factory that picks the
// dialog for a kind code.
#include "dialogs/record_dialog.h"

// A new action dialog of the kind's class owned by Owner. Built-in kinds get the caption
// "アクション - " and the kind's name; the user category keeps "アクション".
TRecordDialog *CreateRecordDialog(QWidget *Owner, int Code);

// A user category: its name is chosen or typed in the category box.
class TUserCategoryRecordDialog : public TRecordDialog
{
    Q_OBJECT
public:
    explicit TUserCategoryRecordDialog(int Code, QWidget *Parent = nullptr);
    // The names of the user categories in use, offered in the box.
    void SetUserCategoryList(const QStringList &Names);

protected:
    void LoadEntries() override;
    void StoreEntries() override;
    void CheckEntries(QStringList &Errors) const override;

    QComboBox *CategoryCombo = nullptr;
};

// Timed kinds: the record is a distance, with a start and an end time.
class TTimeRecordDialog : public TRecordDialog
{
    Q_OBJECT
public:
    explicit TTimeRecordDialog(int Code, QWidget *Parent = nullptr);

protected:
    void LoadEntries() override;
    void StoreEntries() override;
    void ApplyCategoryInfo() override;
    void CheckEntries(QStringList &Errors) const override;
    void SetGpsTimes(const TGpsFile &Gps) override;

    QLineEdit *EndTimeEdit = nullptr;
    TField FEndTimeField;
};

// Jogging, swimming and bicycle: the body weight gives the calories.
class TEnergyConsumptionRecordDialog : public TTimeRecordDialog
{
    Q_OBJECT
public:
    explicit TEnergyConsumptionRecordDialog(int Code, QWidget *Parent = nullptr);

protected:
    void LoadEntries() override;
    void StoreEntries() override;
    void ApplyCategoryInfo() override;
    void CheckEntries(QStringList &Errors) const override;

    // Tells which body weight the calories use when the action has none of its own.
    void UpdateCalorieNote();

    QWidget *FWeightRow = nullptr;
    QLineEdit *WeightEdit = nullptr;
    QLineEdit *WeightTaniEdit = nullptr;
    TField FWeightField;
    QLabel *CalorieNoteLabel = nullptr;
    TField FCalorieNoteField;
};

class TWalkingRecordDialog : public TEnergyConsumptionRecordDialog
{
    Q_OBJECT
public:
    explicit TWalkingRecordDialog(int Code, QWidget *Parent = nullptr);

protected:
    void LoadEntries() override;
    void StoreEntries() override;
    void ApplyCategoryInfo() override;
    void CheckEntries(QStringList &Errors) const override;

    QLineEdit *PedometerEdit = nullptr;
    QLineEdit *PedometerTaniEdit = nullptr;
    TField FPedometerField;
};

// A timed trip from one place to another.
class TTimePlaceRecordDialog : public TTimeRecordDialog
{
    Q_OBJECT
public:
    explicit TTimePlaceRecordDialog(int Code, QWidget *Parent = nullptr);

protected:
    void LoadEntries() override;
    void StoreEntries() override;

    QLineEdit *DeparturePlaceEdit = nullptr;
    QLineEdit *ArrivalPlaceEdit = nullptr;
};

class TVehicleRecordDialog : public TTimePlaceRecordDialog
{
    Q_OBJECT
public:
    explicit TVehicleRecordDialog(int Code, QWidget *Parent = nullptr) : TTimePlaceRecordDialog(Code, Parent)
    {
        setObjectName(QStringLiteral("VehicleRecordDialog"));
    }
};

class TFishingRecordDialog : public TRecordDialog
{
    Q_OBJECT
public:
    explicit TFishingRecordDialog(int Code, QWidget *Parent = nullptr);

protected:
    void LoadEntries() override;
    void StoreEntries() override;
    void ApplyCategoryInfo() override;
    void CheckEntries(QStringList &Errors) const override;

    QLineEdit *FishSpeciesEdit = nullptr;
    QLineEdit *DimensionEdit = nullptr;
    QLineEdit *DimensionTaniEdit = nullptr;
    QLineEdit *WaterTemperatureEdit = nullptr;
    QLineEdit *WaterTemperatureTaniEdit = nullptr;
    TField FDimensionField, FWaterTemperatureField;
};

// Hotel, restaurant and sweets: an evaluation with the place's web address.
class TEvaluationRecordDialog : public TRecordDialog
{
    Q_OBJECT
public:
    explicit TEvaluationRecordDialog(int Code, QWidget *Parent = nullptr);

protected:
    void LoadEntries() override;
    void StoreEntries() override;
    void ApplyCategoryInfo() override;

    QWidget *FUrlRow = nullptr;
    QLineEdit *UrlEdit = nullptr;
    TField FUrlField;
};

class TBookRecordDialog : public TEvaluationRecordDialog
{
    Q_OBJECT
public:
    explicit TBookRecordDialog(int Code, QWidget *Parent = nullptr);

protected:
    void LoadEntries() override;
    void StoreEntries() override;
    void ApplyCategoryInfo() override;

    QLineEdit *AuthorEdit = nullptr;
    TField FAuthorField;
};

class TShoppingRecordDialog : public TRecordDialog
{
    Q_OBJECT
public:
    explicit TShoppingRecordDialog(int Code, QWidget *Parent = nullptr);
};

class TSightseeingRecordDialog : public TRecordDialog
{
    Q_OBJECT
public:
    explicit TSightseeingRecordDialog(int Code, QWidget *Parent = nullptr) : TRecordDialog(Code, Parent)
    {
        setObjectName(QStringLiteral("SightseeingRecordDialog"));
    }
};

// Weight, file and calorie: the unit is the category's.
class TTaniFixRecordDialog : public TRecordDialog
{
    Q_OBJECT
public:
    explicit TTaniFixRecordDialog(int Code, QWidget *Parent = nullptr);
};

class TBloodPressureRecordDialog : public TRecordDialog
{
    Q_OBJECT
public:
    explicit TBloodPressureRecordDialog(int Code, QWidget *Parent = nullptr);

protected:
    void LoadEntries() override;
    void StoreEntries() override;
    void ApplyCategoryInfo() override;
    void CheckEntries(QStringList &Errors) const override;
    void LoadLastValues(const TActData *Last) override;

    QLineEdit *MinBloodPressureEdit = nullptr;
    QLineEdit *MinBloodPressureTaniEdit = nullptr;
    QLineEdit *PulseEdit = nullptr;
    QLineEdit *PulseTaniEdit = nullptr;
    TField FMinBloodPressureField, FPulseField;
};
