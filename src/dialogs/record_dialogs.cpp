/*
 * Builds the record-editing dialog for each category on top of TRecordDialog, with a factory that
 * picks the subclass from a category code. Each subclass adds its rows and fields in its
 * constructor with AddRow and AddField. It then overrides LoadEntries to copy the act into the
 * widgets, StoreEntries to write them back, ApplyCategoryInfo to show or hide fields and set unit
 * texts, and CheckEntries to append error messages. Every override of these four calls its base
 * version first, so the shared fields are handled before the subclass's own. The subclasses
 * static_cast FActData and its RecordData to concrete types, so the act held must match the class
 * the code chose.
 */
#include "dialogs/record_dialogs.h"

#include "model/act_data.h"
#include "model/act_values.h"
#include "model/day_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/num_text.h"
#include "model/record_data.h"
#include "media/gps_file.h"
#include "model/shown_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// Several codes share one class, such as jogging, swimming and bicycle all sharing the
// energy-consumption dialog, and the constructor still receives the code so it can tell them
// apart, as TTaniFixRecordDialog does.
TRecordDialog *CreateRecordDialog(QWidget *Owner, int Code)
{
    TRecordDialog *dialog = nullptr;
    switch (Code) {
    case ctUserCategory:
        dialog = new TUserCategoryRecordDialog(Code, Owner);
        break;
    case ctJogging:
    case ctSwimming:
    case ctBicycle:
        dialog = new TEnergyConsumptionRecordDialog(Code, Owner);
        break;
    case ctWalking:
        dialog = new TWalkingRecordDialog(Code, Owner);
        break;
    case ctFishing:
        dialog = new TFishingRecordDialog(Code, Owner);
        break;
    case ctShopping:
        dialog = new TShoppingRecordDialog(Code, Owner);
        break;
    case ctWeight:
    case ctFile:
    case ctCalorie:
        dialog = new TTaniFixRecordDialog(Code, Owner);
        break;
    case ctVehicle:
        dialog = new TVehicleRecordDialog(Code, Owner);
        break;
    case ctHotel:
    case ctRestaurant:
    case ctSweets:
        dialog = new TEvaluationRecordDialog(Code, Owner);
        break;
    case ctSightseeing:
        dialog = new TSightseeingRecordDialog(Code, Owner);
        break;
    case ctBook:
        dialog = new TBookRecordDialog(Code, Owner);
        break;
    case ctBloodPressure:
        dialog = new TBloodPressureRecordDialog(Code, Owner);
        break;
    default:
        // Unknown codes return straight away with a plain TRecordDialog, so they skip the title
        // step below and keep whatever title the base class gives.
        return new TRecordDialog(Code, Owner);
    }
    // Only codes from 1 up to CategoryCount - 1 get a category name appended to the title.
    if (Code >= 1 && Code < CategoryCount)
        dialog->setWindowTitle(TRecordDialog::tr("アクション - ") + ShownCategoryName(Code));
    return dialog;
}

// ---------------------------------------------------------------------------------------------

TUserCategoryRecordDialog::TUserCategoryRecordDialog(int Code, QWidget *Parent) : TRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("UserCategoryRecordDialog"));
    CategoryCombo = new QComboBox(FRecordPanel);
    CategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
    // With NoInsert, a typed name is never added to the list, so the list holds only what
    // SetUserCategoryList supplies while the edit text can still be any name.
    CategoryCombo->setEditable(true);
    CategoryCombo->setInsertPolicy(QComboBox::NoInsert);
    CategoryCombo->setMinimumContentsLength(12);
    QWidget *row = AddRow(QStringLiteral("CategoryRow"), FTitleRow);
    AddField(row, tr("カテゴリ"), CategoryCombo);
}

void TUserCategoryRecordDialog::SetUserCategoryList(const QStringList &Names)
{
    // clear() would also wipe the edit text, so it is saved first and put back afterwards. A name
    // the user typed therefore survives a list refresh even when the new list lacks it.
    const QString text = CategoryCombo->currentText();
    CategoryCombo->clear();
    CategoryCombo->addItems(Names);
    CategoryCombo->setCurrentText(text);
}

