#pragma once
// The "on this day" window ("この日"): for the day the main window shows, the same date in every
// earlier year, the latest first, with the memo's first lines, the actions and the photos'
// thumbnails. A click goes to that day.
#include "graph/look_back_form.h"

class QLabel;
class QListWidget;

class TOnThisDayForm : public TLookBackForm
{
    Q_OBJECT
public:
    explicit TOnThisDayForm(QWidget *Parent = nullptr);

    void SetSelectedDate(TDateTime Date) override;
    QListWidget *List() const { return FList; }
    QLabel *TitleLabel() const { return FTitle; }

protected:
    void Recalc() override;

private:
    QLabel *FTitle;
    QListWidget *FList;
};
