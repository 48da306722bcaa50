#pragma once
// "カテゴリ設定": everything that belongs to one category kind on seven pages — the inputs the
// action dialog asks for, the shown value with its calculation kinds, the units and axis
// titles, the day, month and year graphs, the speed graph and the map route. One class per
// group of kinds; CreateCategorySetDialog picks it. The settings change only on OK.
#include "dialogs/category_settings_opener.h"
#include <QDialog>
#include <QList>
#include <QStringList>
#include <vector>

#include "model/category_info.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TColorButton;
class TGraphSetPage;
class TRadioGroup;

// The pages in order (category_settings_opener.h); callers open the dialog at one of them.
class TCategorySetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TCategorySetDialog(QWidget *Parent = nullptr);
    ~TCategorySetDialog() override;

    TCategoryInfo *CategoryInfo() const { return FCategoryInfo; }
    // Remembers the settings (not owned) and loads every page from them.
    void SetCategoryInfo(TCategoryInfo *Value);

    QTabWidget *PageControl() const { return FPages; }
    int PageIndex() const;
    void SetPageIndex(int Index);

    // Writes every page back into the settings; runs when the dialog closes with OK.
    virtual void StoreCategoryInfo();

public slots:
    // Checks every entry; on a bad one shows its message and stays open, else stores and closes.
    void accept() override;

protected:
    // Loads every page from the settings; subclasses then load their own checks.
    virtual void LoadCategoryInfo();

    // Kind-specific make-up, used by the subclasses' constructors.
    void SetRecordCheckCaption(const QString &Caption);
    QCheckBox *AddInputCheck(const char *Name, const QString &Caption);
    void SetIndicationItems(const QStringList &Items);
    void SetCalcKindItems(const QStringList &Items);
    // One unit/title row per indication kind, with these row labels.
    void SetUnitRows(const QStringList &Labels);
    // Offers the plausible speeds of a timed kind on the input page.
    void ShowSpeedLimits();

private:
    struct TUnitRow
    {
        QLabel *Label;
        QLineEdit *Unit;
        QLineEdit *Title;
    };
    // An entry that failed its check: the message, and where to find the entry.
    struct TCheckFailure
    {
        QString Message;
        QWidget *Field;
    };

    QWidget *MakeInputPage();
    QWidget *MakeIndicationPage();
    QWidget *MakeSpeedPage();
    QWidget *MakeMapPage();
    void ShowCalcKind(int IndicationIndex);
    void StoreCalcKind(int CalcIndex);
    void UpdateSpeedEnabled();
    QList<TCheckFailure> CheckEntries() const;

    TCategoryInfo *FCategoryInfo = nullptr;
    // Working copy of the calculation kind of each indication kind.
    std::vector<TRecordCalcKind> FCalcKind;
    QTabWidget *FPages;

    // Input page.
    QVBoxLayout *FInputLayout = nullptr;
    QWidget *FSpeedLimitRow = nullptr;
    QLineEdit *FMinSpeedEdit = nullptr;
    QLineEdit *FMaxSpeedEdit = nullptr;
    QLabel *FSpeedLimitUnitLabel = nullptr;
    QCheckBox *FRecordDataCheck = nullptr;
    QCheckBox *FTimeCheck = nullptr;
    QCheckBox *FWindDirectionCheck = nullptr;
    QCheckBox *FWindSpeedCheck = nullptr;
    QCheckBox *FWeatherCheck = nullptr;
    QCheckBox *FTemperatureCheck = nullptr;

    // Display page.
    TRadioGroup *FIndicationRadio = nullptr;
    TRadioGroup *FCalcKindRadio = nullptr;
    QGridLayout *FUnitGrid = nullptr;
    QLabel *FUnitHeader = nullptr;
    QList<TUnitRow> FUnitRows;

    // Graph pages: day, month, year.
    TGraphSetPage *FGraphPages[3] = {};

    // Speed graph page.
    QCheckBox *FSpeedSeriesCheck = nullptr;
    TColorButton *FSpeedSeriesButtonColor = nullptr;
    QLineEdit *FSpeedSeriesWidthEdit = nullptr;
    QCheckBox *FSpeedLeftAxisAutoCheck = nullptr;
    QLineEdit *FSpeedAxisMaxEdit = nullptr;
    QLineEdit *FSpeedAxisMinEdit = nullptr;
    QList<QWidget *> FSpeedAxisLimitWidgets;
    QCheckBox *FAverageSpeedCheck = nullptr;
    QCheckBox *FAltitudeSeriesCheck = nullptr;
    TColorButton *FAltitudeSeriesButtonColor = nullptr;
    QLineEdit *FAltitudeTransparencyEdit = nullptr;
    QCheckBox *FAltitudeLeftAxisAutoCheck = nullptr;
    QLineEdit *FAltitudeAxisMaxEdit = nullptr;
    QLineEdit *FAltitudeAxisMinEdit = nullptr;
    QList<QWidget *> FAltitudeAxisLimitWidgets;
    TRadioGroup *FSpeedBottomAxisRadio = nullptr;

    // Map page.
    TColorButton *FMapLineColorBtn = nullptr;
    QLineEdit *FMapLineWidthEdit = nullptr;
    QLineEdit *FMapLineOpacityEdit = nullptr;
    QLineEdit *FMapLimitSpeedEdit = nullptr;
};