void TUserCategoryRecordDialog::LoadEntries()
{
    TRecordDialog::LoadEntries();
    CategoryCombo->setCurrentText(FActData->UserCategory());
}

void TUserCategoryRecordDialog::StoreEntries()
{
    TRecordDialog::StoreEntries();
    FActData->SetUserCategory(CategoryCombo->currentText());
}

void TUserCategoryRecordDialog::CheckEntries(QStringList &Errors) const
{
    TRecordDialog::CheckEntries(Errors);
    const QString name = CategoryCombo->currentText();
    // The typed name is converted with StoredCategoryText before the lookup. A user category may
    // not take the name of a category that already exists, and the message spans two lines joined
    // by '\n'.
    if (IsCategoryName(StoredCategoryText(name)))
        Errors << tr("カテゴリ[") + name + tr("]はすでに登録されています") + QLatin1Char('\n') +
                      tr("カテゴリを変更してください");
}

// ---------------------------------------------------------------------------------------------

TTimeRecordDialog::TTimeRecordDialog(int Code, QWidget *Parent) : TRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("TimeRecordDialog"));
    FRecordField.Label->setText(tr("距離"));
    // The unit label is blanked and its box made read-only, so the unit is shown but not edited
    // here.
    FTaniField.Label->setText(QString());
    TaniEdit->setReadOnly(true);
    FTimeField.Label->setText(tr("開始時刻"));
    EndTimeEdit = NewTimeEdit(QStringLiteral("EndTimeEdit"));
    FEndTimeField = AddField(FRecordRow, tr("終了時刻"), EndTimeEdit);
}

void TTimeRecordDialog::LoadEntries()
{
    TRecordDialog::LoadEntries();
    // The record of any act shown in this dialog is taken to be a TTimeRecord, and the cast is
    // unchecked.
    SetTime(EndTimeEdit, static_cast<const TTimeRecord *>(FActData->RecordData())->EndTime());
}

void TTimeRecordDialog::StoreEntries()
{
    TRecordDialog::StoreEntries();
    auto *record = static_cast<TTimeRecord *>(FActData->RecordData());
    // The stored end time is passed as the second argument, the same pattern the ReadNumber calls
    // below use with the stored value.
    record->SetEndTime(ReadTime(EndTimeEdit, record->EndTime()));
}

void TTimeRecordDialog::ApplyCategoryInfo()
{
    TRecordDialog::ApplyCategoryInfo();
    // The end-time cell follows the category's IsTime flag, just as the base handles its own time
    // field.
    FEndTimeField.Cell->setVisible(FCategoryInfo->IsTime());
}

void TTimeRecordDialog::CheckEntries(QStringList &Errors) const
{
    TRecordDialog::CheckEntries(Errors);
    // The end-time edit is checked whether or not its cell is visible.
    if (!IsTime(EndTimeEdit))
        Errors << tr("[終了時刻]が正しくありません");
}

void TTimeRecordDialog::SetGpsTimes(const TGpsFile &Gps)
{
    TRecordDialog::SetGpsTimes(Gps);
    // The base handles the GPS times first; the end edit then takes the file's EndDateTime.
    SetTime(EndTimeEdit, Gps.EndDateTime());
}

// ---------------------------------------------------------------------------------------------

TEnergyConsumptionRecordDialog::TEnergyConsumptionRecordDialog(int Code, QWidget *Parent)
    : TTimeRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("EnergyConsumptionRecordDialog"));
    // The weight row is passed FWeatherRow, the same way other dialogs here add their extra rows.
    FWeightRow = AddRow(QStringLiteral("WeightRow"), FWeatherRow);
    WeightEdit = NewNumberEdit(QStringLiteral("WeightEdit"));
    WeightTaniEdit = NewUnitBox(QStringLiteral("WeightTaniEdit"));
    FWeightField = AddField(FWeightRow, tr("体重"), WeightEdit, WeightTaniEdit);
    CalorieNoteLabel = new QLabel(this);
    CalorieNoteLabel->setObjectName(QStringLiteral("CalorieNoteLabel"));
    CalorieNoteLabel->setWordWrap(true);
    // Beside the times the calories come from, so that it takes no row of its own.
    FCalorieNoteField = AddField(FRecordRow, tr("カロリー"), CalorieNoteLabel, nullptr, true);
}

