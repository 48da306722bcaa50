// Every dialog as a keyboard user meets it: Tab walks its fields in the order the eye reads
// them, the dialog opens with the focus on its first field, and every letter shown underlined
// (a mnemonic, "追加(&A)") answers Alt with it.
#include "app/act_form.h"
#include "app/add_action_find_file_dialog.h"
#include "app/backup_list_dialog.h"
#include "app/category_conv_dialog.h"
#include "app/date_set_dialog.h"
#include "app/drop_file_dialog.h"
#include "app/help_form.h"
#include "dialogs/about_dialog.h"
#include "dialogs/category_add_dialog.h"
#include "dialogs/category_list_set_dialog.h"
#include "dialogs/category_set_dialog.h"
#include "dialogs/file_name_dialog.h"
#include "dialogs/map_default_dialog.h"
#include "dialogs/person_dialog.h"
#include "dialogs/place_dialog.h"
#include "dialogs/record_dialog.h"
#include "dialogs/record_dialogs.h"
#include "dialogs/thing_dialog.h"
#include "dialogs/thing_list_select_dialog.h"
#include "dialogs/thing_list_set_dialog.h"
#include "file/diary_io.h"
#include "graph/graph_info_set_dialog.h"
#include "links/link_view_info_dialog.h"
#include "links/replace_dialog.h"
#include "dialogs/gps_route_pos_dialog.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/diary.h"
#include "model/graph_info.h"
#include "model/link_data.h"
#include "model/link_view_info.h"
#include "model/map_default_info.h"
#include "sample_diary.h"
#include "support/test_support.h"
#include "widgets/progress_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fields this far apart still count as one row (or column).
constexpr int ReadingTolerance = 6;

// The child of Ancestor that holds W (W itself when it is one).
QWidget *ChildHolding(QWidget *Ancestor, QWidget *W)
{
    // Climbs from W until it reaches the child placed directly in Ancestor. Ancestor has to be
    // strictly above W: otherwise the climb runs off the top of the tree and gives null.
    while (W && W->parentWidget() != Ancestor)
        W = W->parentWidget();
    return W;
}

// Nearest widget that holds both A and B; it may be A or B itself. A and all its parents go into a
// set, then the first of B's parents found there wins. The result is null when the two sit in
// different top-level trees.
QWidget *CommonAncestor(QWidget *A, QWidget *B)
{
    QSet<QWidget *> above;
    for (QWidget *w = A; w; w = w->parentWidget())
        above.insert(w);
    for (QWidget *w = B; w; w = w->parentWidget())
        if (above.contains(w))
            return w;
    return nullptr;
}

// Whether a person reads A before B: a later row, or the same row further right. Fields of
// one panel are compared as the panels that hold them, so a column beside another is read
// down before the next one starts.
bool ReadsBefore(QWidget *A, QWidget *B)
{
    // Both rectangles are taken from children of the same parent, so their geometries share one
    // coordinate system even when A and B sit deep in different panels.
    QWidget *common = CommonAncestor(A, B);
    const QRect a = ChildHolding(common, A)->geometry();
    const QRect b = ChildHolding(common, B)->geometry();
    // B is on a later row when it starts no more than the tolerance above A's bottom. Example: A
    // spans y 10..30 and B starts at 28; 28 >= 30 - 6, so B reads after A even though the two
    // overlap by a few pixels.
    if (b.top() >= a.bottom() - ReadingTolerance)
        return true;
    // The mirror test gives false when A is clearly below B.
    if (a.top() >= b.bottom() - ReadingTolerance)
        return false;
    // Only rows that overlap by more than the tolerance reach here; they are ordered by the
    // centres. Equal centres count as not before.
    return b.center().x() > a.center().x();
}

// Failure text for a widget: class name, then object name and, for a button, its caption in
// quotes. An example is QPushButton okButton "OK", or just the class when both are empty.
QString Name(QWidget *W)
{
    QString text = W->objectName();
    if (auto *button = qobject_cast<QAbstractButton *>(W))
        text += QStringLiteral(" \"") + button->text() + QLatin1Char('"');
    return QStringLiteral("%1%2").arg(QString::fromLatin1(W->metaObject()->className()),
                                      text.isEmpty() ? QString() : QStringLiteral(" ") + text);
}

// Push buttons, tool buttons and tab bars count as buttons for the opening-focus rule. Check boxes
// and radio buttons do not, so they are held to it like any other field.
bool IsButton(QWidget *W)
{
    return qobject_cast<QPushButton *>(W) || qobject_cast<QToolButton *>(W) ||
           W->inherits("QTabBar");
}

