#pragma once
// Base of the read-only windows that look back over the diary (calendar, totals, records, on
// this day). They only read the open diary: the main window calls Refresh after every change,
// undo and opening, and a hidden window defers its work until it is shown.
#include "calc/act_figures.h"
#include "widgets/docking_form.h"
#include "model/date_time.h"

class Diary;
class QComboBox;
class TActData;

class TLookBackForm : public TDockingForm
{
    Q_OBJECT
public:
    TLookBackForm(const QString &Name, const QString &Caption, QWidget *Parent = nullptr);

    // The open diary; the main window keeps it (the same object for every diary opened).
    void SetDiary(const Diary *Value) { FDiary = Value; }
    const Diary *DiaryData() const { return FDiary; }
    // The day the main window shows (0 for none).
    virtual void SetSelectedDate(TDateTime Date);
    TDateTime SelectedDate() const { return FSelectedDate; }

    // Recomputes now when shown, else when next shown.
    void RefreshHook() override;

signals:
    // A text for the main window's status bar (a new record).
    void Announce(const QString &Text);

protected:
    // Recomputes the contents from the diary.
    virtual void Recalc() = 0;
    // Asks the main window to show a day, or an action of the diary.
    void SelectDayInMain(TDateTime Date);
    void SelectActionInMain(TActData *Act);
    void showEvent(QShowEvent *Event) override;
    // The kind box: every kind (when All is offered), the enabled kinds and the diary's user
    // categories; the choice is kept when it is still there.
    void FillKindCombo(QComboBox *Combo, bool All) const;
    static TKindSelection KindOfCombo(const QComboBox *Combo);

    const Diary *FDiary = nullptr;
    TDateTime FSelectedDate = 0;

private:
    bool FStale = true;
};
