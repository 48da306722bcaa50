// The graph settings dialog: it shows a graph's settings, switches its entries on and off
// with the choices, and writes everything back on OK only.
#include "dialog_answers.h"
#include "graph/graph_info_set_dialog.h"
#include "model/graph_info.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture whose Info is the model the dialog edits. SetUp fills Info with known values, and the
// tests compare Info with them afterwards to see whether the dialog wrote anything back. Answers
// collects the texts of the message boxes that are shown and holds the replies queued for them.
class TGraphInfoSetDialogTest : public ::testing::Test
{
protected:
    // Info has to be filled before SetGraphInfo, because the dialog shows what Info holds at that
    // point. The last test calls this again for each case, to reset Info and load it into the same
    // Dialog once more.
    void SetUp() override
    {
        Info.SetIsBarSeries(false);
        Info.SetSeriesColor(clRed);
        Info.SetLineSeriesWidth(3);
        Info.SetBarSeriesWidth(7);
        // daDate selects the start and end dates. That is why the first test expects the date
        // pickers on and the term combo off.
        Info.SetDayAxisKind(daDate);
        Info.SetAxisTerm(60);
        Info.SetStartDate(At(2024, 1, 1));
        Info.SetEndDate(At(2024, 6, 30));
        // With the automatic axis off, MaxEdit and MinEdit start enabled and show 12.5 and -1.
        Info.SetIsAutoRecordAxis(false);
        Info.SetRecordAxisMax(12.5);
        Info.SetRecordAxisMin(-1);
        Dialog.SetGraphInfo(&Info);
    }

    // W finds a child by its object name. A missing widget is reported with its name through a
    // non-fatal expectation, and nullptr is still returned.
    template <class T>
    T *W(const char *Name) const
    {
        T *w = Dialog.findChild<T *>(QString::fromLatin1(Name));
        EXPECT_NE(w, nullptr) << Name;
        return w;
    }
    // Clears the edit by selecting all and pressing Backspace, then types the new text key by key
    // as a user would. With empty Text the edit is left empty, which the "MaxEdit" "" case relies
    // on.
    void Type(const char *Name, const QString &Text)
    {
        QLineEdit *edit = W<QLineEdit>(Name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, Text);
    }
    // Clicks a button; radio buttons and check boxes at their mark.
    void Click(const char *Name)
    {
        QAbstractButton *button = W<QAbstractButton>(Name);
        // Radio buttons and check boxes are clicked 8 pixels from the left edge at half height.
        // Every other button is clicked at the centre of its rectangle.
        const bool mark = qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          mark ? QPoint(8, button->height() / 2) : button->rect().center());
    }

    // Members are destroyed in reverse order, so Dialog, which holds a pointer to Info, is
    // destroyed before Info.
    TGraphInfo Info;
    TDialogAnswers Answers;
    TGraphInfoSetDialog Dialog;
};

} // namespace