// The fields Tab reaches, pressing Tab from the focus the dialog opened with, once round.
QList<QWidget *> TabCycle(QDialog *Dialog, QString &Trap)
{
    // Trap is only written on failure, so the caller has to clear it before reusing it. An empty
    // cycle with an empty Trap means nothing had the focus.
    QList<QWidget *> cycle;
    QWidget *first = QApplication::focusWidget();
    if (!first)
        return cycle;
    cycle.append(first);
    int sameInARow = 0;
    // 200 presses bound the walk; presses that stay inside a date field count toward it too.
    for (int i = 0; i < 200; ++i) {
        QWidget *before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        // Coming back to the starting widget closes the ring successfully; the starting widget is
        // not appended a second time.
        if (now == first)
            return cycle;
        // A date field takes Tab from one part of the date to the next before it lets go (up to
        // six parts: year, month, day, hour, minute, second).
        if (now == before && ++sameInARow < 6)
            continue;
        // Trace: the first five presses that leave the focus where it was are skipped. On the
        // sixth in a row sameInARow reaches 6, and with now still equal to before this is reported
        // as a trap. Any press that moves the focus resets the count.
        sameInARow = 0;
        // Which message is chosen: no move means "stays". A null focus or focus in another window
        // means "leaves".
        if (!now || now == before || now->window() != Dialog) {
            Trap = now == before ? QStringLiteral("Tab stays in ") + Name(before)
                                 : QStringLiteral("Tab leaves the dialog from ") + Name(before);
            return cycle;
        }
        // A widget seen before, but not the first, means Tab loops through a smaller ring that
        // never returns to the opening focus.
        if (cycle.contains(now)) {
            Trap = QStringLiteral("Tab goes round without coming back to ") + Name(first);
            return cycle;
        }
        cycle.append(now);
    }
    Trap = QStringLiteral("no end to Tab");
    return cycle;
}

// The letter of a text's mnemonic ("追加(&A)" gives Alt+A), empty for none.
QKeySequence Mnemonic(const QString &Text)
{
    // An ampersand before a letter gives Alt plus that letter; a text with no such marker gives an
    // empty sequence.
    return QKeySequence::mnemonic(Text);
}

// One dialog under test. Name goes into SCOPED_TRACE, and Make returns a new unparented dialog
// that the caller takes over.
struct TDialogCase
{
    QString Name;
    std::function<QDialog *()> Make;
};

// What the dialogs are opened on: the sample diary, a track, a backup folder.
struct TFixture
{
    // Loaded from the sample diary on construction; every case lambda reads its lists from here.
    Diary Document;
    // Temporary directory; the backups dialog is pointed at a file path inside it.
    QTemporaryDir Folder;
    TMapDefaultInfo MapDefaults;
    TLinkViewInfo LinkView;
    TGraphInfo Graph;
    // Replaced by each category-settings case. The dialog built there keeps the raw pointer, so
    // that dialog must be destroyed before the next case's Make runs. Both test loops ensure this
    // by dropping each dialog at the end of its iteration.
    std::unique_ptr<TCategoryInfo> Info;
    TChildWindowInfo Windows;
    // Kept in the fixture so the thing and person dialogs edit links that outlive them.
    TThingLink Thing;
    TPersonLink Person;

    TFixture()
    {
        LoadDiary(Document, SampleDiaryPath());
        Thing.SetName(QStringLiteral("シューズ"));
        Person.SetName(QStringLiteral("山田"));
    }
    // First act of the given kind across the days in list order, or null when the diary has none.
    TActData *FirstAct(int Code)
    {
        for (TDayData *day : Document.DayDataList())
            for (TActData *act : *day->ActDataList())
                if (act->Category() == Code)
                    return act;
        return nullptr;
    }
};

