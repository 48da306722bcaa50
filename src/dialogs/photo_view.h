#pragma once
// The picture area of the thing, person and pick-list dialogs: a photo file turned by a
// rotation, scaled down to fit and centred. A pop-up menu "回転(&R)" turns it by 0, 90, 180 or
// 270 degrees; a double-click opens the file with its default program.
#include <QFrame>
#include <QImage>

class QActionGroup;
class QMenu;

class TPhotoView : public QFrame
{
    Q_OBJECT
public:
    explicit TPhotoView(QWidget *Parent = nullptr);

    // Loads FileName turned clockwise by Angle degrees. A name that gives no picture (empty,
    // missing, not a picture) shows nothing. A file that cannot be decoded shows nothing and
    // returns false with the reason in ErrorText.
    bool ShowPhoto(const QString &FileName, int Angle, QString *ErrorText = nullptr);
    void Clear();

    const QString &FileName() const { return FFileName; }
    int Angle() const { return FAngle; }
    const QImage &Picture() const { return FPicture; }

    // Whether the rotation menu is offered (not in read-only dialogs).
    void SetRotateMenuEnabled(bool Value) { FRotateMenuEnabled = Value; }
    // The rotation menu, built on first use (tests open it as the pop-up does).
    QMenu *RotateMenu();

signals:
    // The user chose a rotation from the menu; the picture has been shown turned by it.
    void RotateChosen(int Angle);
    // Showing the turned photo failed with this message.
    void PhotoError(const QString &Text);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;

private:
    void PrepareRotateMenu();

    QString FFileName;
    int FAngle = 0;
    QImage FPicture;
    bool FRotateMenuEnabled = true;
    QMenu *FMenu = nullptr;
    QActionGroup *FRotateGroup = nullptr;
};
