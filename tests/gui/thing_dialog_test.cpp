// The thing and person dialogs: every field round-trips into the entry, the name checks, the
// photo with its Exif orientation and rotation menu, and the read-only mode that changes nothing.
#include "../media/exif_builder.h"
#include "dialog_answers.h"
#include "link_test_support.h"
#include "dialogs/person_dialog.h"
#include "dialogs/photo_view.h"
#include "dialogs/thing_dialog.h"
#include "model/category.h"
#include "model/link_data.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Collects the combo's item texts in row order so the whole list can be compared in one
// expectation; an empty combo gives an empty list.
QStringList ComboItems(const QComboBox *Combo)
{
    QStringList items;
    for (int i = 0; i < Combo->count(); ++i)
        items.append(Combo->itemText(i));
    return items;
}

// Every text field of a person, so two persons compare whole.
QStringList PersonTexts(const TPersonLink &P)
{
    // The first sixteen entries follow the same order as the edits array in
    // EveryPersonFieldRoundTrips, which compares stored[i] with typed[i] by index. The memo is
    // joined with '|' so blank lines still count, and the turn is made text so it compares with
    // the rest.
    return {P.LastName(), P.FirstName(), P.PostCode(), P.Address(), P.Tel(), P.Fax(), P.CellPhoneNumber(),
            P.MailAddress(), P.CompanyName(), P.CompanyDepartment(), P.CompanyPostCode(), P.CompanyAddress(),
            P.CompanyTel(), P.CompanyFax(), P.CompanyCellPhoneNumber(), P.CompanyMailAddress(), P.Name(),
            P.Category(), P.Memo().join(QLatin1Char('|')), P.PhotoFileName(), QString::number(P.PhotoRotate())};
}

// Each test gets three categories, a 30x10 PNG in a temporary folder, and an Answers queue that is
// filled before every action that opens a message box or file chooser; the texts of those boxes
// are then checked through Answers.Texts.
class TThingDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // EveryThingFieldRoundTrips expects exactly these three names in this order in the
        // category combo, so changing the codes here changes that expectation.
        for (TCategoryType code : {ctBook, ctJogging, ctUserCategory})
            Categories.Add(new TCategoryData(code));
        Photo = Folder.filePath(QStringLiteral("umbrella.png"));
        // Wider than tall, so a quarter turn shows as swapped sides: with a stored 90 the view
        // holds a 10x30 picture.
        QImage image(30, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(Photo));
    }
    void TearDown() override
    {
        // The category entries were created with new in SetUp and are freed here.
        for (TCategoryData *d : Categories)
            delete d;
    }
    template <typename T>
    T *Find(QWidget &Dialog, const char *Name)
    {
        // EXPECT rather than ASSERT: a missing name is reported with the name, and null is handed
        // back to the caller.
        T *w = Dialog.findChild<T *>(QLatin1String(Name));
        EXPECT_NE(w, nullptr) << Name;
        return w;
    }
    void ClickOk(QWidget &Dialog) { Find<QPushButton>(Dialog, "OKBtn")->click(); }
    // Chooses a turn from the picture's pop-up menu as the user does.
    void ChooseRotation(TThingBaseDialog &Dialog, int Index)
    {
        // The turns sit in a submenu named RotateMenu inside the view's pop-up menu. Index is a
        // position: in these tests 1 gives 90, 2 gives 180 and 3 gives 270 degrees.
        QMenu *rotate = Dialog.PhotoView()->RotateMenu()->findChild<QMenu *>(QStringLiteral("RotateMenu"));
        ASSERT_NE(rotate, nullptr);
        // Triggering the action runs the same handler as a click without opening the menu.
        rotate->actions().at(Index)->trigger();
    }
    // Types a photo name and leaves the box, as the user does.
    void TypePhoto(TThingBaseDialog &Dialog, const QString &Name)
    {
        QLineEdit *edit = Dialog.PhotoEdit();
        // Key events reach only a focused box in the active window. selectAll makes the typed name
        // replace the old one, and Tab moves focus out so the dialog handles the name as a user
        // would leave it.
        QApplication::setActiveWindow(&Dialog);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, Name);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    QTemporaryDir Folder;
    QString Photo;
    TCategoryList Categories;
    TDialogAnswers Answers;
};

