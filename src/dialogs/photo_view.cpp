/*
 * Shows one photo file turned by a chosen angle, scaled down to fit and centred in a framed area.
 * ShowPhoto loads the file into FPicture and records the name and angle; paintEvent draws whatever
 * FPicture holds. The rotation pop-up is built once by RotateMenu, reloads the same file at the
 * chosen angle and reports through RotateChosen and PhotoError, while PrepareRotateMenu checks the
 * current angle each time the menu opens.
 */
#include "dialogs/photo_view.h"

#include "dialogs/dialog_tools.h"
#include "media/file_utils.h"
#include "widgets/open_link_file.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

namespace {

// The four angles offered by the rotation menu, in the order of its captions.
constexpr int TurnAngles[] = {0, 90, 180, 270};

} // namespace

TPhotoView::TPhotoView(QWidget *Parent) : QFrame(Parent)
{
    setFrameShape(QFrame::StyledPanel);
}

bool TPhotoView::ShowPhoto(const QString &FileName, int Angle, QString *ErrorText)
{
    // Name and angle are kept even when loading fails, so a later rotation retries the same file.
    FFileName = FileName;
    FAngle = Angle;
    bool ok = true;
    {
        // The wait cursor lasts only for the load; it is gone before the repaint is asked for.
        TWaitCursor wait;
        try {
            QImage picture;
            LoadPictureFile(picture, FileName, Angle);
            // The loaded picture replaces the old one only when loading succeeds; a failure leaves
            // an empty picture.
            FPicture = picture;
        } catch (const ENuvikError &e) {
            FPicture = QImage();
            ok = false;
            if (ErrorText)
                *ErrorText = e.Message();
        }
    }
    update();
    return ok;
}

void TPhotoView::Clear()
{
    FFileName.clear();
    FAngle = 0;
    FPicture = QImage();
    update();
}

QMenu *TPhotoView::RotateMenu()
{
    if (!FMenu) {
        // Built once; later calls return the same menu with its actions and connections.
        FMenu = new QMenu(this);
        QMenu *rotate = FMenu->addMenu(tr("回転(&R)"));
        rotate->setObjectName(QStringLiteral("RotateMenu"));
        FRotateGroup = new QActionGroup(this);
        const char *captions[] = {QT_TR_NOOP("0度(&0)"), QT_TR_NOOP("90度(&1)"), QT_TR_NOOP("180度(&2)"),
                                  QT_TR_NOOP("270度(&3)")};
        for (int i = 0; i < 4; ++i) {
            QAction *a = rotate->addAction(tr(captions[i]));
            a->setCheckable(true);
            // The action carries its angle so PrepareRotateMenu can match it against FAngle.
            a->setData(TurnAngles[i]);
            FRotateGroup->addAction(a);
            connect(a, &QAction::triggered, this, [this, angle = TurnAngles[i]] {
                QString error;
                // Reloads the current file at the new angle; RotateChosen is sent even when that
                // fails, followed by PhotoError with the reason.
                const bool ok = ShowPhoto(FFileName, angle, &error);
                emit RotateChosen(angle);
                if (!ok)
                    emit PhotoError(error);
            });
        }
        // The menu shows the current turn only when the photo is a picture.
        connect(FMenu, &QMenu::aboutToShow, this, &TPhotoView::PrepareRotateMenu);
    }
    return FMenu;
}

void TPhotoView::PrepareRotateMenu()
{
    const bool isImage = IsImageFile(FFileName);
    // An exclusive group keeps one action checked; turning exclusivity off lets every action be
    // unchecked when the file is no picture.
    FRotateGroup->setExclusive(false);
    for (QAction *a : FRotateGroup->actions())
        a->setChecked(isImage && a->data().toInt() == FAngle);
    FRotateGroup->setExclusive(true);
}

void TPhotoView::paintEvent(QPaintEvent *Event)
{
    QFrame::paintEvent(Event);
    if (FPicture.isNull())
        return;
    const QRect area = contentsRect();
    QSize size = FPicture.size();
    // Large pictures shrink to fit with their proportions kept; small ones keep their size.
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(area.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, FPicture);
}

void TPhotoView::contextMenuEvent(QContextMenuEvent *Event)
{
    // Without the menu the right-click does nothing here.
    if (!FRotateMenuEnabled)
        return;
    RotateMenu()->exec(Event->globalPos());
}

void TPhotoView::mouseDoubleClickEvent(QMouseEvent *Event)
{
    QFrame::mouseDoubleClickEvent(Event);
    // The photo shown, and only when it is a picture: anything else is reported.
    if (!FFileName.isEmpty())
        OpenPictureFile(this, QFileInfo(FFileName).absoluteFilePath());
}
