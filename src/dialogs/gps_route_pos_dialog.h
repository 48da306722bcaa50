#pragma once
// The route range dialog ("地図ルート表示範囲設定"): narrows a GPS link to a time range of its
// track. The caller sets FileName, StartPos and EndPos from the link, may show CalcLimitCheck,
// runs the dialog and on OK copies StartPos and EndPos back into the link; both 0 means the
// whole track.
#include <QDialog>

#include "model/date_time.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QTimeEdit;

class TGpsRoutePosDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TGpsRoutePosDialog(QWidget *Parent = nullptr);

    // Writing either one also sets its date picker to the day and its time picker to the
    // time of day.
    TDateTime StartPos() const { return FStartPos; }
    void SetStartPos(TDateTime Value);
    TDateTime EndPos() const { return FEndPos; }
    void SetEndPos(TDateTime Value);
    // The GPS file of the link; read for the presets when the link has no range.
    void SetFileName(const QString &Value) { FFileName = Value; }
    const QString &FileName() const { return FFileName; }

    QCheckBox *CheckBox() const { return FCheckBox; }
    // "距離を再計算する(&L)": hidden unless the caller shows it.
    QCheckBox *CalcLimitCheck() const { return FCalcLimitCheck; }
    QDateEdit *StartDatePicker() const { return FStartDatePicker; }
    QTimeEdit *StartTimePicker() const { return FStartTimePicker; }
    QDateEdit *EndDatePicker() const { return FEndDatePicker; }
    QTimeEdit *EndTimePicker() const { return FEndTimePicker; }

    void accept() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void PresetFromFile();
    void UpdateEnabled();
    static void SetPickers(QDateEdit *DatePicker, QTimeEdit *TimePicker, TDateTime Value);
    static TDateTime PickerValue(const QDateEdit *DatePicker, const QTimeEdit *TimePicker);

    TDateTime FStartPos = 0;
    TDateTime FEndPos = 0;
    QString FFileName;
    QCheckBox *FCheckBox;
    QLabel *FStartLabel;
    QDateEdit *FStartDatePicker;
    QTimeEdit *FStartTimePicker;
    QLabel *FEndLabel;
    QDateEdit *FEndDatePicker;
    QTimeEdit *FEndTimePicker;
    QCheckBox *FCalcLimitCheck;
};