TEST_F(TThingDialogTest, EveryThingFieldRoundTrips)
{
    TThingLink thing;
    thing.SetName(QStringLiteral("傘"));
    thing.SetCategory(QStringLiteral("本"));
    // The empty middle line checks that blank memo lines survive the load, shown below as
    // "黒い\n\n長い".
    thing.Memo() = QStringList{QStringLiteral("黒い"), QString(), QStringLiteral("長い")};
    thing.SetPhotoFileName(Photo);
    // 90 on the 30x10 picture gives the 10x30 size checked below.
    thing.SetPhotoRotate(90);
    TThingDialog dialog;
    dialog.SetThingLink(&thing);
    dialog.SetCategoryList(&Categories);
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("物設定"));
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("傘"));
    EXPECT_EQ(dialog.CategoryCombo()->currentText(), QStringLiteral("本"));
    EXPECT_EQ(ComboItems(dialog.CategoryCombo()), (QStringList{"本", "ジョギング", "ユーザー"}));
    EXPECT_EQ(dialog.Memo()->toPlainText(), QStringLiteral("黒い\n\n長い"));
    EXPECT_EQ(dialog.PhotoEdit()->text(), Photo);
    EXPECT_EQ(dialog.PhotoView()->Picture().size(), QSize(10, 30));

    dialog.NameEdit()->setText(QStringLiteral("折りたたみ傘"));
    // Several categories joined by ';' are stored exactly as typed in the edit text.
    dialog.CategoryCombo()->setEditText(QStringLiteral("ジョギング;本"));
    // The trailing newline becomes an empty last memo line, so the stored memo is {"青い", ""}.
    dialog.Memo()->setPlainText(QStringLiteral("青い\n"));
    const QString second = Folder.filePath(QStringLiteral("second.png"));
    // A 12x6 picture; with the 270-degree turn chosen next it shows as 6x12.
    ASSERT_TRUE(QImage(12, 6, QImage::Format_RGB32).save(second));
    TypePhoto(dialog, second);
    ChooseRotation(dialog, 3);
    EXPECT_EQ(dialog.PhotoView()->Picture().size(), QSize(6, 12));
    ClickOk(dialog);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(thing.Name(), QStringLiteral("折りたたみ傘"));
    EXPECT_EQ(thing.Category(), QStringLiteral("ジョギング;本"));
    EXPECT_EQ(thing.Memo(), (QStringList{QStringLiteral("青い"), QString()}));
    EXPECT_EQ(thing.PhotoFileName(), second);
    EXPECT_EQ(thing.PhotoRotate(), 270);
}

TEST_F(TThingDialogTest, EmptyNameIsRefusedAndNothingIsStored)
{
    TThingLink thing;
    thing.SetName(QStringLiteral("傘"));
    TThingDialog dialog;
    dialog.SetThingLink(&thing);
    dialog.show();
    // Blanks alone are refused like an empty name.
    dialog.NameEdit()->setText(QStringLiteral("  "));
    dialog.Memo()->setPlainText(QStringLiteral("メモ"));
    // One OK answer for the warning box, whose text is then the only entry of Texts.
    Answers.Add(Click(QStringLiteral("OK")));
    ClickOk(dialog);
    EXPECT_EQ(Answers.Texts, QStringList{QStringLiteral("名称を入力してください")});
    // A refused OK leaves the dialog open with the user's typing, and the entry keeps its old name
    // and its empty memo.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Memo()->toPlainText(), QStringLiteral("メモ"));
    EXPECT_EQ(thing.Name(), QStringLiteral("傘"));
    EXPECT_TRUE(thing.Memo().isEmpty());
}

