#include "app/help_form.h"
#include "widgets/reading_order.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

// Resources of a static library are only linked in when something refers to them.
static void InitHelpResources()
{
    Q_INIT_RESOURCE(help);
}

namespace {

// Shows the guide's pictures at most as wide as the window usually is, so that a screenshot
// does not push the text sideways.
class TGuideBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    static constexpr int PictureWidth = 720;

    QVariant loadResource(int Type, const QUrl &Name) override
    {
        QVariant resource = QTextBrowser::loadResource(Type, Name);
        if (Type != QTextDocument::ImageResource)
            return resource;
        QImage picture;
        if (resource.canConvert<QByteArray>())
            picture.loadFromData(resource.toByteArray());
        if (picture.isNull() || picture.width() <= PictureWidth)
            return resource;
        return picture.scaledToWidth(PictureWidth, Qt::SmoothTransformation);
    }
};

} // namespace

QString THelpForm::GuideLanguage()
{
    // The translation names the folder of its guide, so that the guide follows the language
    // the program speaks; a language without a guide of its own gets the Japanese one.
    const QString language = tr("ja", "the folder of docs/guide holding the user's guide in this language");
    if (QFile::exists(QStringLiteral(":/help/guide/%1/index.md").arg(language)))
        return language;
    return QStringLiteral("ja");
}

QUrl THelpForm::GuideUrl()
{
    InitHelpResources();
    return QUrl(QStringLiteral("qrc:/help/guide/%1/index.md").arg(GuideLanguage()));
}

THelpForm::THelpForm(QWidget *Parent) : QDialog(Parent), FBrowser(new TGuideBrowser(this))
{
    TReadingOrder::Install(this);
    InitHelpResources();
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(tr("ヘルプ"));
    setModal(false);
    FBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    // Addresses on the web open in the user's browser; the guide's own pages open here.
    FBrowser->setOpenExternalLinks(true);
    FBrowser->setSource(GuideUrl(), QTextDocument::MarkdownResource);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FBrowser, 1);
    layout->addWidget(buttons);
    resize(820, 700);
}