// The lambdas capture F by reference, so the fixture must outlive every call to Make. Kinds 0
// through 16 each give two cases, an action dialog and a category-settings dialog, before the
// fixed list of other dialogs.
QList<TDialogCase> Cases(TFixture &F)
{
    QList<TDialogCase> cases;
    for (int code = 0; code <= 16; ++code) {
        cases.append({QStringLiteral("action dialog, kind %1").arg(code), [&F, code]() -> QDialog * {
                          // Created with no parent; ownership passes to the caller through Show.
                          TRecordDialog *d = CreateRecordDialog(nullptr, code);
                          d->SetCategoryInfo(F.Document.CategoryInfo(code));
                          d->SetFileList(F.Document.FileList());
                          d->SetThingList(&F.Document.ThingList());
                          d->SetPersonList(&F.Document.PersonList());
                          d->SetDayDataList(&F.Document.DayDataList());
                          // Built on every call. It is only used when the sample diary has no act
                          // of this kind, so that every kind's dialog opens on some data.
                          std::unique_ptr<TActData> fresh(CreateActData(code));
                          const TActData *act = F.FirstAct(code);
                          d->SetActData(act ? *act : *fresh);
                          return d;
                      }});
        cases.append({QStringLiteral("category settings, kind %1").arg(code), [&F, code]() -> QDialog * {
                          // Frees the info of the previous category case, which is why the earlier
                          // dialog must already be gone.
                          F.Info = MakeInfo(code);
                          TCategorySetDialog *d = CreateCategorySetDialog(nullptr, code);
                          d->SetCategoryInfo(F.Info.get());
                          return d;
                      }});
    }
    cases.append({QStringLiteral("category list"), [&F]() -> QDialog * {
                      auto *d = new TCategoryListSetDialog;
                      d->SetCategoryList(&F.Document.CategoryList());
                      d->SetCategoryInfoList(&F.Document.CategoryInfoList());
                      return d;
                  }});
    cases.append({QStringLiteral("thing list"), [&F]() -> QDialog * {
                      auto *d = new TThingListSetDialog;
                      d->SetThingList(&F.Document.ThingList());
                      d->SetCategoryList(&F.Document.CategoryList());
                      return d;
                  }});
    cases.append({QStringLiteral("person list"), [&F]() -> QDialog * {
                      auto *d = new TPersonListSetDialog;
                      d->SetThingList(&F.Document.PersonList());
                      d->SetCategoryList(&F.Document.CategoryList());
                      return d;
                  }});
    cases.append({QStringLiteral("thing"), [&F]() -> QDialog * {
                      auto *d = new TThingDialog;
                      d->SetCategoryList(&F.Document.CategoryList());
                      d->SetThingLink(&F.Thing);
                      return d;
                  }});
    cases.append({QStringLiteral("person"), [&F]() -> QDialog * {
                      auto *d = new TPersonDialog;
                      d->SetCategoryList(&F.Document.CategoryList());
                      d->SetPersonLink(&F.Person);
                      return d;
                  }});
    cases.append({QStringLiteral("thing choice"), [&F]() -> QDialog * {
                      auto *d = new TThingListSelectDialog;
                      d->SetThingList(&F.Document.ThingList());
                      return d;
                  }});
    cases.append({QStringLiteral("place"), []() -> QDialog * { return new TPlaceDialog; }});
    cases.append({QStringLiteral("map start"), [&F]() -> QDialog * {
                      auto *d = new TMapDefaultDialog;
                      d->SetMapDefaultInfo(&F.MapDefaults);
                      return d;
                  }});
    cases.append({QStringLiteral("version"), []() -> QDialog * { return new TAboutDialog; }});
    cases.append({QStringLiteral("file name"), []() -> QDialog * { return new TFileNameDialog; }});
    cases.append({QStringLiteral("new category"), []() -> QDialog * { return new TCategoryAddDialog; }});
    cases.append({QStringLiteral("date"), []() -> QDialog * { return new TDateSetDialog; }});
    cases.append({QStringLiteral("category change"), []() -> QDialog * { return new TCategoryConvDialog; }});
    cases.append({QStringLiteral("drop"), [&F]() -> QDialog * {
                      auto *d = new TDropFileDialog;
                      d->SetOptions(F.Windows);
                      return d;
                  }});
    cases.append({QStringLiteral("find files"), [&F]() -> QDialog * {
                      auto *d = new TAddActionFindFileDialog;
                      d->SetOptions(F.Windows);
                      return d;
                  }});
    cases.append({QStringLiteral("backups"), [&F]() -> QDialog * {
                      return new TBackupListDialog(F.Folder.filePath(QStringLiteral("diary.nvk")), TBackupSettings());
                  }});
    cases.append({QStringLiteral("graph settings"), [&F]() -> QDialog * {
                      auto *d = new TGraphInfoSetDialog;
                      d->SetGraphInfo(&F.Graph);
                      return d;
                  }});
    cases.append({QStringLiteral("link view"), [&F]() -> QDialog * {
                      auto *d = new TLinkViewInfoDialog;
                      d->SetLinkViewInfo(&F.LinkView);
                      return d;
                  }});
    cases.append({QStringLiteral("replace"), []() -> QDialog * { return new TReplaceDialog; }});
    cases.append({QStringLiteral("replace link paths"), []() -> QDialog * { return new TReplaceFileLinkDialog; }});
    cases.append({QStringLiteral("route range"), []() -> QDialog * {
                      auto *d = new TGpsRoutePosDialog;
                      d->SetFileName(TestDataPath(QStringLiteral("gps/two_tracks.gpx")));
                      return d;
                  }});
    cases.append({QStringLiteral("progress"), []() -> QDialog * { return new TProgressDialog; }});
    cases.append({QStringLiteral("help"), []() -> QDialog * { return new THelpForm; }});
    cases.append({QStringLiteral("text search"), [&F]() -> QDialog * {
                      auto *d = new TActStringForm;
                      d->SetDayDataList(&F.Document.DayDataList());
                      return d;
                  }});
    cases.append({QStringLiteral("category search"), [&F]() -> QDialog * {
                      auto *d = new TActCategoryForm;
                      d->SetDayDataList(&F.Document.DayDataList());
                      d->SetCategoryInfoList(&F.Document.CategoryInfoList());
                      return d;
                  }});
    cases.append({QStringLiteral("thing search"), [&F]() -> QDialog * {
                      auto *d = new TActThingLinkForm;
                      d->SetDayDataList(&F.Document.DayDataList());
                      d->SetThingList(&F.Document.ThingList());
                      return d;
                  }});
    cases.append({QStringLiteral("file link search"), [&F]() -> QDialog * {
                      auto *d = new TActFileLinkForm;
                      d->SetDayDataList(&F.Document.DayDataList());
                      return d;
                  }});
    return cases;
}

