#pragma once
// The program speaks Japanese. Qt's own texts (the file dialogs, the standard buttons of message
// boxes, the calendar's month and day names, Qt's error messages) would otherwise speak the
// language Qt was built with, so they are made to speak the program's language too: Qt's
// translations for it are installed and it becomes the default locale.
#include <QLocale>
#include <QString>
#include <memory>
#include <vector>

class QCoreApplication;
class QTranslator;

class TProgramLanguage
{
public:
    // The language of the program's own texts.
    static QLocale Locale() { return QLocale(QLocale::Japanese, QLocale::Japan); }
    // Where the system keeps Qt's translations.
    static QString QtTranslationsFolder();

    // Installs Qt's translations found in Folder into App and sets the default locale. Missing
    // translations leave Qt's texts as they are; the program runs all the same.
    explicit TProgramLanguage(QCoreApplication &App, const QString &Folder = QtTranslationsFolder());
    // Takes the translations out again and puts the previous default locale back.
    ~TProgramLanguage();
    TProgramLanguage(const TProgramLanguage &) = delete;
    TProgramLanguage &operator=(const TProgramLanguage &) = delete;

    // Whether Qt's translations were found and installed.
    bool IsQtTranslated() const { return !FTranslators.empty(); }

private:
    QCoreApplication &FApp;
    QLocale FPreviousLocale;
    std::vector<std::unique_ptr<QTranslator>> FTranslators;
};
