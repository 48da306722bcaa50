// The action dialog on its own: which entries each kind shows and how hidden ones collapse,
// what the entries give back, and how the links it adds and removes end up.
#include "dialog_answers.h"
#include "dialogs/record_dialogs.h"
#include "widgets/messages.h"
#include "file/diary_io.h"
#include "dialogs/gps_route_pos_dialog.h"
#include "media/file_link.h"
#include "media/gps_file.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/record_data.h"
#include "sample_diary.h"
#include "support/test_support.h"
#include "media/file_utils.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimeZone>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

// Entries that the category settings or the kind decide on; title, place and memo always show.
const QStringList OptionalEntries = {
    QStringLiteral("CategoryCombo"),       QStringLiteral("FishSpeciesEdit"),  QStringLiteral("RecordEdit"),
    QStringLiteral("TaniEdit"),            QStringLiteral("TimeEdit"),         QStringLiteral("EndTimeEdit"),
    QStringLiteral("WeightEdit"),          QStringLiteral("PedometerEdit"),    QStringLiteral("DeparturePlaceEdit"),
    QStringLiteral("ArrivalPlaceEdit"),    QStringLiteral("DimensionEdit"),    QStringLiteral("WaterTemperatureEdit"),
    QStringLiteral("MinBloodPressureEdit"), QStringLiteral("PulseEdit"),       QStringLiteral("UrlEdit"),
    QStringLiteral("AuthorEdit"),          QStringLiteral("WeatherCombo"),     QStringLiteral("TemperatureEdit"),
    QStringLiteral("WindDirectionCombo"),  QStringLiteral("WindSpeedEdit")};

// Every input of a kind's settings switched on.
void SwitchEverythingOn(TCategoryInfo &Info)
{
    // These six inputs belong to every kind. The dynamic_casts below add a kind's own inputs only
    // when Info has that settings type; a failed cast skips that block.
    Info.SetIsRecordData(true);
    Info.SetIsTime(true);
    Info.SetIsWeather(true);
    Info.SetIsTemperature(true);
    Info.SetIsWindDirection(true);
    Info.SetIsWindSpeed(true);
    if (auto *e = dynamic_cast<TEnergyConsumptionCategoryInfo *>(&Info))
        e->SetIsWeight(true);
    if (auto *w = dynamic_cast<TWalkingCategoryInfo *>(&Info))
        w->SetIsPedometer(true);
    if (auto *f = dynamic_cast<TFishingCategoryInfo *>(&Info)) {
        f->SetIsDimension(true);
        f->SetIsWaterTemperature(true);
    }
    if (auto *v = dynamic_cast<TEvaluationCategoryInfo *>(&Info))
        v->SetIsUrl(true);
    if (auto *b = dynamic_cast<TBookCategoryInfo *>(&Info))
        b->SetIsAuthor(true);
    if (auto *p = dynamic_cast<TBloodPressureCategoryInfo *>(&Info)) {
        p->SetIsMinBloodPressure(true);
        p->SetIsPulse(true);
    }
}