TEST_F(TThingDialogTest, ChosenJpegIsTurnedByItsExifOrientation)
{
    const QString jpeg = Folder.filePath(QStringLiteral("turned.jpg"));
    // A JPEG built in memory whose only Exif entry is Orientation (tag 0x0112) with the value 6,
    // which the dialog is expected to show turned by 90 degrees.
    WriteBytes(jpeg, BuildJpeg(BuildTiff({{TExifEntry::Short(0x0112, 6)}}, false)));
    TThingLink thing;
    thing.SetName(QStringLiteral("カメラ"));
    TThingDialog dialog;
    dialog.SetThingLink(&thing);
    dialog.show();
    // The file chooser opened by PhotoBtn receives this path as its answer.
    Answers.Add(ChooseFile(jpeg));
    Find<QPushButton>(dialog, "PhotoBtn")->click();
    EXPECT_EQ(dialog.PhotoEdit()->text(), jpeg);
    EXPECT_EQ(dialog.PhotoRotate(), 90);
    EXPECT_EQ(dialog.PhotoView()->Angle(), 90);
    EXPECT_FALSE(dialog.PhotoView()->Picture().isNull());
    // A turn chosen afterwards stays when the unchanged box is left again.
    ChooseRotation(dialog, 2);
    QApplication::setActiveWindow(&dialog);
    dialog.PhotoEdit()->setFocus();
    QTest::keyClick(dialog.PhotoEdit(), Qt::Key_Tab);
    // Had leaving the box read the file again, the turn would be back at the Exif 90 instead of
    // 180.
    EXPECT_EQ(dialog.PhotoRotate(), 180);
    ClickOk(dialog);
    EXPECT_EQ(thing.PhotoFileName(), jpeg);
    EXPECT_EQ(thing.PhotoRotate(), 180);
}

TEST_F(TThingDialogTest, RotationMenuChecksTheCurrentTurnOfAPicture)
{
    TThingLink thing;
    thing.SetName(QStringLiteral("傘"));
    thing.SetPhotoFileName(Photo);
    thing.SetPhotoRotate(180);
    TThingDialog dialog;
    dialog.SetThingLink(&thing);
    dialog.show();
    QMenu *menu = dialog.PhotoView()->RotateMenu();
    // The check mark is set when the menu is about to show, so the signal is fired by hand instead
    // of opening the menu.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QList<QAction *> items = menu->findChild<QMenu *>(QStringLiteral("RotateMenu"))->actions();
    // Four turns in order 0, 90, 180, 270; the stored 180 must check the third and no other.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[2]->text(), QStringLiteral("180度(&2)"));
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
}

TEST_F(TThingDialogTest, ReadOnlyThingChangesNothing)
{
    TThingLink thing;
    thing.SetName(QStringLiteral("傘"));
    thing.SetCategory(QStringLiteral("本"));
    thing.Memo() = QStringList{QStringLiteral("黒い")};
    thing.SetPhotoFileName(Photo);
    TThingDialog dialog;
    dialog.SetThingLink(&thing);
    dialog.SetCategoryList(&Categories);
    dialog.SetIsReadOnly(true);
    dialog.show();

    EXPECT_TRUE(dialog.NameEdit()->isReadOnly());
    EXPECT_TRUE(dialog.Memo()->isReadOnly());
    // The combo is disabled instead of read-only, yet still shows the stored category.
    EXPECT_FALSE(dialog.CategoryCombo()->isEnabled());
    EXPECT_EQ(dialog.CategoryCombo()->currentText(), QStringLiteral("本"));
    EXPECT_FALSE(Find<QPushButton>(dialog, "PhotoBtn")->isVisible());
    EXPECT_FALSE(Find<QPushButton>(dialog, "OKBtn")->isVisible());
    QPushButton *close = Find<QPushButton>(dialog, "CancelBtn");
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(close->text(), QStringLiteral("閉じる"));

    // Keys sent to read-only boxes change neither the shown text nor, after closing, the entry.
    QTest::keyClicks(dialog.NameEdit(), QStringLiteral("X"));
    QTest::keyClicks(dialog.Memo(), QStringLiteral("Y"));
    EXPECT_EQ(dialog.NameEdit()->text(), QStringLiteral("傘"));
    close->click();
    // The close button is CancelBtn relabelled, so the result is Rejected and nothing is stored.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(thing.Name(), QStringLiteral("傘"));
    EXPECT_EQ(thing.Memo(), QStringList{QStringLiteral("黒い")});
    EXPECT_EQ(thing.Category(), QStringLiteral("本"));
}

