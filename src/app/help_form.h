#pragma once
// The user's guide shipped inside the program (docs/guide/<language>/index.md, with its
// pictures), in the language the program speaks, shown in a window of its own that stays open
// beside the main window.
#include <QDialog>

class QTextBrowser;

class THelpForm : public QDialog
{
    Q_OBJECT
public:
    explicit THelpForm(QWidget *Parent = nullptr);

    QTextBrowser *Browser() const { return FBrowser; }

    // The language of the guide shown: "en" or "ja".
    static QString GuideLanguage();
    // Where that guide lives in the program's resources.
    static QUrl GuideUrl();

private:
    QTextBrowser *FBrowser;
};