// The rows of the record panel that show, top to bottom: none overlaps the next, none is an
// empty gap, each starts its shown entries at the left edge with no hole between them, and
// everything lies inside the panel.
void ExpectCompactLayout(const TRecordDialog &Dialog)
{
    // The panel is found by name, and its layout spacing is the largest gap allowed between two
    // shown rows.
    const auto *panel = Dialog.findChild<QWidget *>(QStringLiteral("RecordPanel"));
    ASSERT_NE(panel, nullptr);
    const int spacing = panel->layout()->spacing();
    QList<QWidget *> rows;
    // Only direct children named "…Row" that are visible count, so rows that collapsed because all
    // their entries are hidden are left out of the checks.
    for (QWidget *w : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->objectName().endsWith(QStringLiteral("Row")) && w->isVisible())
            rows.append(w);
    // Sorted by y, because findChildren returns children in their child order, not necessarily top
    // to bottom.
    std::sort(rows.begin(), rows.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    ASSERT_FALSE(rows.isEmpty());
    // The first shown row must sit at the very top, so a hidden first row leaves no space.
    EXPECT_EQ(rows.first()->y(), 0);
    for (int i = 0; i < rows.size(); ++i) {
        const QWidget *row = rows[i];
        SCOPED_TRACE(row->objectName().toStdString());
        EXPECT_TRUE(panel->rect().contains(row->geometry())) << "row outside the panel";
        if (i > 0) {
            // QRect::bottom() is y + height - 1, hence the extra - 1. Example: a row at y 0 with
            // height 20 has bottom 19, and a next row at y 26 gives a gap of 6, which must lie
            // between 0 and the spacing.
            const int gap = row->y() - rows[i - 1]->geometry().bottom() - 1;
            EXPECT_GE(gap, 0) << "overlaps the row above";
            EXPECT_LE(gap, spacing) << "leaves a gap below " << rows[i - 1]->objectName().toStdString();
        }
        QList<QWidget *> cells;
        for (QWidget *c : row->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (c->isVisible())
                cells.append(c);
        // A visible row with no visible cell would show as an empty strip.
        ASSERT_FALSE(cells.isEmpty()) << "a shown row without entries";
        std::sort(cells.begin(), cells.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        // The first shown cell must start at x 0, so hidden cells in front of it leave no hole.
        EXPECT_EQ(cells.first()->x(), 0) << "first entry not at the left";
        const int cellSpacing = row->layout()->spacing();
        for (int k = 0; k < cells.size(); ++k) {
            EXPECT_TRUE(row->rect().contains(cells[k]->geometry())) << cells[k]->objectName().toStdString();
            // Each visible part of a cell, such as its label and edit, must lie inside the cell.
            for (QWidget *part : cells[k]->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (part->isVisible()) {
                    EXPECT_TRUE(cells[k]->rect().contains(part->geometry())) << part->objectName().toStdString();
                }
            }
            if (k > 0) {
                // The same arithmetic as for rows, horizontally: QRect::right() is x + width - 1.
                const int gap = cells[k]->x() - cells[k - 1]->geometry().right() - 1;
                EXPECT_GE(gap, 0) << cells[k]->objectName().toStdString() << " overlaps";
                EXPECT_LE(gap, cellSpacing) << cells[k]->objectName().toStdString() << " leaves a hole";
            }
        }
    }
    // The dialog must be at least its minimum size hint, so no entry is squeezed below its own
    // minimum.
    EXPECT_GE(Dialog.width(), Dialog.minimumSizeHint().width());
    EXPECT_GE(Dialog.height(), Dialog.minimumSizeHint().height());
}

// Lists the optional entries that exist and are visible, in OptionalEntries order; entries the
// dialog lacks are skipped.
QStringList ShownEntries(const TRecordDialog &Dialog)
{
    QStringList shown;
    for (const QString &name : OptionalEntries)
        if (auto *w = Dialog.findChild<QWidget *>(name); w && w->isVisible())
            shown << name;
    return shown;
}

// Counts entries that exist, visible or not; comparing this with ShownEntries tells hidden entries
// from entries a kind never has.
QStringList ExistingEntries(const TRecordDialog &Dialog)
{
    QStringList found;
    for (const QString &name : OptionalEntries)
        if (Dialog.findChild<QWidget *>(name))
            found << name;
    return found;
}

class TRecordDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QDir examples = QFileInfo(SampleDiaryPath()).dir();
        // An ASSERT in SetUp ends the test before its body runs if a sample file cannot be copied
        // next to the others.
        for (const char *name : {"park.jpg", "lunch.jpg", "run_2024-05-12.gpx"})
            ASSERT_TRUE(QFile::copy(examples.filePath(QString::fromLatin1(name)), Media(QString::fromLatin1(name))));
        // The sample track was recorded in Japan; its clock times are read there.
        TGpsFile::SetTimeZone(QTimeZone(9 * 3600));
        // Every action the tests add goes to this one day.
        Day = Document.FindOrAddDay(EncodeDate(2024, 5, 12));
        // The entries are under test here, not whether the values typed are likely (a swim of
        // 12.5 m in 75 minutes is asked about): no speed limits.
        for (TCategoryInfo *info : Document.CategoryInfoList())
            info->SetSpeedLimits(0, 0);
    }
    void TearDown() override
    {
        // The dialog is destroyed first, while the time zone, Document and Answers it may use
        // still exist; the member order would destroy it first anyway.
        Dialog.reset();
        TGpsFile::ResetTimeZone();
    }

    // Paths into the temporary folder, where SetUp copied the sample files.
    QString Media(const QString &Name) const { return QDir(Folder.path()).filePath(Name); }

    // A file link of the document's file list.
    TFileLink *AddDocumentFile(const QString &Name)
    {
        // CreateFileLink chooses the link's type from the file; later tests cast the results to
        // TGpsFileLink or TImageFileLink.
        TFileLink *link = CreateFileLink(Media(Name));
        Document.FileList().Add(link);
        return link;
    }
    // An action of the kind on the day, as the diary keeps it.
    TActData *AddDocumentAct(int Code, const QList<TLinkData *> &Links = {})
    {
        // The links are put into the action before the action joins the day.
        TActData *act = CreateActData(Code);
        for (TLinkData *link : Links)
            act->LinkDataList()->Add(link);
        Document.AddAction(Day, act);
        return act;
    }

    // The dialog as the main window opens it: for a new action of the kind when Act is null.
    TRecordDialog &Open(int Code, const TActData *Act = nullptr)
    {
        // Each call replaces the previous dialog, so a test may open several dialogs one after
        // another.
        Dialog.reset(CreateRecordDialog(nullptr, Code));
        std::unique_ptr<TActData> fresh;
        if (!Act) {
            // For a new action the kind's settings are applied first, as a new action would start;
            // fresh is destroyed when Open returns, so the dialog must not keep a pointer to it.
            fresh.reset(CreateActData(Code));
            Document.ApplyCategoryInfo(fresh.get());
            Act = fresh.get();
        }
        Dialog->SetCategoryInfo(Document.CategoryInfo(Code));
        // The dialog works on its own copy of the file list: after Cancel, Document's list is
        // unchanged while Dialog->FileList() differs.
        Dialog->SetFileList(Document.FileList());
        Dialog->SetThingList(&Document.ThingList());
        Dialog->SetPersonList(&Document.PersonList());
        Dialog->SetDayDataList(&Document.DayDataList());
        Dialog->SetActData(*Act);
        Dialog->show();
        // Processes pending events so that layout and visibility have settled before any geometry
        // is measured.
        Drain();
        return *Dialog;
    }

    // What the main window does after OK: the action copies the dialog's, the file list
    // becomes the dialog's.
    void TakeBack(TActData *Act)
    {
        // Assign copies the dialog's action into the diary's, and CopyList makes the dialog's file
        // list the document's. This is how links added in the dialog appear in the document and
        // removed ones disappear from it.
        Act->Assign(*Dialog->ActData());
        Document.FileList().CopyList(Dialog->FileList());
    }

    // A missing entry is reported by name, but null is still returned, so the caller's next use of
    // it crashes.
    template <typename T = QLineEdit>
    T *Entry(const QString &Name) const
    {
        T *w = Dialog->findChild<T *>(Name);
        EXPECT_NE(w, nullptr) << Name.toStdString();
        return w;
    }
    void Type(const QString &Name, const QString &Text)
    {
        QLineEdit *edit = Entry(Name);
        edit->selectAll();
        edit->setText(Text);
    }
    void ClickOk()
    {
        // The button is clicked and the resulting message boxes are answered by Answers while
        // Drain runs.
        Dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
        Drain();
    }
    void ClickCancel()
    {
        Dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        Drain();
    }
    QStringList LinkTitles(const TLinkDataList &List) const
    {
        QStringList titles;
        for (TLinkData *link : List)
            titles << link->Title();
        return titles;
    }
    QStringList RowTitles() const
    {
        QStringList titles;
        // Column 0 holds the link titles; column 1 holds the link's kind (see the preview and
        // person tests).
        auto *list = Dialog->findChild<QTreeWidget *>(QStringLiteral("ListView"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            titles << list->topLevelItem(i)->text(0);
        return titles;
    }

    // Declared first so it still answers while the dialog goes.
    TDialogAnswers Answers;
    // Holds the copied sample files and, in the OK test, the view file.
    QTemporaryDir Folder;
    Diary Document;
    TDayData *Day = nullptr;
    // Declared last, so it is destroyed first of all members.
    std::unique_ptr<TRecordDialog> Dialog;
};

// For each kind, Shown plus Hidden must be exactly the optional entries the dialog creates: the
// test checks existence against both lists, and visibility against Shown.
struct TKindCase
{
    int Code;
    const char *DialogName;
    // Entries that show with the kind's default settings, then the kind's other entries.
    QStringList Shown;
    QStringList Hidden;
};

// Short names for the entries most kinds share, used in the tables below.
const QString R = QStringLiteral("RecordEdit"), U = QStringLiteral("TaniEdit"), T = QStringLiteral("TimeEdit"),
              End = QStringLiteral("EndTimeEdit");
const QStringList Weather = {QStringLiteral("WeatherCombo"), QStringLiteral("TemperatureEdit"),
                             QStringLiteral("WindDirectionCombo"), QStringLiteral("WindSpeedEdit")};

// Several codes share one dialog class (1, 3 and 4; 7, 8 and 9; 11, 13 and 14). Kinds 11 to 15
// show no record entries by default, and kind 10 hides record and unit.
const TKindCase KindCases[] = {
    {0, "UserCategoryRecordDialog", {QStringLiteral("CategoryCombo"), R, U}, QStringList{T} + Weather},
    {1, "EnergyConsumptionRecordDialog", {R, U, T, End}, QStringList{QStringLiteral("WeightEdit")} + Weather},
    {2, "WalkingRecordDialog", {R, U, T, End, QStringLiteral("PedometerEdit")},
     QStringList{QStringLiteral("WeightEdit")} + Weather},
    {3, "EnergyConsumptionRecordDialog", {R, U, T, End}, QStringList{QStringLiteral("WeightEdit")} + Weather},
    {4, "EnergyConsumptionRecordDialog", {R, U, T, End}, QStringList{QStringLiteral("WeightEdit")} + Weather},
    {5, "FishingRecordDialog", {QStringLiteral("FishSpeciesEdit"), R, U},
     QStringList{T, QStringLiteral("DimensionEdit"), QStringLiteral("WaterTemperatureEdit")} + Weather},
    {6, "ShoppingRecordDialog", {R, U}, QStringList{T} + Weather},
    {7, "TaniFixRecordDialog", {R, U}, QStringList{T} + Weather},
    {8, "TaniFixRecordDialog", {R, U}, QStringList{T} + Weather},
    {9, "TaniFixRecordDialog", {R, U}, QStringList{T} + Weather},
    {10, "VehicleRecordDialog", {T, End, QStringLiteral("DeparturePlaceEdit"), QStringLiteral("ArrivalPlaceEdit")},
     QStringList{R, U} + Weather},
    {11, "EvaluationRecordDialog", {}, QStringList{R, U, T, QStringLiteral("UrlEdit")} + Weather},
    {12, "SightseeingRecordDialog", {}, QStringList{R, U, T} + Weather},
    {13, "EvaluationRecordDialog", {}, QStringList{R, U, T, QStringLiteral("UrlEdit")} + Weather},
    {14, "EvaluationRecordDialog", {}, QStringList{R, U, T, QStringLiteral("UrlEdit")} + Weather},
    {15, "BookRecordDialog", {QStringLiteral("AuthorEdit")}, QStringList{R, U, T, QStringLiteral("UrlEdit")} + Weather},
    // All three blood-pressure values are offered from the start.
    {16, "BloodPressureRecordDialog", {R, U, T, QStringLiteral("MinBloodPressureEdit"), QStringLiteral("PulseEdit")},
     Weather},
};

// What each entry is filled with in the round trip.
const std::map<QString, QString> Typed = {
    {QStringLiteral("RecordEdit"), QStringLiteral("12.5")},
    {QStringLiteral("TaniEdit"), QStringLiteral("回目")},
    {QStringLiteral("TimeEdit"), QStringLiteral("07:30")},
    {QStringLiteral("EndTimeEdit"), QStringLiteral("08:45")},
    {QStringLiteral("TemperatureEdit"), QStringLiteral("21.5")},
    {QStringLiteral("WindSpeedEdit"), QStringLiteral("2.5")},
    {QStringLiteral("WeightEdit"), QStringLiteral("60.5")},
    {QStringLiteral("PedometerEdit"), QStringLiteral("12000")},
    {QStringLiteral("DeparturePlaceEdit"), QStringLiteral("東京")},
    {QStringLiteral("ArrivalPlaceEdit"), QStringLiteral("大阪")},
    {QStringLiteral("FishSpeciesEdit"), QStringLiteral("アジ")},
    {QStringLiteral("DimensionEdit"), QStringLiteral("23.5")},
    {QStringLiteral("WaterTemperatureEdit"), QStringLiteral("18")},
    {QStringLiteral("UrlEdit"), QStringLiteral("https://example.org/")},
    {QStringLiteral("AuthorEdit"), QStringLiteral("夏目")},
    {QStringLiteral("MinBloodPressureEdit"), QStringLiteral("80")},
    {QStringLiteral("PulseEdit"), QStringLiteral("65")},
};

TEST_F(TRecordDialogTest, EveryKindShowsItsEntriesWithoutGapsAndGivesBackWhatWasTyped)
{
    // All kinds run in the same fixture, so actions accumulate on Day; that is why each round
    // reads back the last action.
    for (const TKindCase &c : KindCases) {
        SCOPED_TRACE("kind " + std::to_string(c.Code));
        TRecordDialog &d = Open(c.Code);
        EXPECT_EQ(d.objectName(), QString::fromLatin1(c.DialogName));
        // Kind 0 has the bare title; every other kind appends " - " and its CategoryName.
        EXPECT_EQ(d.windowTitle(), c.Code == 0 ? QStringLiteral("アクション")
                                               : QStringLiteral("アクション - ") + CategoryName(c.Code));
        for (const char *always : {"TitleEdit", "PlaceEdit", "Memo"})
            EXPECT_TRUE(d.findChild<QWidget *>(QString::fromLatin1(always))->isVisible()) << always;
        // Both sides are sorted, so only membership counts, not order.
        QStringList all = c.Shown + c.Hidden;
        all.sort();
        QStringList existing = ExistingEntries(d);
        existing.sort();
        EXPECT_EQ(existing, all);
        QStringList shown = ShownEntries(d);
        QStringList expected = c.Shown;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
        ExpectCompactLayout(d);

        // With every input switched on every entry of the kind shows.
        TCategoryInfo &info = *Document.CategoryInfo(c.Code);
        // This changes Document's settings for the kind, and each kind has its own settings
        // object. Handing the same object back to the open dialog re-lays it out without reopening
        // it.
        SwitchEverythingOn(info);
        d.SetCategoryInfo(&info);
        Drain();
        shown = ShownEntries(d);
        shown.sort();
        EXPECT_EQ(shown, all);
        ExpectCompactLayout(d);

        Type(QStringLiteral("TitleEdit"), QStringLiteral("朝の記録"));
        Type(QStringLiteral("PlaceEdit"), QStringLiteral("公園"));
        Entry<QPlainTextEdit>(QStringLiteral("Memo"))->setPlainText(QStringLiteral("一行目\n二行目"));
        Entry<QComboBox>(QStringLiteral("WeatherCombo"))->setCurrentText(QStringLiteral("小雨"));
        // Index 3 of the wind direction combo is expected back as WindDirection() 3.
        Entry<QComboBox>(QStringLiteral("WindDirectionCombo"))->setCurrentIndex(3);
        if (c.Code == 0)
            Entry<QComboBox>(QStringLiteral("CategoryCombo"))->setCurrentText(QStringLiteral("ヨガ"));
        // Read-only unit edits are not typed into, so whether index 1 of the units changes depends
        // on this flag.
        const bool unitTyped = !Entry(U)->isReadOnly();
        for (const auto &[name, text] : Typed)
            if (auto *edit = d.findChild<QLineEdit *>(name); edit && !edit->isReadOnly())
                Type(name, text);
        d.AddFiles({Media(QStringLiteral("park.jpg"))});
        ClickOk();
        // ASSERT because the reads below need the accepted action; a failed check here would leave
        // nothing to compare.
        ASSERT_EQ(d.result(), QDialog::Accepted);

        // A new action on the day receives the dialog's result, and Last() reads it back from the
        // day.
        TActData *act = AddDocumentAct(c.Code);
        TakeBack(act);
        // Read back from the day, as the diary now holds it.
        const TActData *a = Day->ActDataList()->Last();
        const TRecordData *r = a->RecordData();
        EXPECT_EQ(a->Category(), c.Code);
        EXPECT_EQ(a->Title(), QStringLiteral("朝の記録"));
        EXPECT_EQ(a->Place()->Title(), QStringLiteral("公園"));
        EXPECT_EQ(a->Memo(), QStringList({QStringLiteral("一行目"), QStringLiteral("二行目")}));
        EXPECT_EQ(a->Weather(), QStringLiteral("小雨"));
        EXPECT_EQ(a->WindDirection(), 3);
        // 2.5 and 21.5 are exact in binary, so exact comparison with the typed texts holds.
        EXPECT_EQ(a->WindSpeed(), 2.5L);
        EXPECT_EQ(a->Temperature(), 21.5L);
        EXPECT_EQ(r->Data(), 12.5L);
        EXPECT_EQ(r->StartTime(), EncodeTime(7, 30, 0));
        EXPECT_EQ(r->IndicationKind(), info.IndicationKind());
        if (c.Code == 0) {
            EXPECT_EQ(a->UserCategory(), QStringLiteral("ヨガ"));
            // QList::value gives an empty string when index 1 is missing, so a lost unit fails the
            // check instead of crashing.
            EXPECT_EQ(r->Tani.value(1), QStringLiteral("回目"));
        } else {
            // The other units must equal the kind's settings; only index 1 takes the typed text,
            // and only when that edit accepted input.
            for (int i = 0; i < r->Tani.size(); ++i)
                EXPECT_EQ(r->Tani[i], unitTyped && i == 1 ? QStringLiteral("回目") : info.Tani.value(i)) << i;
        }
        // Each kind-specific check runs only when the record or action has that type; other kinds
        // skip it.
        if (auto *t = dynamic_cast<const TTimeRecord *>(r)) {
            EXPECT_EQ(t->EndTime(), EncodeTime(8, 45, 0));
        }
        if (auto *e = dynamic_cast<const TEnergyConsumptionRecord *>(r)) {
            EXPECT_EQ(e->Weight(), 60.5L);
        }
        if (auto *w = dynamic_cast<const TWalkingRecord *>(r)) {
            EXPECT_EQ(w->Pedometer(), 12000);
        }
        if (auto *p = dynamic_cast<const TTimePlaceAct *>(a)) {
            EXPECT_EQ(p->DeparturePlace(), QStringLiteral("東京"));
            EXPECT_EQ(p->ArrivalPlace(), QStringLiteral("大阪"));
        }
        if (auto *f = dynamic_cast<const TFishingAct *>(a)) {
            EXPECT_EQ(f->FishSpecies(), QStringLiteral("アジ"));
            // Assumes that a fishing action's record is a TFishingRecord.
            auto *fr = static_cast<const TFishingRecord *>(r);
            EXPECT_EQ(fr->Dimension(), 23.5L);
            EXPECT_EQ(fr->WaterTemperature(), 18.0L);
        }
        if (auto *v = dynamic_cast<const TEvaluationAct *>(a)) {
            EXPECT_EQ(v->Url(), QStringLiteral("https://example.org/"));
        }
        if (auto *b = dynamic_cast<const TBookAct *>(a)) {
            EXPECT_EQ(b->Author(), QStringLiteral("夏目"));
        }
        if (auto *bp = dynamic_cast<const TBloodPressureRecord *>(r)) {
            EXPECT_EQ(bp->MinBloodPressure(), 80.0L);
            EXPECT_EQ(bp->Pulse(), 65.0L);
        }
        ASSERT_EQ(a->LinkDataList()->Count(), 1);
        EXPECT_EQ(a->LinkDataList()->Get(0)->Title(), QStringLiteral("park.jpg"));
        // IndexOf finds the action's link object itself in the document's file list, so the action
        // and the list share one link after TakeBack.
        EXPECT_GE(Document.FileList().IndexOf(a->LinkDataList()->Get(0)), 0);
    }
}

TEST_F(TRecordDialogTest, HiddenEntriesLeaveTheirRowToTheOthers)
{
    // Jogging with record and time but no weather, temperature or wind: the memo follows the
    // record row directly.
    TRecordDialog &jogging = Open(ctJogging);
    auto *recordRow = jogging.findChild<QWidget *>(QStringLiteral("RecordRow"));
    auto *memoRow = jogging.findChild<QWidget *>(QStringLiteral("MemoRow"));
    const int spacing = jogging.findChild<QWidget *>(QStringLiteral("RecordPanel"))->layout()->spacing();
    // No empty row sits between them: the memo row starts exactly one spacing below the record
    // row.
    EXPECT_EQ(memoRow->y(), recordRow->geometry().bottom() + 1 + spacing);
    // The memo takes the height left below.
    auto *panel = jogging.findChild<QWidget *>(QStringLiteral("RecordPanel"));
    // The memo row reaches the panel's bottom edge, taking all the height the hidden rows leave.
    EXPECT_EQ(memoRow->geometry().bottom(), panel->rect().bottom());

    // Shopping with the record hidden and the time shown: the time moves to the left end.
    TCategoryInfo &shopping = *Document.CategoryInfo(ctShopping);
    // Set before Open, so the dialog is built with record hidden and time shown.
    shopping.SetIsRecordData(false);
    shopping.SetIsTime(true);
    TRecordDialog &plain = Open(ctShopping);
    EXPECT_FALSE(Entry(R)->isVisible());
    EXPECT_TRUE(Entry(T)->isVisible());
    // The record cell before it is hidden, so the time cell moves to x 0.
    EXPECT_EQ(plain.findChild<QWidget *>(QStringLiteral("TimeEditCell"))->x(), 0);
    ExpectCompactLayout(plain);
}

TEST_F(TRecordDialogTest, DoubleClickOnAValueLabelShowsTheTime)
{
    // Time is switched off for each kind; for fishing and blood pressure, dimension and pulse are
    // switched on so their labels show and can be double-clicked.
    for (int code : {int(ctShopping), int(ctFishing), int(ctBloodPressure), int(ctWalking), int(ctVehicle)}) {
        SCOPED_TRACE(code);
        Document.CategoryInfo(code)->SetIsTime(false);
        if (auto *f = dynamic_cast<TFishingCategoryInfo *>(Document.CategoryInfo(code)))
            f->SetIsDimension(true);
        if (auto *p = dynamic_cast<TBloodPressureCategoryInfo *>(Document.CategoryInfo(code)))
            p->SetIsPulse(true);
        TRecordDialog &d = Open(code);
        ASSERT_FALSE(Entry(T)->isVisible());
        // The label depends on the kind; shopping uses the record's own label.
        const char *label = code == ctFishing         ? "DimensionEditLabel"
                            : code == ctBloodPressure ? "PulseEditLabel"
                            : code == ctWalking       ? "PedometerEditLabel"
                            : code == ctVehicle       ? "DeparturePlaceEditLabel"
                                                      : "RecordEditLabel";
        QTest::mouseDClick(d.findChild<QLabel *>(QString::fromLatin1(label)), Qt::LeftButton);
        Drain();
        EXPECT_TRUE(Entry(T)->isVisible());
        ExpectCompactLayout(d);
    }
}

TEST_F(TRecordDialogTest, UntouchedEntriesKeepTheStoredValuesExactly)
{
    // Times with seconds (a pasted route leg also has its date) and a value with more digits
    // than the box shows survive an OK that changed nothing else; the times become times of
    // day, as the boxes hold them.
    TActData *act = AddDocumentAct(ctVehicle);
    auto *record = static_cast<TTimeRecord *>(act->RecordData());
    // The start time carries a date as well as seconds. After OK only the time of day is expected;
    // the 1e-9 tolerance allows for rounding when the date part is taken away.
    record->SetStartTime(EncodeDate(2024, 5, 12) + EncodeTime(7, 30, 45));
    record->SetEndTime(EncodeTime(9, 5, 59));
    // 1/3 has more digits than the box shows; an untouched entry must hand back the stored long
    // double exactly, not the shown text.
    record->SetData(1.0L / 3.0L);
    act->SetTemperature(-0.1L);
    Open(ctVehicle, act);
    ClickOk();
    TakeBack(act);
    EXPECT_NEAR(record->StartTime(), EncodeTime(7, 30, 45), 1e-9);
    EXPECT_EQ(record->EndTime(), EncodeTime(9, 5, 59));
    EXPECT_EQ(record->Data(), 1.0L / 3.0L);
    EXPECT_EQ(act->Temperature(), -0.1L);

    // A changed time is the time typed.
    Open(ctVehicle, act);
    Type(T, QStringLiteral("08:00"));
    ClickOk();
    TakeBack(act);
    // The typed time replaces the start time, while the untouched end time keeps its seconds.
    EXPECT_EQ(record->StartTime(), EncodeTime(8, 0, 0));
    EXPECT_EQ(record->EndTime(), EncodeTime(9, 5, 59));
}

TEST_F(TRecordDialogTest, CancelLeavesTheActionAndTheFileListAsTheyWere)
{
    TFileLink *photo = AddDocumentFile(QStringLiteral("park.jpg"));
    TFileLink *track = AddDocumentFile(QStringLiteral("run_2024-05-12.gpx"));
    TActData *act = AddDocumentAct(ctJogging, {photo, track});
    act->SetTitle(QStringLiteral("朝ラン"));
    Open(ctJogging, act);
    Type(QStringLiteral("TitleEdit"), QStringLiteral("夜ラン"));
    Dialog->AddFiles({Media(QStringLiteral("lunch.jpg"))});
    // Row 1 is the track, so after the delete the rows are the photo and the newly added photo.
    Dialog->SelectLink(1);
    Dialog->DeleteSelectedLinks();
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("park.jpg"), QStringLiteral("lunch.jpg")}));
    ClickCancel();
    ASSERT_EQ(Dialog->result(), QDialog::Rejected);
    EXPECT_EQ(act->Title(), QStringLiteral("朝ラン"));
    // After Cancel the action still has its two links in their old order, and the document's file
    // list is unchanged.
    EXPECT_EQ(LinkTitles(*act->LinkDataList()), QStringList({QStringLiteral("park.jpg"), QStringLiteral("run_2024-05-12.gpx")}));
    EXPECT_EQ(LinkTitles(Document.FileList()), QStringList({QStringLiteral("park.jpg"), QStringLiteral("run_2024-05-12.gpx")}));
    // The link made in the dialog went with the cancel; nothing of the dialog refers to it.
    EXPECT_EQ(LinkTitles(Dialog->FileList()), QStringList({QStringLiteral("park.jpg")}));
}