void TEnergyConsumptionRecordDialog::UpdateCalorieNote()
{
    // The note and the weight field exclude each other. When the weight cell is shown, the user
    // enters the weight, so the note is hidden and nothing more is done. Otherwise the note
    // appears only for categories whose info reports IsTime.
    const bool own = !FWeightField.Cell->isHidden();
    FCalorieNoteField.Cell->setVisible(!own && FCategoryInfo && FCategoryInfo->IsTime());
    if (own)
        return;
    const TDayData *day = SourceAct() ? SourceAct()->DayData() : nullptr;
    TDateTime weighed = 0;
    // The latest body weight is looked up in the day list, bounded by the date of the source act's
    // day, and the date it was weighed is written into weighed. With no day list, weight stays 0
    // and the fallback text below is used.
    const Extended weight = DayDataList() ? LatestBodyWeight(*DayDataList(), day ? day->DateData() : 1e9, &weighed) : 0;
    // Tani index 3 is the same entry that ApplyCategoryInfo puts in WeightTaniEdit.
    const QString unit = ShownText(FCategoryInfo ? FCategoryInfo->Tani.value(3) : QString());
    // Only a positive weight counts as found, for example 62.5 weighed on a given day gives
    // "<date> の体重 62.5 <unit>". A result of 0 falls through to the weight stored on the record.
    if (weight > 0)
        CalorieNoteLabel->setText(tr("%1 の体重 %2 %3 で計算します").arg(DateToStr(weighed), FloatToStr(weight), unit));
    else
        CalorieNoteLabel->setText(tr("体重の記録がないので %1 %2 で計算します")
                                      .arg(FloatToStr(static_cast<const TEnergyConsumptionRecord *>(FActData->RecordData())->Weight()), unit));
}

void TEnergyConsumptionRecordDialog::LoadEntries()
{
    TTimeRecordDialog::LoadEntries();
    SetNumber(WeightEdit, static_cast<const TEnergyConsumptionRecord *>(FActData->RecordData())->Weight());
    // Without category info the note waits, because ApplyCategoryInfo calls UpdateCalorieNote
    // itself once the info is set.
    if (FCategoryInfo)
        UpdateCalorieNote();
}

void TEnergyConsumptionRecordDialog::StoreEntries()
{
    TTimeRecordDialog::StoreEntries();
    auto *record = static_cast<TEnergyConsumptionRecord *>(FActData->RecordData());
    record->SetWeight(ReadNumber(WeightEdit, record->Weight()));
}

void TEnergyConsumptionRecordDialog::ApplyCategoryInfo()
{
    TTimeRecordDialog::ApplyCategoryInfo();
    auto *info = dynamic_cast<TEnergyConsumptionCategoryInfo *>(FCategoryInfo);
    // If the category info is not an energy-consumption info, the dynamic_cast yields null and the
    // weight field stays hidden.
    FWeightField.Cell->setVisible(info && info->IsWeight());
    // FCategoryInfo is dereferenced here without a check, so this method needs the info to be set.
    WeightTaniEdit->setText(ShownText(FCategoryInfo->Tani.value(3)));
    // This must run after the weight cell's visibility is set, because UpdateCalorieNote decides
    // what to show from isHidden() of that cell.
    UpdateCalorieNote();
}

void TEnergyConsumptionRecordDialog::CheckEntries(QStringList &Errors) const
{
    TTimeRecordDialog::CheckEntries(Errors);
    // The 3 matches the Tani index used for the weight's unit.
    CheckNumberEntry(Errors, FWeightField, WeightEdit, 3);
}

// ---------------------------------------------------------------------------------------------

