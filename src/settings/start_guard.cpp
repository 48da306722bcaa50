/*
 * Keeps the mark in the Start section of the settings file. Each call loads the file afresh and,
 * when it changes the mark, saves it at once through TIniFile.
 */
#include "settings/start_guard.h"

#include <QDir>
#include <QFileInfo>

#include "settings/ini_file.h"

TStartGuard::TStartGuard(const QString &iniFileName) : FIniFileName(iniFileName) {}

QString TStartGuard::LeftBehind() const
{
    TIniFile ini(FIniFileName);
    try {
        ini.Load();
    } catch (const EIniFileError &) {
        // An unreadable file counts as no mark.
        return QString();
    }
    return ini.ReadString(SectionName(), KeyName(), QString()).trimmed();
}

void TStartGuard::Begin(const QString &window)
{
    TIniFile ini(FIniFileName);
    ini.Load();
    if (ini.ReadString(SectionName(), KeyName(), QString()) == window)
        return;
    // UpdateFile needs the folder to exist, so it is made first.
    QDir().mkpath(QFileInfo(FIniFileName).absolutePath());
    ini.WriteString(SectionName(), KeyName(), window);
    ini.UpdateFile();
}

void TStartGuard::End()
{
    TIniFile ini(FIniFileName);
    if (!ini.Load() || !ini.ValueExists(SectionName(), KeyName()))
        return;
    ini.DeleteKey(SectionName(), KeyName());
    ini.UpdateFile();
}