TEST_F(TRecordDialogTest, OkSettlesAddedAndRemovedLinks)
{
    // A track only this action uses, with a view file, and a photo another action uses too.
    TFileLink *oldTrack = AddDocumentFile(QStringLiteral("run_2024-05-12.gpx"));
    TFileLink *shared = AddDocumentFile(QStringLiteral("lunch.jpg"));
    // A track summary the program made, in its thumbnail folder: only such a file is deleted.
    const TViewFileFolderScope viewFolder(Folder.path());
    const QString viewFile = MakeUniqueFileName(Folder.path(), QStringLiteral(".gps"));
    {
        QFile f(viewFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("summary");
    }
    // Relies on the link made for a ".gpx" file being a TGpsFileLink.
    static_cast<TGpsFileLink *>(oldTrack)->SetViewFileName(viewFile);
    TActData *act = AddDocumentAct(ctJogging, {oldTrack, shared});
    // A walking action also uses the photo, so removing it from the jogging action must keep it in
    // the file list.
    AddDocumentAct(ctWalking, {shared});

    Open(ctJogging, act);
    // The same track file is added again as a new link; the rows are then old track, shared photo,
    // park.jpg and new track.
    Dialog->AddFiles({Media(QStringLiteral("park.jpg")), Media(QStringLiteral("run_2024-05-12.gpx"))});
    ASSERT_EQ(RowTitles().size(), 4);
    // Remove the new track and both old links.
    Dialog->findChild<QTreeWidget *>(QStringLiteral("ListView"))->clearSelection();
    // Rows 0, 1 and 3 are the old track, the shared photo and the new track, leaving only
    // park.jpg.
    for (int row : {0, 1, 3})
        Dialog->findChild<QTreeWidget *>(QStringLiteral("ListView"))->topLevelItem(row)->setSelected(true);
    Dialog->DeleteSelectedLinks();
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("park.jpg")}));
    ClickOk();
    TakeBack(act);

    EXPECT_EQ(LinkTitles(*act->LinkDataList()), QStringList({QStringLiteral("park.jpg")}));
    // The shared photo stays in the file list at its place, the new photo is appended, the
    // old track is gone with its view file but its track file stays.
    EXPECT_EQ(LinkTitles(Document.FileList()), QStringList({QStringLiteral("lunch.jpg"), QStringLiteral("park.jpg")}));
    EXPECT_FALSE(QFile::exists(viewFile));
    EXPECT_TRUE(QFile::exists(Media(QStringLiteral("run_2024-05-12.gpx"))));
    // The walking action, second on the day, still holds the very same photo object.
    EXPECT_EQ(Day->ActDataList()->Get(1)->LinkDataList()->Get(0), shared);
}

