#include "app/help_form.h"

#include <QDialogButtonBox>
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

QUrl THelpForm::GuideUrl()
{
    return QUrl(QStringLiteral("qrc:/help/README.md"));
}

THelpForm::THelpForm(QWidget *Parent) : QDialog(Parent), FBrowser(new QTextBrowser(this))
{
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