TWalkingRecordDialog::TWalkingRecordDialog(int Code, QWidget *Parent) : TEnergyConsumptionRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("WalkingRecordDialog"));
    PedometerEdit = NewNumberEdit(QStringLiteral("PedometerEdit"));
    PedometerTaniEdit = NewUnitBox(QStringLiteral("PedometerTaniEdit"));
    // Steps share the weight row, so both appear on one line when both are enabled.
    FPedometerField = AddField(FWeightRow, tr("歩数"), PedometerEdit, PedometerTaniEdit);
    ShowTimeOnDoubleClick(FPedometerField.Label);
}

void TWalkingRecordDialog::LoadEntries()
{
    TEnergyConsumptionRecordDialog::LoadEntries();
    // Steps are held as an integer, so they are shown with QString::number rather than SetNumber.
    PedometerEdit->setText(QString::number(static_cast<const TWalkingRecord *>(FActData->RecordData())->Pedometer()));
}

void TWalkingRecordDialog::StoreEntries()
{
    TEnergyConsumptionRecordDialog::StoreEntries();
    auto *record = static_cast<TWalkingRecord *>(FActData->RecordData());
    int steps = 0;
    // If the text is not an integer, the stored count is left unchanged, for example "12a" keeps
    // the old value. CheckEntries reports the same case.
    if (TryStrToInt(PedometerEdit->text(), steps))
        record->SetPedometer(steps);
}

void TWalkingRecordDialog::ApplyCategoryInfo()
{
    TEnergyConsumptionRecordDialog::ApplyCategoryInfo();
    auto *info = dynamic_cast<TWalkingCategoryInfo *>(FCategoryInfo);
    FPedometerField.Cell->setVisible(info && info->IsPedometer());
    // Index 5 is the pedometer's unit slot, and the negative check in CheckEntries uses the same
    // 5.
    PedometerTaniEdit->setText(ShownText(FCategoryInfo->Tani.value(5)));
}

void TWalkingRecordDialog::CheckEntries(QStringList &Errors) const
{
    TEnergyConsumptionRecordDialog::CheckEntries(Errors);
    int steps = 0;
    // The integer parse is checked even when the pedometer cell is hidden. The negative check runs
    // only after a successful parse, so at most one step error is added.
    if (!TryStrToInt(PedometerEdit->text(), steps))
        Errors << tr("[歩数]が数値ではありません");
    else if (IsRefusedNegative(FPedometerField, PedometerEdit, 5))
        Errors << tr("[歩数]に0未満の値は入力できません");
}

// ---------------------------------------------------------------------------------------------

TTimePlaceRecordDialog::TTimePlaceRecordDialog(int Code, QWidget *Parent) : TTimeRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("TimePlaceRecordDialog"));
    // The inherited start and end times are relabelled as departure and arrival, so their storage
    // is unchanged.
    FTimeField.Label->setText(tr("出発時刻"));
    FEndTimeField.Label->setText(tr("到着時刻"));
    QWidget *row = AddRow(QStringLiteral("DeparturePlaceRow"), FWeatherRow);
    DeparturePlaceEdit = NewTextEdit(QStringLiteral("DeparturePlaceEdit"));
    ArrivalPlaceEdit = NewTextEdit(QStringLiteral("ArrivalPlaceEdit"));
    ShowTimeOnDoubleClick(AddField(row, tr("出発地"), DeparturePlaceEdit, nullptr, true).Label);
    ShowTimeOnDoubleClick(AddField(row, tr("到着地"), ArrivalPlaceEdit, nullptr, true).Label);
}

void TTimePlaceRecordDialog::LoadEntries()
{
    TTimeRecordDialog::LoadEntries();
    // The place strings live on the act itself rather than on its record, so FActData is cast
    // instead of RecordData.
    auto *act = static_cast<const TTimePlaceAct *>(FActData.get());
    DeparturePlaceEdit->setText(act->DeparturePlace());
    ArrivalPlaceEdit->setText(act->ArrivalPlace());
}