// A double-click on the photo opens it only when it is a picture the program shows: a diary may
// name any file as a thing's or person's photo, and a double-click must not start it.
TEST_F(TThingDialogTest, DoubleClickOpensOnlyAPicture)
{
    TOpenRecorder recorder;
    // File URLs go to the recorder's Open slot, so any file a double-click would open is recorded
    // instead of launched; the handler is removed after the loop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    // Two files with the same desktop-entry text, one with its own extension and one named .png,
    // so the check has to look at the content and not only at the name.
    const QString script = Folder.filePath(QStringLiteral("run.desktop"));
    const QString disguised = Folder.filePath(QStringLiteral("holiday.png"));
    for (const QString &f : {script, disguised}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nExec=xterm\n");
    }
    struct TCase
    {
        QString Photo;
        bool Opens;
    };
    // Only Photo, the real 30x10 PNG, is expected to open.
    for (const TCase &c : {TCase{Photo, true}, TCase{script, false}, TCase{disguised, false}}) {
        SCOPED_TRACE(c.Photo.toStdString());
        TPersonLink person;
        person.SetLastName(QStringLiteral("山田"));
        person.SetPhotoFileName(c.Photo);
        TPersonDialog dialog;
        dialog.SetPersonLink(&person);
        dialog.SetCategoryList(&Categories);
        dialog.SetIsReadOnly(true);
        // A file named like a picture that is none is said when the dialog shows it.
        if (c.Photo == disguised)
            Answers.Add(Click(QStringLiteral("OK")));
        dialog.show();
        Drain();
        // The recorder keeps URLs from earlier cases, so each case compares with its own count.
        const int before = recorder.Urls.size();
        if (!c.Opens)
            Answers.Add(Click(QStringLiteral("OK")));
        QTest::mouseDClick(dialog.PhotoView(), Qt::LeftButton);
        Answers.Verify();
        if (c.Opens) {
            ASSERT_EQ(recorder.Urls.size(), before + 1);
            EXPECT_EQ(recorder.Urls.last().toLocalFile(), c.Photo);
        } else {
            EXPECT_EQ(recorder.Urls.size(), before);
            EXPECT_TRUE(Answers.Texts.last().contains(QStringLiteral("画像ではないため開けません"))) << Answers.Texts.last().toStdString();
        }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(TThingDialogTest, EveryPersonFieldRoundTrips)
{
    // Must follow the order of the first sixteen fields of PersonTexts, since both lists are
    // compared by index below.
    const char *edits[] = {"LastNameEdit", "FirstNameEdit", "PostCodeEdit", "AddressEdit", "TelEdit",
                           "FaxEdit", "CellPhoneNumberEdit", "MailAddressEdit", "CompanyNameEdit",
                           "CompanyDepartmentEdit", "CompanyPostCodeEdit", "CompanyAddressEdit", "CompanyTelEdit",
                           "CompanyFaxEdit", "CompanyCellPhoneNumberEdit", "CompanyMailAddressEdit"};
    TPersonLink person;
    person.SetName(QStringLiteral("あだ名"));
    // Name and MailAddress2 have no box in the dialog; they are checked below to keep their
    // values.
    person.SetMailAddress2(QStringLiteral("second@example.jp"));
    TPersonDialog dialog;
    dialog.SetPersonLink(&person);
    dialog.SetCategoryList(&Categories);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("人設定"));
    QStringList typed;
    for (const char *name : edits) {
        typed.append(QStringLiteral("値-") + QLatin1String(name));
        Find<QLineEdit>(dialog, name)->setText(typed.last());
    }
    dialog.CategoryCombo()->setEditText(QStringLiteral("ジョギング"));
    dialog.Memo()->setPlainText(QStringLiteral("一行目\n二行目"));
    // OK is pressed with the third page showing, and fields on the other pages are still stored.
    dialog.PageControl()->setCurrentIndex(2);
    TypePhoto(dialog, Photo);
    // Index 1 gives the 90 checked below.
    ChooseRotation(dialog, 1);
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);

    const QStringList stored = PersonTexts(person);
    for (int i = 0; i < typed.size(); ++i)
        EXPECT_EQ(stored[i], typed[i]) << edits[i];
    EXPECT_EQ(person.Category(), QStringLiteral("ジョギング"));
    EXPECT_EQ(person.Memo(), (QStringList{QStringLiteral("一行目"), QStringLiteral("二行目")}));
    EXPECT_EQ(person.PhotoFileName(), Photo);
    EXPECT_EQ(person.PhotoRotate(), 90);
    // Fields the dialog does not show keep their values.
    EXPECT_EQ(person.Name(), QStringLiteral("あだ名"));
    EXPECT_EQ(person.MailAddress2(), QStringLiteral("second@example.jp"));

    // And they load back into the same boxes.
    TPersonDialog again;
    again.SetPersonLink(&person);
    again.show();
    for (int i = 0; i < typed.size(); ++i)
        EXPECT_EQ(Find<QLineEdit>(again, edits[i])->text(), typed[i]) << edits[i];
    EXPECT_EQ(again.Memo()->toPlainText(), QStringLiteral("一行目\n二行目"));
}

