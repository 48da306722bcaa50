#pragma once
// The language of the windows: the program's own texts and Qt's (the file dialogs, the
// standard buttons of message boxes, the calendar's month and day names, Qt's error
// messages) speak the chosen language while this object lives.
#include "settings/language.h"

class TProgramLanguage : public TLanguageTranslations
{
public:
    // The locale of the program's source texts.
    static QLocale Locale() { return ProgramLanguage::LocaleOf(ProgramLanguage::Japanese); }

    explicit TProgramLanguage(QCoreApplication &App, const QString &Folder = QtTranslationsFolder(),
                              const QString &Language = ProgramLanguage::Japanese)
        : TLanguageTranslations(App, Language, Folder)
    {
    }
};