void TTimePlaceRecordDialog::StoreEntries()
{
    TTimeRecordDialog::StoreEntries();
    auto *act = static_cast<TTimePlaceAct *>(FActData.get());
    act->SetDeparturePlace(DeparturePlaceEdit->text());
    act->SetArrivalPlace(ArrivalPlaceEdit->text());
}

// ---------------------------------------------------------------------------------------------

TFishingRecordDialog::TFishingRecordDialog(int Code, QWidget *Parent) : TRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("FishingRecordDialog"));
    FRecordField.Label->setText(tr("釣果"));
    TaniEdit->setReadOnly(true);
    // The species row is passed FRecordRow, and the size and water-temperature row is passed
    // FWeatherRow.
    QWidget *speciesRow = AddRow(QStringLiteral("FishSpeciesRow"), FRecordRow);
    FishSpeciesEdit = NewTextEdit(QStringLiteral("FishSpeciesEdit"));
    AddField(speciesRow, tr("魚種"), FishSpeciesEdit, nullptr, true);
    QWidget *row = AddRow(QStringLiteral("DimensionRow"), FWeatherRow);
    DimensionEdit = NewNumberEdit(QStringLiteral("DimensionEdit"));
    DimensionTaniEdit = NewUnitBox(QStringLiteral("DimensionTaniEdit"));
    FDimensionField = AddField(row, tr("大きさ"), DimensionEdit, DimensionTaniEdit);
    WaterTemperatureEdit = NewNumberEdit(QStringLiteral("WaterTemperatureEdit"));
    WaterTemperatureTaniEdit = NewUnitBox(QStringLiteral("WaterTemperatureTaniEdit"));
    FWaterTemperatureField = AddField(row, tr("水温"), WaterTemperatureEdit, WaterTemperatureTaniEdit);
    ShowTimeOnDoubleClick(FDimensionField.Label);
    ShowTimeOnDoubleClick(FWaterTemperatureField.Label);
}

void TFishingRecordDialog::LoadEntries()
{
    TRecordDialog::LoadEntries();
    auto *act = static_cast<const TFishingAct *>(FActData.get());
    auto *record = static_cast<const TFishingRecord *>(act->RecordData());
    // The species belongs to the act, while size and water temperature belong to its record, so
    // two different casts are used.
    FishSpeciesEdit->setText(act->FishSpecies());
    SetNumber(DimensionEdit, record->Dimension());
    SetNumber(WaterTemperatureEdit, record->WaterTemperature());
    // Unit texts are read from the record's Tani entries 2 and 3 here, and again in
    // ApplyCategoryInfo.
    DimensionTaniEdit->setText(ShownText(record->Tani.value(2)));
    WaterTemperatureTaniEdit->setText(ShownText(record->Tani.value(3)));
}

void TFishingRecordDialog::StoreEntries()
{
    TRecordDialog::StoreEntries();
    auto *act = static_cast<TFishingAct *>(FActData.get());
    auto *record = static_cast<TFishingRecord *>(act->RecordData());
    act->SetFishSpecies(FishSpeciesEdit->text());
    record->SetDimension(ReadNumber(DimensionEdit, record->Dimension()));
    record->SetWaterTemperature(ReadNumber(WaterTemperatureEdit, record->WaterTemperature()));
}

void TFishingRecordDialog::ApplyCategoryInfo()
{
    TRecordDialog::ApplyCategoryInfo();
    auto *info = dynamic_cast<TFishingCategoryInfo *>(FCategoryInfo);
    // Each extra field is shown only when the category info is a fishing info and enables that
    // field.
    FDimensionField.Cell->setVisible(info && info->IsDimension());
    FWaterTemperatureField.Cell->setVisible(info && info->IsWaterTemperature());
    DimensionTaniEdit->setText(ShownText(FActData->RecordData()->Tani.value(2)));
    WaterTemperatureTaniEdit->setText(ShownText(FActData->RecordData()->Tani.value(3)));
}

void TFishingRecordDialog::CheckEntries(QStringList &Errors) const
{
    TRecordDialog::CheckEntries(Errors);
    // The 2 matches the Tani index of the size unit.
    CheckNumberEntry(Errors, FDimensionField, DimensionEdit, 2);
    CheckNumberEntry(Errors, FWaterTemperatureField, WaterTemperatureEdit, -1);
}

