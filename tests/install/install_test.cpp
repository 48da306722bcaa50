// Installing this build as a desktop would: the programs, the menu entry that opens diaries,
// the icon and the diary file type, checked with the desktop's own tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "install/install_support.h"
#include "support/test_support.h"

TEST_F(InstallTest, InstallsTheProgramsTheMenuEntryTheIconAndTheFileType)
{
    QStringList programs{QStringLiteral("bin/nuvik")};
    if (NUVIK_HAS_CLI)
        programs << QStringLiteral("bin/nuvik-cli");
    for (const QString &program : programs) {
        const QFileInfo info(Path(program));
        EXPECT_TRUE(info.isFile() && info.isExecutable()) << program.toStdString();
    }
    for (const QString &file : {QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"),
                                QStringLiteral("share/icons/hicolor/scalable/apps/nuvik.svg"),
                                QStringLiteral("share/icons/hicolor/scalable/mimetypes/application-x-nuvik-diary.svg"),
                                QStringLiteral("share/mime/packages/nuvik.xml")})
        EXPECT_TRUE(QFileInfo(Path(file)).isFile()) << file.toStdString();
}

TEST_F(InstallTest, TheMenuEntryValidatesAndOpensDiaries)
{
    const QString entry = Path(QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"));
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate is missing (Debian desktop-file-utils)";
    const TRun validated = RunProgram(validator, {entry});
    EXPECT_EQ(validated.ExitCode, 0) << validated.Output.toStdString();
    // Hints are advice; warnings and errors are faults of the entry.
    EXPECT_FALSE(validated.Output.contains(QStringLiteral("error")) ||
                 validated.Output.contains(QStringLiteral("warning")))
        << validated.Output.toStdString();

    // A double-click hands the diary's path to the installed program, which the menu finds on
    // the path, under the icon installed beside it.
    const QStringList exec = EntryValue(entry, QStringLiteral("Exec")).split(QLatin1Char(' '));
    ASSERT_EQ(exec.size(), 2);
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + exec[0])).isExecutable()) << exec[0].toStdString();
    EXPECT_EQ(exec[1], QStringLiteral("%f"));
    EXPECT_TRUE(EntryValue(entry, QStringLiteral("MimeType")).split(QLatin1Char(';')).contains(QStringLiteral("application/x-nuvik-diary")));
    const QString icon = EntryValue(entry, QStringLiteral("Icon"));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("share/icons/hicolor/scalable/apps/") + icon + QStringLiteral(".svg"))).isFile());
    EXPECT_EQ(EntryValue(entry, QStringLiteral("Name[ja]")), QStringLiteral("ヌビク"));
}

TEST_F(InstallTest, DiariesAreKnownByTheirNameAndByTheirRootElement)
{
    // The file-type database as a system with the package installed holds it: the system's
    // common definitions (XML, text) and the installed one, built into one database by the
    // desktop's own tool.
    // (One database, as on a real system: Qt 6.4 lets a later folder's weaker magic override an
    // earlier folder's match, so two folders would prove nothing about an installed system.)
    const QTemporaryDir system;
    const QString mime = system.filePath(QStringLiteral("mime"));
    ASSERT_TRUE(QDir().mkpath(mime + QStringLiteral("/packages")));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/mime/packages/freedesktop.org.xml"),
                            mime + QStringLiteral("/packages/freedesktop.org.xml")));
    ASSERT_TRUE(QFile::copy(Path(QStringLiteral("share/mime/packages/nuvik.xml")),
                            mime + QStringLiteral("/packages/nuvik.xml")));
    // Only that database is searched, by the tool and by the program.
    qputenv("XDG_DATA_HOME", system.path().toUtf8());
    qputenv("XDG_DATA_DIRS", system.path().toUtf8());
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    ASSERT_FALSE(updater.isEmpty()) << "update-mime-database is missing (Debian shared-mime-info)";
    const TRun updated = RunProgram(updater, {mime});
    ASSERT_EQ(updated.ExitCode, 0) << updated.Output.toStdString();
    EXPECT_TRUE(updated.Output.trimmed().isEmpty()) << updated.Output.toStdString();
    EXPECT_TRUE(QFileInfo(mime + QStringLiteral("/application/x-nuvik-diary.xml")).isFile());
    // The root-element rule made it into the database, where desktops read it from.
    QFile namespaces(mime + QStringLiteral("/XMLnamespaces"));
    ASSERT_TRUE(namespaces.open(QIODevice::ReadOnly));
    EXPECT_TRUE(namespaces.readAll().contains(" nuvik application/x-nuvik-diary"));

    // Asked as a program asks: by name, and by content for a diary whose name says nothing.
    const QMimeDatabase db;
    EXPECT_EQ(db.mimeTypeForFile(QStringLiteral("/nowhere/my diary.nvk"), QMimeDatabase::MatchExtension).name(),
              QStringLiteral("application/x-nuvik-diary"));
    QFile sample(TestDataPath(QStringLiteral("file/reference.nvk")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly)) << sample.fileName().toStdString();
    const QMimeType byContent = db.mimeTypeForData(sample.readAll());
    EXPECT_EQ(byContent.name(), QStringLiteral("application/x-nuvik-diary"));
    EXPECT_TRUE(byContent.inherits(QStringLiteral("application/xml")));
    // Other XML stays what it was.
    EXPECT_EQ(db.mimeTypeForData(QByteArray("<?xml version=\"1.0\"?><gpx version=\"1.1\"/>")).name(),
              QStringLiteral("application/xml"));
}
