#pragma once
// What the thing and person dialogs share: the category box (the enabled kind names, or any
// text such as several names separated by ";"), the memo, the photo with its file dialog, Exif
// orientation and rotation menu, the checks on OK, and the read-only mode in which the link
// window shows an entry.
#include <QDialog>

#include "model/category_info.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TPhotoView;
class TThingLink;

class TThingBaseDialog : public QDialog
{
    Q_OBJECT
public:
    // The enabled kinds offered in the category box; not owned.
    void SetCategoryList(const TCategoryList *Value) { FCategoryList = Value; }
    // Shows the entry without letting anything change; only a "閉じる" button stays.
    void SetIsReadOnly(bool Value) { FIsReadOnly = Value; }
    bool IsReadOnly() const { return FIsReadOnly; }

    // The photo's turn in degrees as the dialog holds it (written to the entry on OK).
    int PhotoRotate() const { return FPhotoRotate; }
    // Takes a chosen photo file: its name, a JPEG's Exif orientation, and shows it.
    void SetPhotoFile(const QString &FileName);
    // Loads the entry into the controls; runs on the first show.
    void Prepare();

    QComboBox *CategoryCombo() const { return FCategoryCombo; }
    QPlainTextEdit *Memo() const { return FMemo; }
    QLineEdit *PhotoEdit() const { return FPhotoEdit; }
    TPhotoView *PhotoView() const { return FPhoto; }

public slots:
    void accept() override;

protected:
    explicit TThingBaseDialog(QWidget *Parent = nullptr);

    // The entry being edited.
    virtual TThingLink *Link() const = 0;
    // Loads the subclass's own edits from the entry.
    virtual void LoadFields() = 0;
    // The message of the first failed check, or empty; the failed entry gets the focus.
    virtual QString CheckEntries() = 0;
    // Writes the subclass's own edits into the entry.
    virtual void StoreFields() = 0;

    void showEvent(QShowEvent *Event) override;

    // Makes every control read-only, hides the buttons and leaves "閉じる" only.
    void SetReadOnlyMode();
    // The OK / Cancel row, made on first use.
    QDialogButtonBox *Buttons();
    QPushButton *PhotoButton() const { return FPhotoButton; }
    static QString MemoToText(const QStringList &Lines);
    static QStringList TextToMemo(const QString &Text);

private:
    void ChoosePhoto();
    void PhotoEditFinished();
    void ShowPhoto();

    const TCategoryList *FCategoryList = nullptr;
    bool FIsReadOnly = false;
    bool FPrepared = false;
    int FPhotoRotate = 0;
    // The photo name whose orientation was last taken, so leaving the box unchanged keeps a
    // turn chosen from the menu.
    QString FShownPhoto;
    QComboBox *FCategoryCombo;
    QPlainTextEdit *FMemo;
    QLineEdit *FPhotoEdit;
    QPushButton *FPhotoButton;
    TPhotoView *FPhoto;
    QDialogButtonBox *FButtons = nullptr;
};
