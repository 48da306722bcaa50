/*
 * Shows the picture of the current link in a dockable window. LinkPicture takes the file and angle
 * from a picture link or from a thing's photo. ShowLink reads that file, keeping the unturned
 * image cached by name and modification time, turns it and hands it to TPreviewImage, which scales
 * it down and centres it. The custom context menu offers four angles; choosing one writes the
 * angle into the link between LinkEditing and LinkEdited and posts WM_LINKS_CHANGED. While hidden
 * the form only drops its picture, and showEvent reloads whenever the picture is null.
 */
#include "links/link_preview_form.h"
#include "widgets/wait_cursor.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>

#include "widgets/messages.h"
#include "widgets/open_link_file.h"
#include "media/file_utils.h"
#include "model/link_path.h"
#include "model/link_data.h"

namespace {
const int Angles[4] = {0, 90, 180, 270};

// The picture of a link and its angle: a picture link's file, a thing's or person's photo.
bool LinkPicture(const TLinkData *link, QString &fileName, int &angle)
{
    // Picture links are tried first. A null link fails both casts and returns false, so callers
    // treat it like a link without a picture.
    if (auto image = dynamic_cast<const TImageFileLink *>(link)) {
        fileName = image->FileName();
        angle = image->RotateAngle();
        return true;
    }
    if (auto thing = dynamic_cast<const TThingLink *>(link)) {
        fileName = thing->PhotoFileName();
        angle = thing->PhotoRotate();
        return true;
    }
    return false;
}

}

TPreviewImage::TPreviewImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image"));
    setMinimumSize(64, 48);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TPreviewImage::SetPicture(const QImage &picture)
{
    // Dropping FScaled makes paintEvent rebuild it even when the new picture has the old one's
    // size, which would otherwise reuse the old pixmap.
    FPicture = picture;
    FMessage.clear();
    FScaled = QPixmap();
    update();
}

void TPreviewImage::SetMessage(const QString &message)
{
    FMessage = message;
    update();
}

void TPreviewImage::Clear()
{
    FPicture = QImage();
    FMessage.clear();
    FScaled = QPixmap();
    update();
}

QRect TPreviewImage::PictureRect() const
{
    if (FPicture.isNull())
        return QRect();
    QSize size = FPicture.size();
    // Only larger pictures shrink: an 800x600 picture in a 400x400 widget becomes 400x300 at (0,
    // 50), while a 100x50 one stays 100x50 at (150, 175).
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    // Keeps at least one pixel on each side when the widget has collapsed to zero width or height.
    size = size.expandedTo(QSize(1, 1));
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void TPreviewImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!FPicture.isNull()) {
        const QRect target = PictureRect();
        // The scaled pixmap is rebuilt only when the drawn size changes, so repaints at the same
        // size reuse it; at the picture's own size no scaling is done.
        if (FScaled.size() != target.size())
            FScaled = QPixmap::fromImage(target.size() == FPicture.size()
                                             ? FPicture
                                             : FPicture.scaled(target.size(), Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation));
        painter.drawPixmap(target.topLeft(), FScaled);
    } else if (!FMessage.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, FMessage);
    }
}

void TPreviewImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void TPreviewImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit DoubleClicked();
}

TLinkPreviewForm::TLinkPreviewForm(QWidget *parent)
    : TDockingForm(QStringLiteral("LinkPreviewForm"), tr("リンクプレビュー"), parent)
{
    FImage = new TPreviewImage(this);
    // Overrides the default policy set by TPreviewImage, so right clicks arrive as
    // customContextMenuRequested.
    FImage->setContextMenuPolicy(Qt::CustomContextMenu);
    setWidget(FImage);

    FImagePopupMenu = new QMenu(this);
    FImagePopupMenu->setObjectName(QStringLiteral("ImagePopupMenu"));
    QMenu *rotate = FImagePopupMenu->addMenu(tr("回転(&R)"));
    FRotateItem = rotate->menuAction();
    FRotateItem->setObjectName(QStringLiteral("RotateItem"));
    FRotateGroup = new QActionGroup(this);
    // Optional exclusion lets every item be unchecked, which UpdatePopupMenu does when the link
    // has no picture or an angle outside Angles.
    FRotateGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const char *names[4] = {"Rotate0Menu", "Rotate90Menu", "Rotate180Menu", "Rotate270Menu"};
    const QString captions[4] = {tr("0度(&0)"), tr("90度(&1)"), tr("180度(&2)"), tr("270度(&3)")};
    for (int i = 0; i < 4; ++i) {
        QAction *item = rotate->addAction(captions[i]);
        item->setObjectName(QString::fromLatin1(names[i]));
        item->setCheckable(true);
        FRotateGroup->addAction(item);
        const int angle = Angles[i];
        connect(item, &QAction::triggered, this, [this, angle] { SetAngle(angle); });
        FRotateMenus[i] = item;
    }
    connect(FImage, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        UpdatePopupMenu();
        if (FRotateItem->isVisible())
            FImagePopupMenu->popup(FImage->mapToGlobal(pos));
    });
    connect(FImage, &TPreviewImage::DoubleClicked, this, &TLinkPreviewForm::OpenFile);
}

