#pragma once
// The link preview: the picture of the selected picture link, or the photo of the selected
// thing or person, turned by the link's angle and scaled down to fit the window. Its pop-up
// menu turns the picture, which stores the new angle in the link.
#include <QDateTime>
#include <QImage>
#include <QPixmap>

#include "widgets/docking_form.h"

class QAction;
class QActionGroup;
class QMenu;
class TLinkData;

// Shows a picture centred, scaled down proportionally when it is larger than the widget
// (smaller pictures keep their size), or a line of text when there is no picture.
class TPreviewImage : public QWidget
{
    Q_OBJECT
public:
    explicit TPreviewImage(QWidget *parent = nullptr);

    const QImage &Picture() const { return FPicture; }
    void SetPicture(const QImage &picture);
    const QString &Message() const { return FMessage; }
    void SetMessage(const QString &message);
    void Clear();
    // Where the picture is drawn, in widget coordinates; empty without a picture.
    QRect PictureRect() const;

signals:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage FPicture;
    QString FMessage;
    QPixmap FScaled; // the picture at the size it is drawn, made once per size
};

class TLinkPreviewForm : public TDockingForm
{
    Q_OBJECT
public:
    explicit TLinkPreviewForm(QWidget *parent = nullptr);

    TLinkData *LinkData() const { return FLinkData; }
    // Shows the link at once while the window is visible; a hidden window drops its picture
    // and shows the link when it is next shown.
    void SetLinkData(TLinkData *link);
    // Removes the picture.
    void Clear();

    // Where the window messages go; the main window by default.
    void SetMessageTarget(QObject *target) { FMessageTarget = target; }

    TPreviewImage *Image() const { return FImage; }
    QMenu *ImagePopupMenu() const { return FImagePopupMenu; }
    QAction *RotateItem() const { return FRotateItem; }
    // The rotate items for 0, 90, 180 and 270 degrees.
    QAction *RotateMenu(int index) const { return FRotateMenus[index]; }

    // Prepares the pop-up menu for the link shown: the rotate items with the link's angle
    // checked, hidden for links that have no picture.
    void UpdatePopupMenu();
    // Stores the angle into the link shown (pictures and things only), shows it turned and
    // tells the main window the links changed.
    void SetAngle(int angle);

signals:
    // Around a turn of the picture: the first just before the link changes, naming the change;
    // the second when it has.
    void LinkEditing(const QString &text);
    void LinkEdited();

protected:
    void WindowMessage(TWindowMessage *message) override;
    void showEvent(QShowEvent *event) override;

private:
    void ShowLink();
    void OpenFile();
    QObject *MessageTarget() const;

    TLinkData *FLinkData = nullptr;
    QObject *FMessageTarget = nullptr;
    TPreviewImage *FImage = nullptr;
    QMenu *FImagePopupMenu = nullptr;
    QAction *FRotateItem = nullptr;
    QActionGroup *FRotateGroup = nullptr;
    QAction *FRotateMenus[4] = {};
    // The last picture read, unturned, so that turning it needs no second read of the file.
    QString FLoadedFile;
    QDateTime FLoadedTime;
    QImage FLoadedPicture;
};