// ---------------------------------------------------------------------------------------------

TEvaluationRecordDialog::TEvaluationRecordDialog(int Code, QWidget *Parent) : TRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("EvaluationRecordDialog"));
    FRecordField.Label->setText(tr("評価"));
    TaniEdit->setReadOnly(true);
    FUrlRow = AddRow(QStringLiteral("UrlRow"), FWeatherRow);
    UrlEdit = NewTextEdit(QStringLiteral("UrlEdit"));
    // The URL row is kept in FUrlRow so that TBookRecordDialog can pass it when it adds its author
    // row.
    FUrlField = AddField(FUrlRow, tr("URL"), UrlEdit, nullptr, true);
    // Double-clicking either the label or the edit opens the URL currently typed in UrlEdit.
    OpenUrlOnDoubleClick(FUrlField.Label, UrlEdit);
    OpenUrlOnDoubleClick(UrlEdit, UrlEdit);
}

void TEvaluationRecordDialog::LoadEntries()
{
    TRecordDialog::LoadEntries();
    UrlEdit->setText(static_cast<const TEvaluationAct *>(FActData.get())->Url());
}

void TEvaluationRecordDialog::StoreEntries()
{
    TRecordDialog::StoreEntries();
    static_cast<TEvaluationAct *>(FActData.get())->SetUrl(UrlEdit->text());
}

void TEvaluationRecordDialog::ApplyCategoryInfo()
{
    TRecordDialog::ApplyCategoryInfo();
    auto *info = dynamic_cast<TEvaluationCategoryInfo *>(FCategoryInfo);
    FUrlField.Cell->setVisible(info && info->IsUrl());
}

// ---------------------------------------------------------------------------------------------

TBookRecordDialog::TBookRecordDialog(int Code, QWidget *Parent) : TEvaluationRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("BookRecordDialog"));
    QWidget *row = AddRow(QStringLiteral("AuthorRow"), FUrlRow);
    AuthorEdit = NewTextEdit(QStringLiteral("AuthorEdit"));
    FAuthorField = AddField(row, tr("著者"), AuthorEdit, nullptr, true);
    // The author label and edit also open the URL from UrlEdit, not the author text.
    OpenUrlOnDoubleClick(FAuthorField.Label, UrlEdit);
    OpenUrlOnDoubleClick(AuthorEdit, UrlEdit);
}

void TBookRecordDialog::LoadEntries()
{
    TEvaluationRecordDialog::LoadEntries();
    AuthorEdit->setText(static_cast<const TBookAct *>(FActData.get())->Author());
}

void TBookRecordDialog::StoreEntries()
{
    TEvaluationRecordDialog::StoreEntries();
    static_cast<TBookAct *>(FActData.get())->SetAuthor(AuthorEdit->text());
}

void TBookRecordDialog::ApplyCategoryInfo()
{
    TEvaluationRecordDialog::ApplyCategoryInfo();
    auto *info = dynamic_cast<TBookCategoryInfo *>(FCategoryInfo);
    FAuthorField.Cell->setVisible(info && info->IsAuthor());
}

// ---------------------------------------------------------------------------------------------

TShoppingRecordDialog::TShoppingRecordDialog(int Code, QWidget *Parent) : TRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("ShoppingRecordDialog"));
    FRecordField.Label->setText(tr("価格"));
}

TTaniFixRecordDialog::TTaniFixRecordDialog(int Code, QWidget *Parent) : TRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("TaniFixRecordDialog"));
    // Weight and calorie get their own labels. ctFile keeps the base label, but like the other two
    // it gets a blank unit label and a read-only unit box.
    if (Code == ctWeight)
        FRecordField.Label->setText(tr("体重"));
    else if (Code == ctCalorie)
        FRecordField.Label->setText(tr("カロリー"));
    FTaniField.Label->setText(QString());
    TaniEdit->setReadOnly(true);
}

// ---------------------------------------------------------------------------------------------

