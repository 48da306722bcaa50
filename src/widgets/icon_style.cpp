#include "widgets/icon_style.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace {
struct TQuickIconFiles
{
    QStyle::StandardPixmap Pixmap;
    // The files' common name in the style's images and the sizes (the number in the name) it
    // comes in, as the style itself reads them.
    const char *Name;
    int Sizes[3];
};

// The standard icons asked for while the main window is built and first painted.
constexpr TQuickIconFiles QuickIconFiles[] = {
    {QStyle::SP_TrashIcon, "trash", {16, 32, 128}},
    {QStyle::SP_DirOpenIcon, "diropen", {16, 0, 0}},
    {QStyle::SP_FileIcon, "file", {16, 32, 128}},
    {QStyle::SP_ToolBarHorizontalExtensionButton, "toolbar-ext-h", {8, 16, 32}},
    {QStyle::SP_ToolBarVerticalExtensionButton, "toolbar-ext-v", {5, 10, 20}},
    {QStyle::SP_FileDialogNewFolder, "newdirectory", {16, 32, 128}},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed", {16, 32, 128}},
    {QStyle::SP_FileDialogListView, "viewlist", {16, 32, 128}},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", {16, 32, 128}},
    {QStyle::SP_ArrowUp, "up", {16, 32, 128}},
    {QStyle::SP_ArrowDown, "down", {16, 32, 128}},
};

// The desktop's icon theme gives the standard icons where it has one; the fallback theme
// (hicolor) holds programs' own icons, not these.
bool DesktopHasIconTheme()
{
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}
} // namespace

TIconStyle::TIconStyle(QStyle *Base) : QProxyStyle(Base), FQuick(!DesktopHasIconTheme()) {}

QIcon TIconStyle::standardIcon(StandardPixmap Pixmap, const QStyleOption *Option, const QWidget *Widget) const
{
    if (FQuick) {
        auto found = FIcons.constFind(int(Pixmap));
        if (found != FIcons.constEnd())
            return *found;
        QIcon icon = QuickIcon(Pixmap);
        if (!icon.isNull())
            return FIcons.insert(int(Pixmap), icon).value();
    }
    return QProxyStyle::standardIcon(Pixmap, Option, Widget);
}

QIcon TIconStyle::QuickIcon(StandardPixmap Pixmap)
{
    for (const TQuickIconFiles &files : QuickIconFiles) {
        if (files.Pixmap != Pixmap)
            continue;
        QIcon icon;
        for (int size : files.Sizes) {
            if (size == 0)
                break;
            // Read as PNG, without asking the image format plugins.
            QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                    .arg(QLatin1String(files.Name))
                                    .arg(size),
                                "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            // Files of another Qt may be named otherwise: the style's own icon then.
            if (image.isNull())
                return QIcon();
            icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
    return QIcon();
}