TEST_F(TRecordDialogTest, EditingAFileLinkReplacesItAndSettlesTheOldOne)
{
    TFileLink *photo = AddDocumentFile(QStringLiteral("park.jpg"));
    TActData *act = AddDocumentAct(ctSightseeing, {photo});
    Open(ctSightseeing, act);
    Dialog->SelectLink(0);
    // The queued answer picks lunch.jpg in the file dialog that the edit command opens.
    Answers.Add(ChooseFile(Media(QStringLiteral("lunch.jpg"))));
    Dialog->EditSelectedLink();
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("lunch.jpg")}));
    ClickOk();
    TakeBack(act);
    EXPECT_EQ(LinkTitles(*act->LinkDataList()), QStringList({QStringLiteral("lunch.jpg")}));
    // The old photo link leaves the file list because no other action used it.
    EXPECT_EQ(LinkTitles(Document.FileList()), QStringList({QStringLiteral("lunch.jpg")}));
}

TEST_F(TRecordDialogTest, MovingALinkKeepsRowsAndLinksParallel)
{
    TActData *act = AddDocumentAct(ctSightseeing);
    Open(ctSightseeing, act);
    Dialog->AddFiles({Media(QStringLiteral("park.jpg")), Media(QStringLiteral("lunch.jpg")),
                      Media(QStringLiteral("run_2024-05-12.gpx"))});
    // Moves row 2 to index 0. A target of -1 then puts row 0 at the end, as the next expectation
    // shows.
    Dialog->MoveLink(2, 0);
    const QStringList moved = {QStringLiteral("run_2024-05-12.gpx"), QStringLiteral("park.jpg"),
                               QStringLiteral("lunch.jpg")};
    EXPECT_EQ(RowTitles(), moved);
    Dialog->MoveLink(0, -1);
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("park.jpg"), QStringLiteral("lunch.jpg"),
                                        QStringLiteral("run_2024-05-12.gpx")}));
    ClickOk();
    TakeBack(act);
    // After OK the action's links come in the same order as the rows.
    EXPECT_EQ(LinkTitles(*act->LinkDataList()), RowTitles());
}

TEST_F(TRecordDialogTest, PreviewShowsPicturesAndEmptiesForOtherLinks)
{
    auto *thing = new TThingLink;
    thing->SetName(QStringLiteral("靴"));
    Document.ThingList().Add(thing);
    TFileLink *photo = AddDocumentFile(QStringLiteral("park.jpg"));
    TActData *act = AddDocumentAct(ctJogging, {photo, thing});
    Open(ctJogging, act);
    Dialog->SelectLink(0);
    EXPECT_FALSE(Dialog->PreviewImage().isNull());
    const QSize upright = Dialog->PreviewImage().size();
    Dialog->SetRotateAngle(90);
    // Turning by 90 degrees swaps width and height; the angle is already on the link while the
    // dialog is open.
    EXPECT_EQ(Dialog->PreviewImage().size(), upright.transposed());
    EXPECT_EQ(static_cast<TImageFileLink *>(photo)->RotateAngle(), 90);
    // A thing without a photo, selected after a picture, leaves the preview empty.
    Dialog->SelectLink(1);
    EXPECT_TRUE(Dialog->PreviewImage().isNull());
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("park.jpg"), QStringLiteral("靴")}));
    // Column 1 shows the kind of the link.
    EXPECT_EQ(Dialog->findChild<QTreeWidget *>(QStringLiteral("ListView"))->topLevelItem(1)->text(1),
              QStringLiteral("物"));
}