// Opens the dialog as a window of its own (not run modally, so the test goes on) and waits until
// it has the keyboard.
std::unique_ptr<QDialog> Show(const TDialogCase &Case)
{
    // The dialog is shown non-modally. The test waits up to 30 seconds for it to become the active
    // window, so keyboard focus and key clicks land in it. A timeout is only a nonfatal failure:
    // the dialog is still returned and the checks run.
    std::unique_ptr<QDialog> dialog(Case.Make());
    dialog->show();
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get(), 30000));
    Drain();
    return dialog;
}

} // namespace

// Each case is checked twice: once as the dialog opens, and once with every child enabled.
TEST(DialogKeyboardTest, TabFollowsTheReadingOrderFromTheFirstField)
{
    TFixture fixture;
    for (const TDialogCase &c : Cases(fixture)) {
        SCOPED_TRACE(c.Name.toStdString());
        std::unique_ptr<QDialog> dialog = Show(c);
        QString trap;
        const QList<QWidget *> cycle = TabCycle(dialog.get(), trap);
        EXPECT_TRUE(trap.isEmpty()) << trap.toStdString();
        ASSERT_FALSE(cycle.isEmpty()) << "nothing has the focus";
        // Round the ring Tab goes back from the last field to the first once, and only there.
        QStringList backwards;
        // The index wraps, so the step from the last field back to the first is checked too. from
        // != to skips a cycle of one widget.
        for (int i = 0; i < cycle.size(); ++i) {
            QWidget *from = cycle[i];
            QWidget *to = cycle[(i + 1) % cycle.size()];
            if (from != to && !ReadsBefore(from, to))
                backwards << Name(from) + QStringLiteral(" -> ") + Name(to);
        }
        // Example: fields on rows 1, 2 and 3 give forward steps 1→2 and 2→3 and one backward step
        // 3→1. That is the single allowed jump; a second one means Tab goes up somewhere in the
        // middle.
        EXPECT_LE(backwards.size(), 1) << "Tab goes back up at: " << backwards.join(QStringLiteral("; ")).toStdString();
        // The focus it opens with is the first field a person reads (a button only when there
        // is nothing else).
        QList<QWidget *> fields;
        // Buttons are left out so a dialog may open on a field even though its buttons come later
        // or earlier. When everything in the ring is a button, the whole ring is used.
        for (QWidget *w : cycle)
            if (!IsButton(w))
                fields.append(w);
        if (fields.isEmpty())
            fields = cycle;
        // The opening focus must read before every remaining field; one field above or left of it
        // fails.
        for (QWidget *w : fields) {
            if (w != cycle.first()) {
                EXPECT_TRUE(ReadsBefore(cycle.first(), w))
                    << "opens on " << Name(cycle.first()).toStdString() << ", but " << Name(w).toStdString()
                    << " is read first";
            }
        }
        // Fields the dialog enables later (a date once "on that day" is chosen, say) are
        // reached at their places, not after the buttons.
        for (QWidget *w : dialog->findChildren<QWidget *>())
            w->setEnabled(true);
        // Drain runs after the widgets are enabled and before the focus is moved.
        Drain();
        // The second walk starts from the same widget the dialog opened on, so both rings are
        // compared from one starting point.
        cycle.first()->setFocus(Qt::OtherFocusReason);
        // Cleared because TabCycle leaves the earlier result in place when the second walk
        // succeeds.
        trap.clear();
        const QList<QWidget *> enabled = TabCycle(dialog.get(), trap);
        EXPECT_TRUE(trap.isEmpty()) << trap.toStdString();
        QStringList backwardsEnabled;
        for (int i = 0; i < enabled.size(); ++i) {
            QWidget *from = enabled[i];
            QWidget *to = enabled[(i + 1) % enabled.size()];
            if (from != to && !ReadsBefore(from, to))
                backwardsEnabled << Name(from) + QStringLiteral(" -> ") + Name(to);
        }
        EXPECT_LE(backwardsEnabled.size(), 1)
            << "with every field enabled, Tab goes back up at: " << backwardsEnabled.join(QStringLiteral("; ")).toStdString();
    }
}