TBloodPressureRecordDialog::TBloodPressureRecordDialog(int Code, QWidget *Parent) : TRecordDialog(Code, Parent)
{
    setObjectName(QStringLiteral("BloodPressureRecordDialog"));
    FRecordField.Label->setText(tr("最大血圧"));
    TaniEdit->setReadOnly(true);
    QWidget *row = AddRow(QStringLiteral("BloodPressureRow"), FWeatherRow);
    MinBloodPressureEdit = NewNumberEdit(QStringLiteral("MinBloodPressureEdit"));
    MinBloodPressureTaniEdit = NewUnitBox(QStringLiteral("MinBloodPressureTaniEdit"));
    // Minimum pressure and pulse share one row, each with a unit box that is filled from the
    // record's Tani entries 2 and 3.
    FMinBloodPressureField = AddField(row, tr("最低血圧"), MinBloodPressureEdit, MinBloodPressureTaniEdit);
    PulseEdit = NewNumberEdit(QStringLiteral("PulseEdit"));
    PulseTaniEdit = NewUnitBox(QStringLiteral("PulseTaniEdit"));
    FPulseField = AddField(row, tr("脈拍"), PulseEdit, PulseTaniEdit);
    ShowTimeOnDoubleClick(FMinBloodPressureField.Label);
    ShowTimeOnDoubleClick(FPulseField.Label);
}

void TBloodPressureRecordDialog::LoadEntries()
{
    TRecordDialog::LoadEntries();
    auto *record = static_cast<const TBloodPressureRecord *>(FActData->RecordData());
    SetNumber(MinBloodPressureEdit, record->MinBloodPressure());
    SetNumber(PulseEdit, record->Pulse());
    MinBloodPressureTaniEdit->setText(ShownText(record->Tani.value(2)));
    PulseTaniEdit->setText(ShownText(record->Tani.value(3)));
}

void TBloodPressureRecordDialog::StoreEntries()
{
    TRecordDialog::StoreEntries();
    auto *record = static_cast<TBloodPressureRecord *>(FActData->RecordData());
    record->SetMinBloodPressure(ReadNumber(MinBloodPressureEdit, record->MinBloodPressure()));
    record->SetPulse(ReadNumber(PulseEdit, record->Pulse()));
}

void TBloodPressureRecordDialog::ApplyCategoryInfo()
{
    TRecordDialog::ApplyCategoryInfo();
    auto *info = dynamic_cast<TBloodPressureCategoryInfo *>(FCategoryInfo);
    FMinBloodPressureField.Cell->setVisible(info && info->IsMinBloodPressure());
    FPulseField.Cell->setVisible(info && info->IsPulse());
    MinBloodPressureTaniEdit->setText(ShownText(FActData->RecordData()->Tani.value(2)));
    PulseTaniEdit->setText(ShownText(FActData->RecordData()->Tani.value(3)));
}

void TBloodPressureRecordDialog::CheckEntries(QStringList &Errors) const
{
    TRecordDialog::CheckEntries(Errors);
    // The 2 and 3 match the Tani indexes of the two units.
    CheckNumberEntry(Errors, FMinBloodPressureField, MinBloodPressureEdit, 2);
    CheckNumberEntry(Errors, FPulseField, PulseEdit, 3);
}

// If there is a previous act, its three readings are copied into the edits. If there is none, each
// field is cleared through ClearShown.
void TBloodPressureRecordDialog::LoadLastValues(const TActData *Last)
{
    // A reading is much like the one before: its values are a start to type over.
    if (Last) {
        const auto *record = static_cast<const TBloodPressureRecord *>(Last->RecordData());
        // The main reading, labelled maximum pressure, is the record's Data value.
        SetNumber(RecordEdit, record->Data());
        SetNumber(MinBloodPressureEdit, record->MinBloodPressure());
        SetNumber(PulseEdit, record->Pulse());
        return;
    }
    ClearShown(FRecordField, RecordEdit);
    ClearShown(FMinBloodPressureField, MinBloodPressureEdit);
    ClearShown(FPulseField, PulseEdit);
}
