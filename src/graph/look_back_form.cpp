/*
 * Implements the shared behaviour of the look-back windows. RefreshHook and showEvent defer Recalc
 * while the window is hidden, with FStale as the shared flag; it starts true, so the first showing
 * always computes. The select helpers post messages to the window that holds this form. The
 * kind-box helpers fill a combo box from the diary's categories and read a selection back from it.
 */
#include "graph/look_back_form.h"

#include "widgets/messages.h"
#include "model/diary.h"
#include "model/shown_text.h"

#include <QComboBox>
#include <QShowEvent>
#include <QSignalBlocker>

TLookBackForm::TLookBackForm(const QString &Name, const QString &Caption, QWidget *Parent)
    : TDockingForm(Name, Caption, Parent)
{
}

void TLookBackForm::SetSelectedDate(TDateTime Date)
{
    FSelectedDate = Date;
}

void TLookBackForm::RefreshHook()
{
    // A hidden window spends nothing on a change; it catches up when shown.
    if (isHidden()) {
        FStale = true;
        return;
    }
    FStale = false;
    Recalc();
}

void TLookBackForm::showEvent(QShowEvent *Event)
{
    TDockingForm::showEvent(Event);
    // The base showEvent runs first; the window then recomputes only if a refresh was skipped
    // while it was hidden.
    if (FStale) {
        FStale = false;
        Recalc();
    }
}

void TLookBackForm::SelectDayInMain(TDateTime Date)
{
    if (QWidget *owner = parentWidget())
        PostWindowMessage(owner->window(), WM_SELECT_DAY, static_cast<qint64>(Date));
}

void TLookBackForm::SelectActionInMain(TActData *Act)
{
    if (QWidget *owner = parentWidget()) {
        // The action is stored before posting because this message carries no argument of its own.
        SelectedActData = Act;
        PostWindowMessage(owner->window(), WM_SELECT_ACTION);
    }
}

void TLookBackForm::FillKindCombo(QComboBox *Combo, bool All) const
{
    // The current text is saved before clearing so that the same entry can be chosen again after
    // refilling; the blocker stops clear and addItem from emitting change signals.
    const QString current = Combo->currentText();
    const QSignalBlocker blocker(Combo);
    Combo->clear();
    if (All)
        Combo->addItem(tr("すべて"), -1);
    if (FDiary) {
        for (int code : FDiary->CategoryCodes())
            if (code != ctUserCategory)
                Combo->addItem(ShownCategoryName(code), code);
        // User categories are gathered from every action of every day, without duplicates and in
        // first-seen order; each one gets ctUserCategory as its data, so entries can only be told
        // apart by their text.
        QStringList users;
        for (const TDayData *day : FDiary->DayDataList())
            for (const TActData *act : *day->ActDataList())
                if (act->Category() == ctUserCategory && !act->UserCategory().isEmpty() &&
                    !users.contains(act->UserCategory()))
                    users << act->UserCategory();
        for (const QString &name : users)
            Combo->addItem(name, int(ctUserCategory));
    }
    const int index = Combo->findText(current);
    // If the old text is gone, the first entry is chosen instead, which is "すべて" when All is true.
    Combo->setCurrentIndex(index >= 0 ? index : 0);
}

TKindSelection TLookBackForm::KindOfCombo(const QComboBox *Combo)
{
    const int code = Combo->currentData().toInt();
    // The "すべて" entry carries -1, and an empty box has no current index; both cases give every
    // kind.
    if (Combo->currentIndex() < 0 || code < 0)
        return TKindSelection::Every();
    return TKindSelection::OfKind(static_cast<TCategoryType>(code), Combo->currentText());
}