TEST_F(TThingDialogTest, PersonNeedsALastOrAFirstName)
{
    const struct
    {
        const char *Last;
        const char *First;
        bool Accepted;
    } cases[] = {{"", "花子", true}, {"山田", "", true}, {"", "", false}, {" ", "", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Last) + "/" + c.First);
        TPersonLink person;
        TPersonDialog dialog;
        dialog.SetPersonLink(&person);
        dialog.show();
        // Starting on the second page shows that a refusal switches back to the first page, index
        // 0.
        dialog.PageControl()->setCurrentIndex(1);
        Find<QLineEdit>(dialog, "LastNameEdit")->setText(QString::fromUtf8(c.Last));
        Find<QLineEdit>(dialog, "FirstNameEdit")->setText(QString::fromUtf8(c.First));
        // Answers belongs to the fixture, so its texts are cleared for each case.
        Answers.Texts.clear();
        if (!c.Accepted)
            Answers.Add(Click(QStringLiteral("OK")));
        ClickOk(dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.Accepted);
        if (c.Accepted) {
            // The title joins last and first name with no blank: {"", "花子"} gives "花子".
            EXPECT_EQ(person.Title(), QString::fromUtf8(c.Last) + QString::fromUtf8(c.First));
        } else {
            EXPECT_EQ(Answers.Texts, QStringList{QStringLiteral("姓か名のどちらかを入力してください")});
            EXPECT_EQ(dialog.PageControl()->currentIndex(), 0);
            EXPECT_TRUE(person.LastName().isEmpty());
        }
    }
}

TEST_F(TThingDialogTest, ReadOnlyPersonChangesNothing)
{
    TPersonLink person;
    person.SetLastName(QStringLiteral("山田"));
    person.SetCompanyTel(QStringLiteral("03-0000-0000"));
    person.SetPhotoFileName(Photo);
    person.SetPhotoRotate(90);
    // A snapshot of every text field, compared whole after the dialog closes.
    const QStringList before = PersonTexts(person);
    TPersonDialog dialog;
    dialog.SetPersonLink(&person);
    dialog.SetIsReadOnly(true);
    dialog.show();
    // Every line edit in the dialog, on every page, must be read-only.
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
        EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
    EXPECT_FALSE(Find<QPushButton>(dialog, "OKBtn")->isVisible());
    QTest::keyClicks(Find<QLineEdit>(dialog, "CompanyTelEdit"), QStringLiteral("9"));
    Find<QPushButton>(dialog, "CancelBtn")->click();
    EXPECT_EQ(PersonTexts(person), before);
}

} // namespace