TEST_F(TRecordDialogTest, TimesDistanceAndPositionComeFromATrack)
{
    TFileLink *track = AddDocumentFile(QStringLiteral("run_2024-05-12.gpx"));
    TActData *act = AddDocumentAct(ctJogging, {track});
    Open(ctJogging, act);
    Dialog->SetTimeFromGps(track);
    // Both times are read in the +9 hour zone set in SetUp.
    EXPECT_EQ(Entry(T)->text(), QStringLiteral("06:30"));
    EXPECT_EQ(Entry(End)->text(), QStringLiteral("06:42"));
    Dialog->SetDistanceFromGps(track);
    // The expected distance is computed independently from the same file and printed with one
    // decimal, as the entry shows it.
    std::unique_ptr<TGpsFile> file = CreateGpsFile(track->FileName());
    file->SetFileName(track->FileName());
    EXPECT_EQ(Entry(R)->text(), QString::asprintf("%.1f", double(file->TotalDistance())));
    Dialog->SetLatLongFromGps(track);
    ClickOk();
    TakeBack(act);
    EXPECT_NEAR(double(act->Place()->Latitude()), 35.6717, 1e-6);
    EXPECT_NEAR(double(act->Place()->Longitude()), 139.6949, 1e-6);
    EXPECT_EQ(act->RecordData()->StartTime(), EncodeTime(6, 30, 0));
    EXPECT_EQ(static_cast<TTimeRecord *>(act->RecordData())->EndTime(), EncodeTime(6, 42, 0));

    // A plain dialog takes only the start time.
    TActData *other = AddDocumentAct(ctShopping, {track});
    Open(ctShopping, other);
    Dialog->SetTimeFromGps(track);
    EXPECT_EQ(Entry(T)->text(), QStringLiteral("06:30"));
}

TEST_F(TRecordDialogTest, ShootingTimeAndPositionComeFromAPhoto)
{
    TFileLink *photo = AddDocumentFile(QStringLiteral("park.jpg"));
    TActData *act = AddDocumentAct(ctSightseeing, {photo});
    Open(ctSightseeing, act);
    Dialog->SelectLink(0);
    Dialog->SetTimeFromJpeg();
    EXPECT_EQ(Entry(T)->text(), QStringLiteral("06:45"));
    Dialog->SetLatLongFromJpeg();
    ClickOk();
    TakeBack(act);
    // The photo's position is checked within 1e-4, a looser tolerance than the track's.
    EXPECT_NEAR(double(act->Place()->Latitude()), 35.6742, 1e-4);
    EXPECT_NEAR(double(act->Place()->Longitude()), 139.6919, 1e-4);
    EXPECT_EQ(act->RecordData()->StartTime(), EncodeTime(6, 45, 0));
}

// A watch's FIT file and a phone's HEIC photo serve the same commands as GPX and JPEG files.
TEST_F(TRecordDialogTest, DeviceFilesGiveTimesDistanceAndPosition)
{
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("fit/garmin-fenix-5-run.fit")), Media(QStringLiteral("run.fit"))));
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("heic/rotated.heic")), Media(QStringLiteral("IMG_0001.HEIC"))));
    TFileLink *fit = AddDocumentFile(QStringLiteral("run.fit"));
    TFileLink *heic = AddDocumentFile(QStringLiteral("IMG_0001.HEIC"));
    // The link type follows the file: the FIT file gives a GPS link and the HEIC file an image
    // link.
    ASSERT_NE(dynamic_cast<TGpsFileLink *>(fit), nullptr);
    ASSERT_NE(dynamic_cast<TImageFileLink *>(heic), nullptr);
    TActData *act = AddDocumentAct(ctJogging, {fit, heic});
    Open(ctJogging, act);

    std::unique_ptr<TGpsFile> file = CreateGpsFile(fit->FileName());
    file->SetFileName(fit->FileName());
    Dialog->SetTimeFromGps(fit);
    // The expected texts come from the file's own first and end times, formatted by TimeToHMStr.
    EXPECT_EQ(Entry(T)->text(), TimeToHMStr(file->FirstDateTime()));
    EXPECT_EQ(Entry(End)->text(), TimeToHMStr(file->EndDateTime()));
    Dialog->SetDistanceFromGps(fit);
    EXPECT_EQ(Entry(R)->text(), QString::asprintf("%.1f", double(file->TotalDistance())));

    // The photo shows upright, turned once by the file's own turn.
    Dialog->SelectLink(1);
    // Taller than wide, so the preview is turned upright.
    EXPECT_EQ(Dialog->PreviewImage().size(), QSize(48, 64));
    Dialog->SetTimeFromJpeg();
    EXPECT_EQ(Entry(T)->text(), QStringLiteral("07:08"));
    Dialog->SetLatLongFromJpeg();
    // The photo's 07:08 before the track's end at 23:35 makes a run of over 16 hours: asked
    // about, and kept.
    Answers.Add(Click(QStringLiteral("このまま保存(&S)")));
    ClickOk();
    Answers.Verify();
    TakeBack(act);
    EXPECT_NEAR(double(act->Place()->Latitude()), 35.5, 1e-9);
    EXPECT_NEAR(double(act->Place()->Longitude()), 139.75, 1e-9);
}

// A FIT file without positions says so; a damaged one says what is wrong; the entries stay.
TEST_F(TRecordDialogTest, DeviceFilesWithoutATrackAreReported)
{
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("fit/WeightScaleSingleUser.fit")), Media(QStringLiteral("scale.fit"))));
    // The length 16 is given explicitly because the literal contains zero bytes, where a plain
    // C-string conversion would stop.
    WriteBytes(Media(QStringLiteral("broken.fit")), QByteArray("\x0E\x10\x00\x00\xFF\x00\x00\x00.FIT\x00\x00\x41\x00", 16));
    TFileLink *scale = AddDocumentFile(QStringLiteral("scale.fit"));
    TFileLink *broken = AddDocumentFile(QStringLiteral("broken.fit"));
    TActData *act = AddDocumentAct(ctJogging, {scale, broken});
    Open(ctJogging, act);
    const QString time = Entry(T)->text();
    Answers.Add(Click(QStringLiteral("OK")));
    Dialog->SetTimeFromGps(scale);
    Answers.Add(Click(QStringLiteral("OK")));
    Dialog->SetDistanceFromGps(broken);
    Answers.Verify();
    // Each message names its file; the first says there are no positions, the second mentions FIT.
    ASSERT_EQ(Answers.Texts.size(), 2);
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("scale.fit")) && Answers.Texts[0].contains(QStringLiteral("位置の記録がありません")))
        << Answers.Texts[0].toStdString();
    EXPECT_TRUE(Answers.Texts[1].contains(QStringLiteral("broken.fit")) && Answers.Texts[1].contains(QStringLiteral("FIT")))
        << Answers.Texts[1].toStdString();
    // Neither failure touches the time entry.
    EXPECT_EQ(Entry(T)->text(), time);
}

TEST_F(TRecordDialogTest, SortingByShootingTimePutsTheEarlierPhotoFirst)
{
    TFileLink *lunch = AddDocumentFile(QStringLiteral("lunch.jpg"));
    TFileLink *park = AddDocumentFile(QStringLiteral("park.jpg"));
    TActData *act = AddDocumentAct(ctSightseeing, {lunch, park});
    Open(ctSightseeing, act);
    Dialog->SortByJpegDateTime();
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("park.jpg"), QStringLiteral("lunch.jpg")}));
}

} // namespace

TEST_F(TRecordDialogTest, FilesDroppedOnTheDialogBecomeLinks)
{
    TActData *act = AddDocumentAct(ctSightseeing);
    Open(ctSightseeing, act);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Media(QStringLiteral("park.jpg"))),
                  QUrl::fromLocalFile(Media(QStringLiteral("run_2024-05-12.gpx")))});
    const QPoint at = Dialog->rect().center();
    // The drag-enter must be accepted before the drop; both events are sent straight to the
    // dialog.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Dialog.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Dialog.get(), &drop);
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("park.jpg"), QStringLiteral("run_2024-05-12.gpx")}));
    // The last one is selected; the Delete key of the list removes it.
    auto *list = Dialog->findChild<QTreeWidget *>(QStringLiteral("ListView"));
    // The last dropped file is selected, so the Delete key removes the track.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("park.jpg")}));
    ClickOk();
    TakeBack(act);
    EXPECT_EQ(LinkTitles(Document.FileList()), QStringList({QStringLiteral("park.jpg")}));
    // The dropped photo becomes an image link, the same type as links added through AddFiles.
    EXPECT_TRUE(dynamic_cast<TImageFileLink *>(act->LinkDataList()->Get(0)));
}

TEST_F(TRecordDialogTest, PlacementAndLinkPanelComeBackAsStored)
{
    TChildWindowInfo stored;
    stored.RecordDialogLeft = 40;
    stored.RecordDialogTop = 30;
    stored.RecordDialogWidth = 760;
    stored.RecordDialogHeight = 540;
    stored.RecordDialogLinkPanelVisible = false;
    stored.RecordDialogLinkPanelWidth = 260;
    stored.RecordDialogLinkPreviewPanelHeight = 150;
    stored.LinkListTitle = 120;
    stored.LinkListLink = 60;
    stored.LinkListNote = 90;
    // No action is set: restoring the placement needs only the dialog and its kind's settings.
    Dialog.reset(CreateRecordDialog(nullptr, ctJogging));
    Dialog->SetCategoryInfo(Document.CategoryInfo(ctJogging));
    Dialog->RestorePlacement(stored);
    Dialog->show();
    Drain();
    EXPECT_EQ(Dialog->size(), QSize(760, 540));
    EXPECT_FALSE(Dialog->findChild<QWidget *>(QStringLiteral("LinkPanel"))->isVisible());
    EXPECT_FALSE(Dialog->findChild<QToolButton *>(QStringLiteral("LinkBtn"))->isChecked());
    auto *list = Dialog->findChild<QTreeWidget *>(QStringLiteral("ListView"));
    // The list's column widths come back as stored, even while the panel is hidden.
    EXPECT_EQ(list->columnWidth(0), 120);

    // The link button brings the panel back; its width and the preview height are the stored.
    Dialog->findChild<QToolButton *>(QStringLiteral("LinkBtn"))->click();
    Drain();
    EXPECT_TRUE(Dialog->findChild<QWidget *>(QStringLiteral("LinkPanel"))->isVisible());
    TChildWindowInfo again;
    // Storing into a fresh info shows what the dialog now holds: the visible panel and the
    // unchanged sizes.
    Dialog->StorePlacement(again);
    EXPECT_EQ(again.RecordDialogWidth, 760);
    EXPECT_EQ(again.RecordDialogHeight, 540);
    EXPECT_TRUE(again.RecordDialogLinkPanelVisible);
    EXPECT_EQ(again.LinkListTitle, 120);
    EXPECT_EQ(again.LinkListLink, 60);
    EXPECT_EQ(again.LinkListNote, 90);

    // With the panel visible from the start, its width and the preview height are also given back
    // as stored.
    stored.RecordDialogLinkPanelVisible = true;
    Dialog.reset(CreateRecordDialog(nullptr, ctJogging));
    Dialog->RestorePlacement(stored);
    Dialog->show();
    Drain();
    Dialog->StorePlacement(again);
    EXPECT_EQ(again.RecordDialogLinkPanelWidth, 260);
    EXPECT_EQ(again.RecordDialogLinkPreviewPanelHeight, 150);
}