TEST_F(TGraphInfoSetDialogTest, ShowsTheSettingsAndEnablesOnlyWhatTheChoicesUse)
{
    Dialog.show();
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("グラフ設定"));
    EXPECT_EQ(W<QGroupBox>("DataRadio")->title(), QStringLiteral("グラフ"));
    EXPECT_TRUE(W<QRadioButton>("LineRadio")->isChecked());
    EXPECT_EQ(Dialog.SeriesColor(), QColor(Qt::red));
    EXPECT_EQ(W<QLineEdit>("LineSeriesWidthEdit")->text(), QStringLiteral("3"));
    EXPECT_EQ(W<QLineEdit>("BarSeriesWidthEdit")->text(), QStringLiteral("7"));
    EXPECT_TRUE(W<QRadioButton>("DayRadio")->isChecked());
    EXPECT_EQ(W<QComboBox>("TermCombo")->currentText(), QStringLiteral("60"));
    EXPECT_EQ(W<QDateEdit>("StartDatePicker")->date(), QDate(2024, 1, 1));
    EXPECT_EQ(W<QDateEdit>("EndDatePicker")->date(), QDate(2024, 6, 30));
    EXPECT_FALSE(W<QCheckBox>("AutoRecordAxisCheck")->isChecked());
    EXPECT_EQ(W<QLineEdit>("MaxEdit")->text(), QStringLiteral("12.5"));
    EXPECT_EQ(W<QLineEdit>("MinEdit")->text(), QStringLiteral("-1"));
    // SetIsDateAxisSet(false) has not been called here, so the date axis group starts enabled.
    EXPECT_TRUE(W<QGroupBox>("DateAxisGroup")->isEnabled());

    // The start and end dates are on, the term is off; the limits are on.
    EXPECT_FALSE(W<QComboBox>("TermCombo")->isEnabled());
    EXPECT_FALSE(W<QLabel>("TermLabel")->isEnabled());
    EXPECT_TRUE(W<QDateEdit>("StartDatePicker")->isEnabled());
    EXPECT_TRUE(W<QLabel>("EndDateLabel")->isEnabled());
    EXPECT_TRUE(W<QLineEdit>("MaxEdit")->isEnabled());

    // Switching to TermRadio swaps which entries are enabled: the term on, both dates off.
    // AllRadio then turns both off.
    Click("TermRadio");
    EXPECT_TRUE(W<QComboBox>("TermCombo")->isEnabled());
    EXPECT_TRUE(W<QLabel>("TermLabel")->isEnabled());
    EXPECT_FALSE(W<QDateEdit>("StartDatePicker")->isEnabled());
    EXPECT_FALSE(W<QDateEdit>("EndDatePicker")->isEnabled());
    Click("AllRadio");
    EXPECT_FALSE(W<QComboBox>("TermCombo")->isEnabled());
    EXPECT_FALSE(W<QDateEdit>("StartDatePicker")->isEnabled());
    Click("AutoRecordAxisCheck");
    EXPECT_FALSE(W<QLineEdit>("MaxEdit")->isEnabled());
    EXPECT_FALSE(W<QLineEdit>("MinEdit")->isEnabled());
    EXPECT_FALSE(W<QLabel>("MaxLabel")->isEnabled());
}

TEST_F(TGraphInfoSetDialogTest, OkWritesEveryEntryBack)
{
    Dialog.show();
    Click("BarRadio");
    Dialog.SetSeriesColor(QColor(0, 128, 255));
    Type("LineSeriesWidthEdit", QStringLiteral("4"));
    // A bar width of 0 is accepted and stored as 0.
    Type("BarSeriesWidthEdit", QStringLiteral("0"));
    Click("TermRadio");
    QComboBox *term = W<QComboBox>("TermCombo");
    term->setCurrentIndex(term->findText(QStringLiteral("90")));
    Type("MaxEdit", QStringLiteral("100"));
    Type("MinEdit", QStringLiteral("0.5"));
    // The automatic axis is switched on after Max and Min were typed. The disabled values are
    // still written back as 100 and 0.5.
    Click("AutoRecordAxisCheck");
    Click("OkButton");
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Info.IsBarSeries());
    // The colour is stored with red in the low byte: 0 + 128*256 + 255*65536 = 16744448 for
    // QColor(0, 128, 255).
    EXPECT_EQ(Info.SeriesColor(), 0 + 128 * 256 + 255 * 65536);
    EXPECT_EQ(Info.LineSeriesWidth(), 4);
    EXPECT_EQ(Info.BarSeriesWidth(), 0);
    EXPECT_EQ(Info.DayAxisKind(), daTerm);
    EXPECT_EQ(Info.AxisTerm(), 90);
    // The dates were disabled by TermRadio, yet they are still written back, unchanged.
    EXPECT_EQ(Info.StartDate(), At(2024, 1, 1));
    EXPECT_EQ(Info.EndDate(), At(2024, 6, 30));
    EXPECT_TRUE(Info.IsAutoRecordAxis());
    EXPECT_EQ(Info.RecordAxisMax(), 100);
    EXPECT_EQ(Info.RecordAxisMin(), 0.5L);
}