// Timed kinds: distance, speed, and the weighted average.
class TTimeCategorySetDialog : public TCategorySetDialog
{
    Q_OBJECT
public:
    explicit TTimeCategorySetDialog(QWidget *Parent = nullptr);
};

class TVehicleCategorySetDialog : public TTimeCategorySetDialog
{
    Q_OBJECT
public:
    explicit TVehicleCategorySetDialog(QWidget *Parent = nullptr) : TTimeCategorySetDialog(Parent) {}
};

// Jogging, swimming, bicycle: body weight and calories.
class TEnergyConsumptionCategorySetDialog : public TTimeCategorySetDialog
{
    Q_OBJECT
public:
    explicit TEnergyConsumptionCategorySetDialog(QWidget *Parent = nullptr);
    void StoreCategoryInfo() override;

protected:
    void LoadCategoryInfo() override;

private:
    QCheckBox *FWeightCheck;
};

class TWalkingCategorySetDialog : public TEnergyConsumptionCategorySetDialog
{
    Q_OBJECT
public:
    explicit TWalkingCategorySetDialog(QWidget *Parent = nullptr);
    void StoreCategoryInfo() override;

protected:
    void LoadCategoryInfo() override;

private:
    QCheckBox *FPedometerCheck;
};

class TFishingCategorySetDialog : public TCategorySetDialog
{
    Q_OBJECT
public:
    explicit TFishingCategorySetDialog(QWidget *Parent = nullptr);
    void StoreCategoryInfo() override;

protected:
    void LoadCategoryInfo() override;

private:
    QCheckBox *FDimensionCheck;
    QCheckBox *FWaterTemperatureCheck;
};

// Hotel, restaurant, sweets: an evaluation and a URL.
class TEvaluationCategorySetDialog : public TCategorySetDialog
{
    Q_OBJECT
public:
    explicit TEvaluationCategorySetDialog(QWidget *Parent = nullptr);
    void StoreCategoryInfo() override;

protected:
    void LoadCategoryInfo() override;

private:
    QCheckBox *FUrlCheck;
};

class TBookCategorySetDialog : public TEvaluationCategorySetDialog
{
    Q_OBJECT
public:
    explicit TBookCategorySetDialog(QWidget *Parent = nullptr);
    void StoreCategoryInfo() override;

protected:
    void LoadCategoryInfo() override;

private:
    QCheckBox *FAuthorCheck;
};

class TBloodPressureCategorySetDialog : public TCategorySetDialog
{
    Q_OBJECT
public:
    explicit TBloodPressureCategorySetDialog(QWidget *Parent = nullptr);
    void StoreCategoryInfo() override;

protected:
    void LoadCategoryInfo() override;

private:
    QCheckBox *FMinBloodPressureCheck;
    QCheckBox *FPulseCheck;
};

// A new dialog of the kind's class, owned by Owner, with the caption "カテゴリ設定 - " and the
// kind's name (the user category keeps "カテゴリ設定").
TCategorySetDialog *CreateCategorySetDialog(QWidget *Owner, int Code);

// Runs the category settings dialog for Info's kind on Info, opened at Page. Returns true
// when it closed with OK: Info then holds the new settings, and the caller pushes them into
// the records (posting WM_DATA_CHANGED to the main window does that).
bool ExecCategorySetDialog(QWidget *Owner, TCategoryInfo *Info, int Page = cpInput);