TEST_F(TRecordDialogTest, ThePlaceDialogWritesAddressAndPositionIntoTheAction)
{
    TActData *act = AddDocumentAct(ctSightseeing);
    act->Place()->SetAddress(QStringLiteral("旧住所"));
    Open(ctSightseeing, act);
    QString shownAddress;
    // Answers the place dialog: notes the address it shows, types a new address and position, then
    // presses OK.
    Answers.Add([&shownAddress](QWidget *w) {
        auto *address = w->findChild<QLineEdit *>(QStringLiteral("AddressEdit"));
        shownAddress = address->text();
        address->setText(QStringLiteral("東京都渋谷区代々木神園町"));
        w->findChild<QLineEdit *>(QStringLiteral("LatitudeEdit"))->setText(QStringLiteral("35.6717"));
        w->findChild<QLineEdit *>(QStringLiteral("LongitudeEdit"))->setText(QStringLiteral("139.6949"));
        Click(QStringLiteral("OK"))(w);
    });
    Dialog->findChild<QToolButton *>(QStringLiteral("PlaceBtn"))->click();
    Drain();
    Answers.Verify();
    // The place dialog opens with the action's stored address.
    EXPECT_EQ(shownAddress, QStringLiteral("旧住所"));
    Type(QStringLiteral("PlaceEdit"), QStringLiteral("代々木公園"));
    ClickOk();
    TakeBack(act);
    EXPECT_EQ(act->Place()->Title(), QStringLiteral("代々木公園"));
    EXPECT_EQ(act->Place()->Address(), QStringLiteral("東京都渋谷区代々木神園町"));
    // Exact comparison: the typed texts must read as the same long double values as these
    // literals.
    EXPECT_EQ(act->Place()->Latitude(), 35.6717L);
    EXPECT_EQ(act->Place()->Longitude(), 139.6949L);
}

TEST_F(TRecordDialogTest, ThingsAndPersonsComeFromThePickListOfTheKind)
{
    auto newThing = [this](const QString &Name, const QString &Category) {
        auto *thing = new TThingLink;
        thing->SetName(Name);
        thing->SetCategory(Category);
        Document.ThingList().Add(thing);
        return thing;
    };
    // A thing's category lists kinds separated by ";". A thing with an empty category is offered
    // for jogging too, but the one for "本" is not.
    newThing(QStringLiteral("ランニングシューズ"), QStringLiteral("ジョギング;自転車"));
    newThing(QStringLiteral("腕時計"), QString());
    newThing(QStringLiteral("しおり"), QStringLiteral("本"));
    auto newPerson = [this](const QString &Last, const QString &First) {
        auto *person = new TPersonLink;
        person->SetLastName(Last);
        person->SetFirstName(First);
        Document.PersonList().Add(person);
        return person;
    };
    TPersonLink *yamada = newPerson(QStringLiteral("山田"), QStringLiteral("太郎"));
    TPersonLink *sato = newPerson(QStringLiteral("佐藤"), QStringLiteral("花子"));
    TActData *act = AddDocumentAct(ctJogging);
    Open(ctJogging, act);

    // Every offered thing picked: the two meant for jogging, in list order.
    QStringList offered;
    // Selects every offered item and records its text, so the check shows both which things are
    // offered and their order.
    Answers.Add([&offered](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("物リスト選択"));
        auto *list = w->findChild<QListWidget *>(QStringLiteral("ListBox"));
        for (int i = 0; i < list->count(); ++i) {
            offered << list->item(i)->text();
            list->item(i)->setSelected(true);
        }
        Click(QStringLiteral("OK"))(w);
    });
    Dialog->findChild<QAction *>(QStringLiteral("AddThingAction"))->trigger();
    Drain();
    EXPECT_EQ(offered, QStringList({QStringLiteral("ランニングシューズ"), QStringLiteral("腕時計")}));

    // A person, then replaced by another through the edit command.
    Answers.Add([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("人リスト選択"));
        w->findChild<QListWidget *>(QStringLiteral("ListBox"))->item(0)->setSelected(true);
        Click(QStringLiteral("OK"))(w);
    });
    Dialog->findChild<QAction *>(QStringLiteral("AddPersonAction"))->trigger();
    Drain();
    // A person's row title is the last name followed by the first name.
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("ランニングシューズ"), QStringLiteral("腕時計"),
                                        QStringLiteral("山田太郎")}));
    QString preselected;
    Answers.Add([&preselected](QWidget *w) {
        auto *list = w->findChild<QListWidget *>(QStringLiteral("ListBox"));
        if (!list->selectedItems().isEmpty())
            preselected = list->selectedItems().first()->text();
        list->clearSelection();
        list->item(1)->setSelected(true);
        Click(QStringLiteral("OK"))(w);
    });
    Dialog->SelectLink(2);
    // The edit command opens the pick list with the current person selected; the answer records
    // that selection and then picks item 1 instead.
    Dialog->EditSelectedLink();
    Answers.Verify();
    EXPECT_EQ(preselected, QStringLiteral("山田太郎"));
    EXPECT_EQ(RowTitles().last(), QStringLiteral("佐藤花子"));
    EXPECT_EQ(Dialog->findChild<QTreeWidget *>(QStringLiteral("ListView"))->topLevelItem(2)->text(1),
              QStringLiteral("人"));

    ClickOk();
    TakeBack(act);
    ASSERT_EQ(act->LinkDataList()->Count(), 3);
    // The action holds the person object from the person list itself.
    EXPECT_EQ(act->LinkDataList()->Get(2), sato);
    // Things and persons stay in their lists, whatever the action did with them.
    EXPECT_EQ(Document.ThingList().Count(), 3);
    EXPECT_EQ(Document.PersonList().IndexOf(yamada), 0);
    // Things and persons never enter the file list.
    EXPECT_TRUE(Document.FileList().IsEmpty());
}

// Keeps the window messages it is sent.
class TDialogMessageSink : public QObject
{
public:
    QList<int> Messages;

protected:
    // Records the type of each custom event it receives; the dialog's message to the main window
    // arrives as one of these.
    void customEvent(QEvent *Event) override { Messages.append(int(Event->type())); }
};

TEST_F(TRecordDialogTest, CategorySettingsChangedHereShowTheirEntriesAndTellTheMainWindow)
{
    TDialogMessageSink sink;
    TActData *act = AddDocumentAct(ctJogging);
    Open(ctJogging, act);
    // Set before the change so the message is caught here.
    Dialog->SetMessageTarget(&sink);
    ASSERT_FALSE(Entry<QComboBox>(QStringLiteral("WeatherCombo"))->isVisible());
    Answers.Add([](QWidget *w) {
        w->findChild<QCheckBox *>(QStringLiteral("WeatherCheck"))->setChecked(true);
        w->findChild<QCheckBox *>(QStringLiteral("WeightCheck"))->setChecked(true);
        Click(QStringLiteral("OK"))(w);
    });
    Dialog->findChild<QToolButton *>(QStringLiteral("CategorySetBtn"))->click();
    Drain();
    Answers.Verify();
    EXPECT_TRUE(Document.CategoryInfo(ctJogging)->IsWeather());
    EXPECT_TRUE(Entry<QComboBox>(QStringLiteral("WeatherCombo"))->isVisible());
    EXPECT_TRUE(Entry(QStringLiteral("WeightEdit"))->isVisible());
    // The weight's unit edit shows "kg" once weight is switched on.
    EXPECT_EQ(Entry(QStringLiteral("WeightTaniEdit"))->text(), QStringLiteral("kg"));
    ExpectCompactLayout(*Dialog);
    // Exactly one WM_DATA_CHANGED message for one accepted settings change.
    EXPECT_EQ(sink.Messages, QList<int>({WM_DATA_CHANGED}));

    // Cancelled, the settings dialog changes nothing and tells nobody.
    Answers.Add([](QWidget *w) {
        w->findChild<QCheckBox *>(QStringLiteral("WeatherCheck"))->setChecked(false);
        Click(QStringLiteral("キャンセル"))(w);
    });
    Dialog->findChild<QToolButton *>(QStringLiteral("CategorySetBtn"))->click();
    Drain();
    EXPECT_TRUE(Entry<QComboBox>(QStringLiteral("WeatherCombo"))->isVisible());
    // Still only the first message, and the weather entry still shows.
    EXPECT_EQ(sink.Messages.size(), 1);
}