// Checks tool buttons against their commands first, then every button's letter, then every label's
// letter.
TEST(DialogKeyboardTest, EveryUnderlinedLetterAnswersAlt)
{
    TFixture fixture;
    for (const TDialogCase &c : Cases(fixture)) {
        SCOPED_TRACE(c.Name.toStdString());
        std::unique_ptr<QDialog> dialog = Show(c);
        // A tool bar button shows its command's letter too.
        for (QToolButton *button : dialog->findChildren<QToolButton *>()) {
            // A tool button whose text differs from its action's must still show the same
            // mnemonic. Hidden tool buttons are skipped.
            if (QAction *action = button->defaultAction(); action && button->isVisibleTo(dialog.get())) {
                EXPECT_EQ(Mnemonic(button->text()), Mnemonic(action->text()))
                    << Name(button).toStdString() << " does not show the letter of " << action->text().toStdString();
            }
        }
        // Each button clicks at Alt and its letter. What it would do is cut off: only the click
        // counts.
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            // Buttons with no letter, hidden ones and disabled ones are skipped, since Alt cannot
            // reach them.
            const QKeySequence key = Mnemonic(button->text());
            if (key.isEmpty() || !button->isVisibleTo(dialog.get()) || !button->isEnabled())
                continue;
            SCOPED_TRACE(button->text().toStdString());
            // Removes every connection from the button, so the click cannot close the dialog or
            // run a command. Later buttons in the loop are therefore still there to test.
            QObject::disconnect(button, nullptr, nullptr, nullptr);
            // For a tool button its default action is disconnected too, because triggering the
            // action would otherwise still run the command.
            if (QAction *action = qobject_cast<QToolButton *>(button) ? qobject_cast<QToolButton *>(button)->defaultAction()
                                                                    : nullptr)
                QObject::disconnect(action, nullptr, nullptr, nullptr);
            int clicks = 0;
            // Connected after the disconnects, so this counter is the only thing the click
            // reaches.
            QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
            QTest::keySequence(dialog.get(), key);
            // A button clicks a moment after its key, as it shows itself pressed meanwhile.
            static_cast<void>(QTest::qWaitFor([&clicks] { return clicks > 0; }, 5000));
            Drain();
            // Exactly one click is required: zero means the letter does nothing, and more than one
            // means it fired repeatedly.
            EXPECT_EQ(clicks, 1) << key.toString().toStdString();
        }
        // A label's letter takes the focus to its field.
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            // Only labels with a letter and a visible, enabled buddy are checked; a label with no
            // buddy has nowhere to send the focus.
            const QKeySequence key = Mnemonic(label->text());
            QWidget *buddy = label->buddy();
            if (key.isEmpty() || !buddy || !label->isVisibleTo(dialog.get()) || !buddy->isVisibleTo(dialog.get()) ||
                !buddy->isEnabled())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            QTest::keySequence(dialog.get(), key);
            Drain();
            QWidget *focus = QApplication::focusWidget();
            // The focus counts as right on the buddy itself, on any widget inside it, or on the
            // widget the buddy forwards its focus to.
            EXPECT_TRUE(focus == buddy || (focus && buddy->isAncestorOf(focus)) || buddy->focusProxy() == focus)
                << key.toString().toStdString() << " gives the focus to " << (focus ? Name(focus).toStdString() : "nothing");
        }
    }
}