void TLinkPreviewForm::SetLinkData(TLinkData *link)
{
    FLinkData = link;
    // A hidden form clears its picture instead of loading, so showEvent finds a null picture and
    // loads the link when the form appears.
    if (isVisible())
        ShowLink();
    else
        Clear();
}

void TLinkPreviewForm::Clear()
{
    FImage->Clear();
}

void TLinkPreviewForm::UpdatePopupMenu()
{
    QString fileName;
    int angle = 0;
    const bool hasPicture = LinkPicture(FLinkData, fileName, angle);
    FRotateItem->setVisible(hasPicture);
    for (int i = 0; i < 4; ++i)
        FRotateMenus[i]->setChecked(hasPicture && Angles[i] == angle);
}

void TLinkPreviewForm::SetAngle(int angle)
{
    auto image = dynamic_cast<TImageFileLink *>(FLinkData);
    auto thing = dynamic_cast<TThingLink *>(FLinkData);
    if (!image && !thing)
        return;
    // Sent before the setter, so a listener still sees the old angle.
    emit LinkEditing(tr("リンクの回転"));
    if (image)
        image->SetRotateAngle(angle);
    else
        thing->SetPhotoRotate(angle);
    emit LinkEdited();
    if (isVisible())
        ShowLink();
    PostWindowMessage(MessageTarget(), WM_LINKS_CHANGED);
}

void TLinkPreviewForm::WindowMessage(TWindowMessage *message)
{
    if (message->Msg() == WM_LINKS_CHANGED && isVisible())
        ShowLink();
}

void TLinkPreviewForm::showEvent(QShowEvent *event)
{
    TDockingForm::showEvent(event);
    if (FImage->Picture().isNull())
        ShowLink();
}

void TLinkPreviewForm::ShowLink()
{
    QString stored;
    int angle = 0;
    // Other links (a text file, a track) leave the picture as it was.
    if (!LinkPicture(FLinkData, stored, angle) || stored.isEmpty())
        return;
    const QString fileName = LinkFilePath(stored);
    const QFileInfo info(fileName);
    // Clear comes first because SetMessage alone keeps any old picture on screen, and paintEvent
    // draws text only without a picture.
    if (!info.isFile()) {
        FImage->Clear();
        FImage->SetMessage(tr("ファイルが見つかりません\n%1").arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    if (!IsImageFile(fileName))
        return;
    const int turn = AngleToTurn(angle);
    if (angle != 0 && turn < 0)
        return;

    const TWaitCursor wait;
    // The file is read again when its name or modification time differs from the cache, or when
    // the cache holds no picture.
    if (fileName != FLoadedFile || info.lastModified() != FLoadedTime || FLoadedPicture.isNull()) {
        // The cache is emptied before reading, so a failed read leaves no name paired with an old
        // picture and the next call reads again.
        FLoadedFile.clear();
        FLoadedPicture = QImage();
        try {
            FLoadedPicture = LoadGraphicFile(fileName);
        } catch (const ENuvikError &e) {
            FImage->Clear();
            FImage->SetMessage(tr("ファイルを読み込めません\n%1").arg(e.Message()));
            return;
        }
        FLoadedFile = fileName;
        FLoadedTime = info.lastModified();
    }
    if (FLoadedPicture.isNull()) {
        FImage->Clear();
        return;
    }
    // The cache keeps the unturned picture, so each turn starts from the file's own orientation.
    FImage->SetPicture(angle == 0 ? FLoadedPicture : RotateBitmap(FLoadedPicture, turn));
}

void TLinkPreviewForm::OpenFile()
{
    auto file = dynamic_cast<TFileLink *>(FLinkData);
    if (file && !FImage->Picture().isNull())
        OpenPictureFile(this, file->FileName());
}

QObject *TLinkPreviewForm::MessageTarget() const
{
    if (FMessageTarget)
        return FMessageTarget;
    // Without a set target, messages go to the parent's top-level window, or to none when there is
    // no parent.
    return parentWidget() ? parentWidget()->window() : nullptr;
}