TEST_F(TRecordDialogTest, ARouteRangeNarrowsTheTrackAndCancelPutsTurnAndRangeBack)
{
    TFileLink *track = AddDocumentFile(QStringLiteral("run_2024-05-12.gpx"));
    TFileLink *photo = AddDocumentFile(QStringLiteral("park.jpg"));
    TActData *act = AddDocumentAct(ctJogging, {track, photo});
    auto *gps = static_cast<TGpsFileLink *>(track);
    // The day of the track in local time.
    std::unique_ptr<TGpsFile> whole = CreateGpsFile(track->FileName());
    whole->SetFileName(track->FileName());
    // The day of the track's first point in the +9 hour zone, to which the chosen times 06:33 and
    // 06:39 are added.
    const TDateTime day = DateOf(whole->FirstDateTime());
    // Fills the range dialog with 06:33 to 06:39 on that day, ticks the distance-limit check, then
    // presses OK.
    auto narrow = [&](QWidget *w) {
        auto *range = qobject_cast<TGpsRoutePosDialog *>(w);
        ASSERT_NE(range, nullptr);
        EXPECT_TRUE(range->CalcLimitCheck()->isVisible());
        range->CheckBox()->setChecked(true);
        range->StartDatePicker()->setDate(DateTimeToQDate(day));
        range->StartTimePicker()->setTime(QTime(6, 33));
        range->EndDatePicker()->setDate(DateTimeToQDate(day));
        range->EndTimePicker()->setTime(QTime(6, 39));
        range->CalcLimitCheck()->setChecked(true);
        Click(QStringLiteral("OK"))(w);
    };

    Open(ctJogging, act);
    Dialog->SetDistanceFromGps(track);
    // The whole track's distance, for comparison once the range is set.
    const double distance = Entry(R)->text().toDouble();
    Answers.Add(narrow);
    Dialog->SetRouteRange(track);
    Answers.Verify();
    EXPECT_EQ(gps->StartPos(), day + EncodeTime(6, 33, 0));
    EXPECT_EQ(gps->EndPos(), day + EncodeTime(6, 39, 0));
    // The range shortens the distance, and it stays above zero.
    EXPECT_LT(Entry(R)->text().toDouble(), distance);
    EXPECT_GT(Entry(R)->text().toDouble(), 0.0);
    Dialog->SelectLink(1);
    Dialog->SetRotateAngle(180);
    ClickCancel();
    // Cancel puts both range ends back to 0 and the photo's turn back to 0, although the dialog
    // had changed them on the links themselves.
    EXPECT_EQ(gps->StartPos(), 0.0);
    EXPECT_EQ(gps->EndPos(), 0.0);
    EXPECT_EQ(static_cast<TImageFileLink *>(photo)->RotateAngle(), 0);

    // With OK they stay.
    Open(ctJogging, act);
    Answers.Add(narrow);
    Dialog->SetRouteRange(track);
    Dialog->SelectLink(1);
    Dialog->SetRotateAngle(270);
    ClickOk();
    TakeBack(act);
    EXPECT_EQ(gps->StartPos(), day + EncodeTime(6, 33, 0));
    // With OK the range and the 270-degree turn stay on the links.
    EXPECT_EQ(static_cast<TImageFileLink *>(photo)->RotateAngle(), 270);
}

struct TBadEntry
{
    int Code;
    const char *Entry;
    const char *Text;
    const char *Message;
};

// Each message names the entry by the caption the person sees ("価格", not "記録").
TEST_F(TRecordDialogTest, BadEntriesAreReportedAndTheDialogStaysOpenWithThem)
{
    const TBadEntry cases[] = {
        {ctShopping, "RecordEdit", "12a", "[価格]が数値ではありません"},
        {ctShopping, "RecordEdit", "", "[価格]を入力してください"},
        {ctShopping, "TimeEdit", "25:99", "[時刻]が正しくありません"},
        {ctShopping, "TimeEdit", "", "[時刻]が正しくありません"},
        {ctShopping, "TemperatureEdit", "abc", "[気温]が数値ではありません"},
        {ctShopping, "WindSpeedEdit", "2m", "[風速]が数値ではありません"},
        {ctJogging, "EndTimeEdit", "24:00", "[終了時刻]が正しくありません"},
        {ctJogging, "WeightEdit", "六十", "[体重]が数値ではありません"},
        {ctWalking, "PedometerEdit", "1.5", "[歩数]が数値ではありません"},
        {ctFishing, "DimensionEdit", "?", "[大きさ]が数値ではありません"},
        {ctFishing, "WaterTemperatureEdit", "", "[水温]を入力してください"},
        {ctBloodPressure, "MinBloodPressureEdit", "-", "[最低血圧]が数値ではありません"},
        {ctBloodPressure, "PulseEdit", "七十", "[脈拍]が数値ではありません"},
    };
    for (const TBadEntry &c : cases) {
        SCOPED_TRACE(std::string(c.Entry) + " = " + c.Text);
        Open(c.Code);
        // Hidden entries are checked too: they hold what was loaded or typed.
        Type(QString::fromLatin1(c.Entry), QString::fromUtf8(c.Text));
        // The shown text is captured after typing, so the check after the failed OK compares it
        // with what the dialog displayed.
        const QString typed = Entry(QString::fromLatin1(c.Entry))->displayText();
        Answers.Add(Click(QStringLiteral("OK")));
        ClickOk();
        Answers.Verify();
        ASSERT_EQ(Answers.Texts.size(), 1);
        // takeFirst empties Texts for the next case.
        EXPECT_EQ(Answers.Texts.takeFirst(), QString::fromUtf8(c.Message));
        EXPECT_TRUE(Dialog->isVisible());
        EXPECT_EQ(Entry(QString::fromLatin1(c.Entry))->displayText(), typed);
    }
}

// No entry takes what is no finite number, and quantities that cannot be below zero refuse a
// negative value with the field's message; temperatures, prices and the like may be negative.
TEST_F(TRecordDialogTest, NoNumberThatIsNoFiniteNumberAndNoNegativeQuantity)
{
    // Everything is switched on so the refused entries all show.
    for (int code : {ctJogging, ctWalking, ctFishing, ctWeight, ctFile, ctBloodPressure, ctShopping})
        SwitchEverythingOn(*Document.CategoryInfo(code));
    // "nan", "inf" and "1e400", which is beyond the double range, are refused as no numbers.
    // Negative quantities are refused with their own message; the full-width forms "ー６０" and "－６０"
    // count as negative too.
    const TBadEntry refused[] = {
        {ctJogging, "RecordEdit", "nan", "[距離]が数値ではありません"},
        {ctJogging, "RecordEdit", "inf", "[距離]が数値ではありません"},
        {ctShopping, "RecordEdit", "1e400", "[価格]が数値ではありません"},
        {ctShopping, "TemperatureEdit", "-Infinity", "[気温]が数値ではありません"},
        {ctShopping, "WindSpeedEdit", "NaN", "[風速]が数値ではありません"},
        {ctJogging, "RecordEdit", "-5", "[距離]に0未満の値は入力できません"},
        {ctJogging, "WeightEdit", "-60", "[体重]に0未満の値は入力できません"},
        {ctWalking, "PedometerEdit", "-100", "[歩数]に0未満の値は入力できません"},
        {ctFishing, "RecordEdit", "-1", "[釣果]に0未満の値は入力できません"},
        {ctFishing, "DimensionEdit", "-2.5", "[大きさ]に0未満の値は入力できません"},
        {ctWeight, "RecordEdit", "ー６０", "[体重]に0未満の値は入力できません"},
        {ctFile, "RecordEdit", "-1", "[記録]に0未満の値は入力できません"},
        {ctBloodPressure, "RecordEdit", "-120", "[最大血圧]に0未満の値は入力できません"},
        {ctBloodPressure, "MinBloodPressureEdit", "-80", "[最低血圧]に0未満の値は入力できません"},
        {ctBloodPressure, "PulseEdit", "－６０", "[脈拍]に0未満の値は入力できません"},
    };
    for (const TBadEntry &c : refused) {
        SCOPED_TRACE(std::string(c.Entry) + " = " + c.Text);
        Open(c.Code);
        Type(QString::fromLatin1(c.Entry), QString::fromUtf8(c.Text));
        Answers.Add(Click(QStringLiteral("OK")));
        ClickOk();
        Answers.Verify();
        ASSERT_EQ(Answers.Texts.size(), 1);
        EXPECT_EQ(Answers.Texts.takeFirst(), QString::fromUtf8(c.Message));
        EXPECT_TRUE(Dialog->isVisible());
    }
    // Free to go below zero.
    Open(ctFishing);
    // Water and air temperatures may be below zero.
    Type(QStringLiteral("WaterTemperatureEdit"), QStringLiteral("-2"));
    Type(QStringLiteral("TemperatureEdit"), QStringLiteral("-10"));
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    Open(ctShopping);
    Type(QStringLiteral("RecordEdit"), QStringLiteral("-500"));
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    // The price -500 is kept as typed.
    EXPECT_EQ(Dialog->ActData()->RecordData()->Data(), -500);
}

