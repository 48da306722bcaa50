/*
 * Implements the shared base of the thing and person dialogs. The constructor builds the category
 * box, memo, photo name edit with its "..." button and the photo view, and wires photo choice,
 * rotation and errors. On the first show, showEvent calls Prepare, which fills those controls from
 * the subclass's Link(), then runs the subclass's LoadFields and, in read-only mode,
 * SetReadOnlyMode. accept runs the subclass's CheckEntries, writes the shared fields and then
 * StoreFields into the link, and only then closes. FPhotoRotate and FShownPhoto carry the photo's
 * turn and the last taken file name between the photo handlers.
 */
#include "dialogs/thing_base_dialog.h"

#include "dialogs/dialog_tools.h"
#include "dialogs/photo_view.h"
#include "media/file_utils.h"
#include "model/category.h"
#include "model/link_data.h"
#include "widgets/reading_order.h"
#include "model/shown_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

TThingBaseDialog::TThingBaseDialog(QWidget *Parent)
    : QDialog(Parent), FCategoryCombo(new QComboBox(this)), FMemo(new QPlainTextEdit(this)),
      FPhotoEdit(new QLineEdit(this)), FPhotoButton(new QPushButton(QStringLiteral("..."), this)),
      FPhoto(new TPhotoView(this))
{
    TReadingOrder::Install(this);
    FCategoryCombo->setObjectName(QStringLiteral("CategoryCombo"));
    // Editable with NoInsert, so typed text such as several names joined by ";" stays in the edit
    // and is never added to the list as an item.
    FCategoryCombo->setEditable(true);
    FCategoryCombo->setInsertPolicy(QComboBox::NoInsert);
    FCategoryCombo->setMaxVisibleItems(15);
    FCategoryCombo->setToolTip(tr("カテゴリ"));
    FMemo->setObjectName(QStringLiteral("Memo"));
    FPhotoEdit->setObjectName(QStringLiteral("PhotoEdit"));
    FPhotoButton->setObjectName(QStringLiteral("PhotoBtn"));
    FPhotoButton->setToolTip(tr("写真ファイルを選択"));
    // The button is just wide enough for "..." plus 24 pixels of padding.
    FPhotoButton->setFixedWidth(FPhotoButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    FPhoto->setObjectName(QStringLiteral("PhotoView"));
    FPhoto->setFixedSize(273, 273);
    connect(FPhotoButton, &QPushButton::clicked, this, &TThingBaseDialog::ChoosePhoto);
    connect(FPhotoEdit, &QLineEdit::editingFinished, this, &TThingBaseDialog::PhotoEditFinished);
    // A turn chosen from the view's menu is kept here so that accept writes it to the entry.
    connect(FPhoto, &TPhotoView::RotateChosen, this, [this](int Angle) { FPhotoRotate = Angle; });
    connect(FPhoto, &TPhotoView::PhotoError, this, [this](const QString &Text) { ShowErrorBox(this, Text); });
}

QDialogButtonBox *TThingBaseDialog::Buttons()
{
    // The box is made on first call, so the subclass constructor's layout and SetReadOnlyMode get
    // the same box.
    if (!FButtons)
        FButtons = MakeOkCancelButtons(this);
    return FButtons;
}

QString TThingBaseDialog::MemoToText(const QStringList &Lines)
{
    return Lines.join(QLatin1Char('\n'));
}

QStringList TThingBaseDialog::TextToMemo(const QString &Text)
{
    // Empty text gives no lines rather than one empty line, so a blank memo is stored as an empty
    // list; "a\nb" gives two lines.
    return Text.isEmpty() ? QStringList() : Text.split(QLatin1Char('\n'));
}

void TThingBaseDialog::showEvent(QShowEvent *Event)
{
    // FPrepared keeps the load to one run, so showing the dialog again does not overwrite edits;
    // calling Prepare before the first show also counts.
    if (!FPrepared)
        Prepare();
    QDialog::showEvent(Event);
}

void TThingBaseDialog::Prepare()
{
    // The flag is set before the null-link return, so a dialog without a link is not retried on
    // later shows.
    FPrepared = true;
    TThingLink *link = Link();
    if (!link)
        return;
    // The kind names go in before the text, so that filling the box cannot replace it.
    FCategoryCombo->clear();
    // Read-only mode leaves the list empty, because the box is disabled there and only its text is
    // shown.
    if (!FIsReadOnly && FCategoryList)
        for (const TCategoryData *data : *FCategoryList)
            FCategoryCombo->addItem(ShownCategoryName(data->Category()));
    FCategoryCombo->setEditText(ShownCategoryText(link->Category()));
    FMemo->setPlainText(MemoToText(link->Memo()));
    FPhotoEdit->setText(link->PhotoFileName());
    FPhotoRotate = link->PhotoRotate();
    // The stored name counts as already taken, so finishing the edit without a change keeps the
    // stored turn instead of reading the Exif orientation again.
    FShownPhoto = link->PhotoFileName();
    LoadFields();
    if (!link->PhotoFileName().isEmpty())
        ShowPhoto();
    // This runs after LoadFields, so the subclass's controls already hold their values when they
    // are locked.
    if (FIsReadOnly)
        SetReadOnlyMode();
}

void TThingBaseDialog::ShowPhoto()
{
    QString error;
    if (!FPhoto->ShowPhoto(FPhotoEdit->text(), FPhotoRotate, &error))
        ShowErrorBox(this, error);
}

void TThingBaseDialog::SetPhotoFile(const QString &FileName)
{
    FPhotoEdit->setText(FileName);
    FShownPhoto = FileName;
    // An empty name clears the view and leaves FPhotoRotate as it was.
    if (FileName.isEmpty()) {
        FPhoto->Clear();
        return;
    }
    // Only a JPEG's turn is reset, from its Exif orientation; other files keep the current
    // FPhotoRotate.
    if (IsJpegFile(FileName))
        FPhotoRotate = GetJpegOrientation(FileName);
    ShowPhoto();
}

void TThingBaseDialog::ChoosePhoto()
{
    QFileDialog dialog(this, tr("写真ファイルを選択"));
    dialog.setObjectName(QStringLiteral("PhotoOpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(tr("すべて (*.gif *.png *.jpg *.jpeg *.heic *.heif *.webp *.tif *.tiff *.bmp *.ico)"));
    const QString current = FPhotoEdit->text();
    if (!current.isEmpty()) {
        dialog.setDirectory(QFileInfo(current).absolutePath());
        dialog.selectFile(current);
    }
    // If the dialog is cancelled or nothing is selected, the photo stays as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SetPhotoFile(dialog.selectedFiles().first());
}

void TThingBaseDialog::PhotoEditFinished()
{
    const QString text = FPhotoEdit->text();
    // Only a new, non-empty name is taken, so leaving the same name keeps a turn chosen from the
    // menu.
    if (text.isEmpty() || text == FShownPhoto)
        return;
    SetPhotoFile(text);
}

void TThingBaseDialog::accept()
{
    // When a check fails, the dialog stays open, and the subclass has already put the focus on the
    // failed entry.
    const QString error = CheckEntries();
    if (!error.isEmpty()) {
        ShowErrorBox(this, error);
        return;
    }
    TThingLink *link = Link();
    // A read-only dialog closes without writing anything to the entry.
    if (link && !FIsReadOnly) {
        // Converts the text back with the counterpart of the ShownCategoryText used in Prepare.
        link->SetCategory(StoredCategoryText(FCategoryCombo->currentText()));
        link->Memo() = TextToMemo(FMemo->toPlainText());
        link->SetPhotoFileName(FPhotoEdit->text());
        link->SetPhotoRotate(FPhotoRotate);
        StoreFields();
    }
    QDialog::accept();
}

void TThingBaseDialog::SetReadOnlyMode()
{
    // Paints the control's base in the dialog's window colour, so locked controls no longer look
    // editable.
    auto flatten = [this](QWidget *w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        w->setPalette(p);
    };
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        edit->setReadOnly(true);
        flatten(edit);
    }
    for (QPlainTextEdit *memo : findChildren<QPlainTextEdit *>()) {
        memo->setReadOnly(true);
        flatten(memo);
    }
    for (QComboBox *combo : findChildren<QComboBox *>()) {
        combo->setEnabled(false);
        flatten(combo);
    }
    QDialogButtonBox *buttons = Buttons();
    // Hides every button outside the OK/Cancel box, except those whose parent is a QTabBar.
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (button->parentWidget() != buttons && !qobject_cast<QTabBar *>(button->parentWidget()))
            button->hide();
    FPhoto->SetRotateMenuEnabled(false);
    // Cancel becomes the default "閉じる" button, so Enter closes the dialog by rejecting it.
    OkButton(buttons)->hide();
    QPushButton *close = CancelButton(buttons);
    close->setText(tr("閉じる"));
    close->setDefault(true);
    close->show();
}
