#pragma once
// The mark a start leaves in the settings file while it starts something that may end the
// whole process (the map's web engine): set just before, cleared once it is up. A program that
// finds the mark at its next start knows that the last one died there, and can begin without
// that window instead of dying the same way again.
//
// The mark is the key "Window" of the section "Start", holding the window's name. It is written
// to the file at once, keeping everything else in it.
#include <QString>

class TStartGuard
{
public:
    explicit TStartGuard(const QString &iniFileName);

    // The window whose start the last program did not see through; empty when none.
    QString LeftBehind() const;
    // Marks that Window is starting, in the file at once. Raises EIniFileError when the
    // settings file cannot be written.
    void Begin(const QString &window);
    // Clears the mark, when there is one. Raises EIniFileError when the file cannot be written.
    void End();

    static QString SectionName() { return QStringLiteral("Start"); }
    static QString KeyName() { return QStringLiteral("Window"); }

private:
    QString FIniFileName;
};