// Digits and signs typed through a Japanese input method are the same numbers.
TEST_F(TRecordDialogTest, FullWidthDigitsAreTheSameNumbers)
{
    SwitchEverythingOn(*Document.CategoryInfo(ctWalking));
    Open(ctWalking);
    Type(QStringLiteral("RecordEdit"), QString::fromUtf16(u"３．５"));
    Type(QStringLiteral("WeightEdit"), QString::fromUtf16(u"６０．２"));
    Type(QStringLiteral("PedometerEdit"), QString::fromUtf16(u"４５６７"));
    Type(QStringLiteral("TemperatureEdit"), QString::fromUtf16(u"－２．５"));
    ClickOk();
    ASSERT_EQ(Dialog->result(), QDialog::Accepted);
    const auto *record = static_cast<const TWalkingRecord *>(Dialog->ActData()->RecordData());
    // The full-width texts must parse to the same long doubles as these literals, including 60.2.
    EXPECT_EQ(record->Data(), 3.5L);
    EXPECT_EQ(record->Weight(), 60.2L);
    EXPECT_EQ(record->Pedometer(), 4567);
    EXPECT_EQ(Dialog->ActData()->Temperature(), -2.5L);
}

// A hidden entry keeps what the diary held; an old diary's negative value there does not keep
// the action from being edited.
TEST_F(TRecordDialogTest, AHiddenNegativeValueIsNotJudged)
{
    TActData *act = AddDocumentAct(ctJogging);
    static_cast<TEnergyConsumptionRecord *>(act->RecordData())->SetWeight(-60);
    // Precondition: weight is hidden for jogging by default, so the stored -60 is never shown or
    // judged.
    ASSERT_FALSE(static_cast<TEnergyConsumptionCategoryInfo *>(Document.CategoryInfo(ctJogging))->IsWeight());
    Open(ctJogging, act);
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
}

TEST_F(TRecordDialogTest, EveryFailedCheckShowsItsOwnMessageInOrder)
{
    Open(ctShopping);
    Type(T, QStringLiteral("25:99"));
    Type(QStringLiteral("TemperatureEdit"), QStringLiteral("abc"));
    Answers.Add(Click(QStringLiteral("OK")));
    Answers.Add(Click(QStringLiteral("OK")));
    ClickOk();
    Answers.Verify();
    // Both failed checks report, in entry order: the time first, then the temperature.
    EXPECT_EQ(Answers.Texts,
              QStringList({QStringLiteral("[時刻]が正しくありません"), QStringLiteral("[気温]が数値ではありません")}));
    EXPECT_TRUE(Dialog->isVisible());
    // Mended, the same dialog closes with OK and gives the values back.
    Type(T, QStringLiteral("23:59"));
    Type(QStringLiteral("TemperatureEdit"), QStringLiteral("-3.5"));
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    // 23:59 is accepted where 24:00 was refused for the end time.
    EXPECT_EQ(Dialog->ActData()->RecordData()->StartTime(), EncodeTime(23, 59, 0));
    EXPECT_EQ(Dialog->ActData()->Temperature(), -3.5L);
}

TEST_F(TRecordDialogTest, AUserCategoryMayNotTakeTheNameOfAKind)
{
    for (const QString &name : {QStringLiteral("ジョギング"), QStringLiteral("ユーザー")}) {
        Open(ctUserCategory);
        Entry<QComboBox>(QStringLiteral("CategoryCombo"))->setCurrentText(name);
        Answers.Add(Click(QStringLiteral("OK")));
        ClickOk();
        Answers.Verify();
        // Both a kind's name and "ユーザー" are refused as names for a user category.
        EXPECT_EQ(Answers.Texts.takeFirst(),
                  QStringLiteral("カテゴリ[") + name + QStringLiteral("]はすでに登録されています\nカテゴリを変更してください"));
        EXPECT_TRUE(Dialog->isVisible());
    }
    // Any other name, and a name offered by the list, is taken.
    static_cast<TUserCategoryRecordDialog *>(Dialog.get())->SetUserCategoryList({QStringLiteral("ヨガ")});
    Entry<QComboBox>(QStringLiteral("CategoryCombo"))->setCurrentIndex(0);
    ClickOk();
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Dialog->ActData()->UserCategory(), QStringLiteral("ヨガ"));
}

TEST_F(TRecordDialogTest, FilesThatAreGoneAreReportedAndChangeNothing)
{
    TFileLink *photo = AddDocumentFile(QStringLiteral("park.jpg"));
    TFileLink *track = AddDocumentFile(QStringLiteral("run_2024-05-12.gpx"));
    TActData *act = AddDocumentAct(ctJogging, {photo, track});
    ASSERT_TRUE(QFile::remove(Media(QStringLiteral("park.jpg"))));
    ASSERT_TRUE(QFile::remove(Media(QStringLiteral("run_2024-05-12.gpx"))));
    Open(ctJogging, act);
    const QString time = Entry(T)->text();

    Answers.Add(Click(QStringLiteral("OK")));
    // Adding a missing file is reported by name and adds no row.
    Dialog->AddFiles({Media(QStringLiteral("gone.jpg"))});
    Dialog->SelectLink(0);
    Answers.Add(Click(QStringLiteral("OK")));
    Dialog->SetTimeFromJpeg();
    Answers.Add(Click(QStringLiteral("OK")));
    Dialog->SetTimeFromGps(track);
    Answers.Verify();
    ASSERT_EQ(Answers.Texts.size(), 3);
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("gone.jpg"))) << Answers.Texts[0].toStdString();
    EXPECT_TRUE(Answers.Texts[1].contains(QStringLiteral("park.jpg"))) << Answers.Texts[1].toStdString();
    EXPECT_TRUE(Answers.Texts[2].contains(QStringLiteral("run_2024-05-12.gpx"))) << Answers.Texts[2].toStdString();
    EXPECT_EQ(Entry(T)->text(), time);
    // Links to files that are gone keep their rows.
    EXPECT_EQ(RowTitles(), QStringList({QStringLiteral("park.jpg"), QStringLiteral("run_2024-05-12.gpx")}));
    // The missing photo previews as nothing.
    EXPECT_TRUE(Dialog->PreviewImage().isNull());
}

TEST_F(TRecordDialogTest, OnlyWebAndMailAddressesOpen)
{
    Document.CategoryInfo(ctHotel)->SetIsRecordData(true);
    static_cast<TEvaluationCategoryInfo *>(Document.CategoryInfo(ctHotel))->SetIsUrl(true);
    Open(ctHotel);
    // A file address is refused and reported; the message contains the text typed.
    Type(QStringLiteral("UrlEdit"), QStringLiteral("file:///bin/sh"));
    Answers.Add(Click(QStringLiteral("OK")));
    QTest::mouseDClick(Entry(QStringLiteral("UrlEdit")), Qt::LeftButton);
    Drain();
    Answers.Verify();
    ASSERT_EQ(Answers.Texts.size(), 1);
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("file:///bin/sh")));
}

// Pictures of the dialog for the documentation: an action of each kind from the sample diary.
// Runs only when NUVIK_SCREENSHOT_DIR names the folder for them.
TEST(TRecordDialogPictures, SampleActions)
{
    const QString folder = qEnvironmentVariable("NUVIK_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "NUVIK_SCREENSHOT_DIR not set";
    Diary document;
    LoadDiary(document, SampleDiaryPath());
    for (int code : {int(ctJogging), int(ctWeight), int(ctBloodPressure), int(ctBook), int(ctUserCategory)}) {
        const TActData *act = nullptr;
        // Takes the first action of each kind; for jogging only one that has links counts.
        for (const TDayData *day : document.DayDataList())
            for (const TActData *a : *day->ActDataList())
                if (!act && a->Category() == code && (code != ctJogging || !a->LinkDataList()->IsEmpty()))
                    act = a;
        ASSERT_NE(act, nullptr) << code;
        std::unique_ptr<TRecordDialog> dialog(CreateRecordDialog(nullptr, code));
        dialog->SetCategoryInfo(document.CategoryInfo(code));
        dialog->SetFileList(document.FileList());
        dialog->SetDayDataList(&document.DayDataList());
        dialog->SetActData(*act);
        dialog->show();
        // Selects the last link; with no links this is SelectLink(-1).
        dialog->SelectLink(act->LinkDataList()->Count() - 1);
        Drain();
        dialog->grab().save(QDir(folder).filePath(QStringLiteral("record-%1.png").arg(code)));
        // Rejecting closes the dialog before the next kind is shown.
        dialog->reject();
    }
}

// The linked track's summary shows read-only beside the links: the first GPS link's when none is
// selected, nothing for a photo.
TEST_F(TRecordDialogTest, TheTrackSummaryOfAWatchFileShowsReadOnly)
{
    ASSERT_TRUE(QFile::copy(TestDataPath(QStringLiteral("fit/garmin-edge-820-bike.fit")), Media(QStringLiteral("ride.fit"))));
    TFileLink *photo = AddDocumentFile(QStringLiteral("park.jpg"));
    TFileLink *fit = AddDocumentFile(QStringLiteral("ride.fit"));
    TActData *act = AddDocumentAct(ctBicycle, {photo, fit});
    Open(ctBicycle, act);
    auto *view = Dialog->findChild<QPlainTextEdit *>(QStringLiteral("TrackSummaryView"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isReadOnly());
    // Heart rate 114 on average and 121 at most, cadence 68 and 70, 13 degrees.
    EXPECT_TRUE(view->isVisibleTo(Dialog.get()));
    const QString text = view->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("心拍: 平均 114 bpm、最大 121 bpm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ケイデンス: 平均 68 rpm、最大 70 rpm"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("移動時間: 0:01:05"))) << text.toStdString();
    // The summary has no power line, since the file records no power.
    EXPECT_FALSE(text.contains(QStringLiteral("パワー"))) << "no power recorded";

    Dialog->SelectLink(0);
    // Selecting the photo hides the summary, and selecting the watch file shows it again.
    EXPECT_FALSE(view->isVisibleTo(Dialog.get()));
    Dialog->SelectLink(1);
    EXPECT_TRUE(view->isVisibleTo(Dialog.get()));
}