TEST_F(TGraphInfoSetDialogTest, ATypedTermAndNewDatesAreTaken)
{
    Dialog.show();
    QComboBox *term = W<QComboBox>("TermCombo");
    Click("TermRadio");
    term->lineEdit()->selectAll();
    // The term combo is editable. Selecting all and typing replaces the text with 45, and OK
    // stores that typed value.
    QTest::keyClicks(term->lineEdit(), QStringLiteral("45"));
    // setDate works even though TermRadio has disabled the picker, and the new start date is
    // stored.
    W<QDateEdit>("StartDatePicker")->setDate(QDate(2023, 12, 1));
    Click("OkButton");
    EXPECT_EQ(Info.DayAxisKind(), daTerm);
    EXPECT_EQ(Info.AxisTerm(), 45);
    EXPECT_EQ(Info.StartDate(), At(2023, 12, 1));
}

TEST_F(TGraphInfoSetDialogTest, CancelWritesNothing)
{
    Dialog.show();
    Click("BarRadio");
    Type("LineSeriesWidthEdit", QStringLiteral("9"));
    Click("AllRadio");
    Click("CancelButton");
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(Info.IsBarSeries());
    EXPECT_EQ(Info.LineSeriesWidth(), 3);
    EXPECT_EQ(Info.DayAxisKind(), daDate);
}

TEST_F(TGraphInfoSetDialogTest, ASeriesWithoutItsOwnDateAxisCannotChangeIt)
{
    // This has to be called before show. It disables the whole date axis group, including the term
    // radio and the date pickers, while GroupBox2 stays enabled.
    Dialog.SetIsDateAxisSet(false);
    Dialog.show();
    QGroupBox *group = W<QGroupBox>("DateAxisGroup");
    EXPECT_FALSE(group->isEnabled());
    EXPECT_FALSE(W<QRadioButton>("TermRadio")->isEnabled());
    EXPECT_FALSE(W<QDateEdit>("StartDatePicker")->isEnabled());
    EXPECT_TRUE(W<QGroupBox>("GroupBox2")->isEnabled());
}

TEST_F(TGraphInfoSetDialogTest, AnEntryThatIsNoNumberIsReportedAndNothingIsStored)
{
    struct TCase
    {
        const char *Edit;
        const char *Text;
        const char *Message;
    };
    // Each case holds an edit, a text that is no valid number for it, and the exact message
    // expected. Among the rejected texts are "nan" and "-inf" for the floating point entries.
    const TCase cases[] = {
        {"LineSeriesWidthEdit", "2.5", "'2.5' は正しい整数値ではありません"},
        {"BarSeriesWidthEdit", "abc", "'abc' は正しい整数値ではありません"},
        {"MaxEdit", "", "'' は正しい浮動小数点値ではありません"},
        {"MinEdit", "1,2,3", "'1,2,3' は正しい浮動小数点値ではありません"},
        {"MaxEdit", "nan", "'nan' は正しい浮動小数点値ではありません"},
        {"MinEdit", "-inf", "'-inf' は正しい浮動小数点値ではありません"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Edit);
        SetUp();
        Dialog.show();
        // Entries before the faulty one change too, yet none of them may be stored.
        Click("BarRadio");
        Click("AllRadio");
        Type(c.Edit, QString::fromUtf8(c.Text));
        // Cleared so that only this case's message is compared.
        Answers.Texts.clear();
        // Queues a click on OK for the message box that the faulty entry brings up.
        Answers.Add(::Click(QStringLiteral("OK")));
        Click("OkButton");
        Drain();
        EXPECT_EQ(Answers.Texts, QStringList{QString::fromUtf8(c.Message)});
        // After the error the dialog stays open, keeps the faulty text and moves the focus to that
        // edit.
        EXPECT_TRUE(Dialog.isVisible());
        EXPECT_EQ(W<QLineEdit>(c.Edit)->text(), QString::fromUtf8(c.Text));
        EXPECT_EQ(Dialog.focusWidget(), W<QLineEdit>(c.Edit));
        EXPECT_FALSE(Info.IsBarSeries());
        EXPECT_EQ(Info.DayAxisKind(), daDate);
        EXPECT_EQ(Info.LineSeriesWidth(), 3);
        EXPECT_EQ(Info.RecordAxisMax(), 12.5);
        // Cancelling closes the dialog before the next case, and it still stores nothing.
        Click("CancelButton");
        EXPECT_FALSE(Info.IsBarSeries());
    }
}
