#pragma once
// Settings of one date graph (the series type and colour, the widths, the date axis and the
// value axis), as the two-data graph window edits them for each of its series.
#include <QColor>
#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TGraphInfo;

class TGraphInfoSetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TGraphInfoSetDialog(QWidget *Parent = nullptr);

    // The settings to edit (not owned): the controls are loaded from them, and OK writes
    // every control back into them. Cancel writes nothing.
    TGraphInfo *GraphInfo() const { return FGraphInfo; }
    void SetGraphInfo(TGraphInfo *Value);
    // False for a series that follows another one's date axis: the date axis group is off.
    bool IsDateAxisSet() const { return FIsDateAxisSet; }
    void SetIsDateAxisSet(bool Value) { FIsDateAxisSet = Value; }

    // The colour the colour button shows and OK stores.
    QColor SeriesColor() const { return FColor; }
    void SetSeriesColor(const QColor &Value);

    // Checks every entry before anything is stored: a width, term or limit that is no number
    // is reported, the dialog stays open with every entry kept, and the settings stay as they
    // were.
    void accept() override;

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void UpdateEnabled();
    void ChooseColor();
    // Shows a conversion error and puts the focus on the entry at fault.
    void ReportError(const QString &Message, QWidget *Entry);

    TGraphInfo *FGraphInfo = nullptr;
    bool FIsDateAxisSet = true;
    QColor FColor;

    QGroupBox *FDataRadio = nullptr;
    QButtonGroup *FDataGroup = nullptr;
    QPushButton *FButtonColor = nullptr;
    QLineEdit *FLineSeriesWidthEdit = nullptr;
    QLineEdit *FBarSeriesWidthEdit = nullptr;
    QGroupBox *FDateAxisGroup = nullptr;
    QRadioButton *FTermRadio = nullptr;
    QComboBox *FTermCombo = nullptr;
    QLabel *FTermLabel = nullptr;
    QRadioButton *FDayRadio = nullptr;
    QDateEdit *FStartDatePicker = nullptr;
    QDateEdit *FEndDatePicker = nullptr;
    QLabel *FStartDateLabel = nullptr;
    QLabel *FEndDateLabel = nullptr;
    QRadioButton *FAllRadio = nullptr;
    QCheckBox *FAutoRecordAxisCheck = nullptr;
    QLineEdit *FMaxEdit = nullptr;
    QLineEdit *FMinEdit = nullptr;
    QLabel *FMaxLabel = nullptr;
    QLabel *FMinLabel = nullptr;
};
