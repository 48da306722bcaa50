// What a distribution asks of Nuvik beyond the programs: manual pages that render and keep up
// with the command-line program, software-centre metadata that validates, the licence and the
// changelog, and a Debian package in which Debian's own checker finds no fault.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "cli/cli_error.h"
#include "install/install_support.h"
#include "support/test_support.h"

namespace {

// Lintian's warnings that this package may keep, each with the reason in one line. Anything
// else it reports as an error or a warning is a fault of the package.
const QMap<QString, QString> JustifiedLintianTags = {};

QString Tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// A manual page as man shows it, in lines of the given width. Hyphenated words are joined
// again and every kind of hyphen and minus is a plain "-", as typed on a command line.
TRun RenderManualPage(const QString &page, int width)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANWIDTH"), QString::number(width));
    environment.remove(QStringLiteral("MANPAGER"));
    environment.remove(QStringLiteral("PAGER"));
    TRun run = RunProgram(Tool("man"), {QStringLiteral("--warnings"), QStringLiteral("-l"), page}, true, environment);
    run.Output.replace(QRegularExpression(QStringLiteral("\u2010\n *")), QString());
    run.Output.replace(QChar(0x2010), QLatin1Char('-'));
    run.Output.replace(QChar(0x2212), QLatin1Char('-'));
    return run;
}

// The text of each section of a rendered manual page (headings at the left margin), or of
// each subsection of one section (headings indented by three spaces).
QMap<QString, QString> Sections(const QString &rendered, const QString &ofSection = QString())
{
    static const QRegularExpression sectionHeading(QStringLiteral("^([A-Z][A-Z ]*)$"));
    static const QRegularExpression subsectionHeading(QStringLiteral("^   (\\S.*)$"));
    QMap<QString, QString> sections;
    QString section;
    QString current;
    for (const QString &line : rendered.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch sectionMatch = sectionHeading.match(line);
        if (sectionMatch.hasMatch()) {
            section = sectionMatch.captured(1);
            current = ofSection.isEmpty() ? section : QString();
            continue;
        }
        if (!ofSection.isEmpty()) {
            if (section != ofSection)
                continue;
            const QRegularExpressionMatch subsectionMatch = subsectionHeading.match(line);
            if (subsectionMatch.hasMatch()) {
                current = subsectionMatch.captured(1).trimmed();
                sections[current];
                continue;
            }
        }
        if (!current.isEmpty())
            sections[current] += line + QLatin1Char('\n');
    }
    return sections;
}

// The options a text names: "--name" and "-n", but not the dashes inside words and dates.
QSet<QString> OptionsIn(const QString &text)
{
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--[a-z][a-z-]*[a-z]|-[a-z])(?![\\w-])"));
    QSet<QString> options;
    for (const QRegularExpressionMatch &match : option.globalMatch(text))
        options << match.captured(1);
    return options;
}

std::string Listed(QSet<QString> set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST_F(InstallTest, InstallsTheManualPagesTheMetadataTheLicenceAndTheChangelog)
{
    QStringList files{QStringLiteral("share/man/man1/nuvik.1.gz"),
                      QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"),
                      QStringLiteral("share/doc/nuvik/copyright"), QStringLiteral("share/doc/nuvik/changelog.gz")};
    if (NUVIK_HAS_CLI)
        files << QStringLiteral("share/man/man1/nuvik-cli.1.gz");
    for (const QString &file : files)
        EXPECT_TRUE(QFileInfo(Path(file)).isFile()) << file.toStdString();

    // The changelog begins with this version, in the form Debian's tools read.
    const TRun changelog = RunProgram(Tool("gzip"), {QStringLiteral("-dc"), Path(QStringLiteral("share/doc/nuvik/changelog.gz"))});
    ASSERT_EQ(changelog.ExitCode, 0) << changelog.Output.toStdString();
    EXPECT_TRUE(changelog.Output.startsWith(QStringLiteral("nuvik (" NUVIK_VERSION ") unstable; urgency=medium\n")))
        << changelog.Output.toStdString();
    // The licence names Nuvik's own and that of each piece built into the programs.
    const QString copyright = QString::fromUtf8(ReadBytes(Path(QStringLiteral("share/doc/nuvik/copyright"))));
    for (const char *text : {"Upstream-Name: Nuvik", "License: GPL-3+", "Leaflet", "pugixml"})
        EXPECT_TRUE(copyright.contains(QString::fromLatin1(text))) << text;
}

TEST_F(InstallTest, TheSoftwareCentreMetadataValidatesAndBelongsToTheMenuEntry)
{
    if (Tool("appstreamcli").isEmpty())
        GTEST_SKIP() << "appstreamcli is missing (Debian appstream; scripts/deps.sh installs it)";
    const QString metainfo = Path(QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"));
    const TRun validated = RunProgram(Tool("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    EXPECT_EQ(validated.ExitCode, 0) << validated.Output.toStdString();
    // Errors, warnings and infos are faults; only pedantic remarks may stay.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("^[EWI]: "), QRegularExpression::MultilineOption)
                     .match(validated.Output)
                     .hasMatch())
        << validated.Output.toStdString();

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(metainfo.toLocal8Bit().constData()));
    const pugi::xml_node component = document.child("component");
    EXPECT_EQ(QString::fromUtf8(component.child_value("id")), AppId);
    // The menu entry it describes is the one installed.
    const QString launchable = QString::fromUtf8(component.child_value("launchable"));
    EXPECT_EQ(launchable, AppId + QStringLiteral(".desktop"));
    const QString entry = Path(QStringLiteral("share/applications/") + launchable);
    EXPECT_TRUE(QFileInfo(entry).isFile()) << entry.toStdString();
    // This version is the newest release.
    EXPECT_STREQ(component.child("releases").child("release").attribute("version").value(), NUVIK_VERSION);
    // What it says the package provides is installed.
    for (const pugi::xml_node binary : component.child("provides").children("binary"))
        EXPECT_TRUE(QFileInfo(Path(QStringLiteral("bin/") + QString::fromUtf8(binary.child_value()))).isExecutable())
            << binary.child_value();
    const QStringList types = EntryValue(entry, QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const pugi::xml_node type : component.child("provides").children("mediatype"))
        EXPECT_TRUE(types.contains(QString::fromUtf8(type.child_value()))) << type.child_value();
    // Each screenshot is a picture of docs/, where the published copies come from.
    int screenshots = 0;
    for (const pugi::xml_node screenshot : component.child("screenshots").children("screenshot")) {
        const QString image = QString::fromUtf8(screenshot.child_value("image"));
        const QString docs = QStringLiteral(NUVIK_SOURCE_DIR "/docs/") + image.section(QLatin1Char('/'), -1);
        EXPECT_TRUE(QFileInfo(docs).isFile()) << image.toStdString();
        ++screenshots;
    }
    EXPECT_GT(screenshots, 0);
}

TEST_F(InstallTest, TheManualPagesRender)
{
    if (Tool("man").isEmpty())
        GTEST_SKIP() << "man is missing (Debian man-db; scripts/deps.sh installs it)";
    QStringList programs{QStringLiteral("nuvik")};
    if (NUVIK_HAS_CLI)
        programs << QStringLiteral("nuvik-cli");
    for (const QString &program : programs) {
        SCOPED_TRACE(program.toStdString());
        const TRun rendered = RenderManualPage(Path(QStringLiteral("share/man/man1/%1.1.gz").arg(program)), 80);
        EXPECT_EQ(rendered.ExitCode, 0) << rendered.Errors.toStdString();
        // Troff's warnings, such as an unknown request or a line it cannot fit.
        EXPECT_TRUE(rendered.Errors.trimmed().isEmpty()) << rendered.Errors.toStdString();
        const QMap<QString, QString> sections = Sections(rendered.Output);
        for (const char *section : {"NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "SEE ALSO"})
            EXPECT_TRUE(sections.contains(QString::fromLatin1(section))) << section;
        EXPECT_TRUE(sections.value(QStringLiteral("NAME")).trimmed().startsWith(program + QStringLiteral(" - ")))
            << sections.value(QStringLiteral("NAME")).toStdString();
        // The footer names this version.
        EXPECT_TRUE(rendered.Output.contains(QStringLiteral("Nuvik " NUVIK_VERSION))) << rendered.Output.toStdString();
    }
}

// The page is written by hand, so the program's own help says what it must hold: every command
// with its options, and nothing the program no longer has.
TEST_F(InstallTest, TheCommandLineManualPageShowsEveryCommandWithItsOptionsAndExitCodes)
{
    if (!NUVIK_HAS_CLI)
        GTEST_SKIP() << "nuvik-cli is not built";
    if (Tool("man").isEmpty())
        GTEST_SKIP() << "man is missing (Debian man-db; scripts/deps.sh installs it)";
    const QString cli = Path(QStringLiteral("bin/nuvik-cli"));
    const TRun help = RunProgram(cli, {QStringLiteral("--help")}, true);
    ASSERT_EQ(help.ExitCode, 0) << help.Errors.toStdString();
    // The help lists each command on a line of its own: its name, then its summary.
    QStringList commands;
    static const QRegularExpression commandLine(QStringLiteral("^  ([a-z][a-z-]*)  +\\S"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : commandLine.globalMatch(help.Output))
        commands << match.captured(1);
    ASSERT_FALSE(commands.isEmpty()) << help.Output.toStdString();

    // Wide lines, so that no option is broken at the end of one.
    const TRun rendered = RenderManualPage(Path(QStringLiteral("share/man/man1/nuvik-cli.1.gz")), 250);
    ASSERT_EQ(rendered.ExitCode, 0) << rendered.Errors.toStdString();
    const QMap<QString, QString> sections = Sections(rendered.Output);
    const QMap<QString, QString> subsections = Sections(rendered.Output, QStringLiteral("COMMANDS"));
    EXPECT_EQ(QStringList(subsections.keys()), [&] { QStringList sorted = commands; sorted.sort(); return sorted; }())
        << "the page's commands differ from those of nuvik-cli --help";

    // The options of the program itself.
    const QSet<QString> programOptions = OptionsIn(help.Output);
    const QSet<QString> pageProgramOptions = OptionsIn(sections.value(QStringLiteral("OPTIONS")));
    EXPECT_TRUE(pageProgramOptions.contains(programOptions))
        << "help: " << Listed(programOptions) << "; page: " << Listed(pageProgramOptions);

    for (const QString &command : commands) {
        SCOPED_TRACE(command.toStdString());
        const TRun commandHelp = RunProgram(cli, {command, QStringLiteral("--help")}, true);
        ASSERT_EQ(commandHelp.ExitCode, 0) << commandHelp.Errors.toStdString();
        const QSet<QString> options = OptionsIn(commandHelp.Output);
        const QSet<QString> documented = OptionsIn(subsections.value(command));
        EXPECT_EQ(documented, options) << "help: " << Listed(options) << "; page: " << Listed(documented);
    }

    // Each exit code at the head of a paragraph, followed by what it means.
    const QString exitStatus = sections.value(QStringLiteral("EXIT STATUS"));
    for (const int code : {ceDone, ceInputError, ceUsageError})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^ +%1\\s+\\S").arg(code), QRegularExpression::MultilineOption)
                        .match(exitStatus)
                        .hasMatch())
            << code << " in\n" << exitStatus.toStdString();
}

// Both programs give the one version of the build, and the window program's page documents
// the switches its own help lists. Neither needs a display for this.
TEST_F(InstallTest, TheProgramsGiveTheirVersionAndTheWindowProgramsPageItsHelp)
{
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        noDisplay.remove(QString::fromLatin1(name));
    QStringList programs{QStringLiteral("nuvik")};
    if (NUVIK_HAS_CLI)
        programs << QStringLiteral("nuvik-cli");
    for (const QString &program : programs) {
        SCOPED_TRACE(program.toStdString());
        const TRun version = RunProgram(Path(QStringLiteral("bin/") + program), {QStringLiteral("--version")}, true, noDisplay);
        EXPECT_EQ(version.ExitCode, 0) << version.Errors.toStdString();
        EXPECT_EQ(version.Output, program + QStringLiteral(" " NUVIK_VERSION "\n"));
    }

    const TRun help = RunProgram(Path(QStringLiteral("bin/nuvik")), {QStringLiteral("--help")}, true, noDisplay);
    ASSERT_EQ(help.ExitCode, 0) << help.Errors.toStdString();
    const QSet<QString> options = OptionsIn(help.Output);
    EXPECT_TRUE(options.contains(QStringLiteral("--help")) && options.contains(QStringLiteral("--version")))
        << help.Output.toStdString();
    EXPECT_TRUE(help.Output.contains(QStringLiteral("-APPDATAFOLDER"))) << help.Output.toStdString();
    if (Tool("man").isEmpty())
        GTEST_SKIP() << "man is missing (Debian man-db; scripts/deps.sh installs it)";
    const TRun rendered = RenderManualPage(Path(QStringLiteral("share/man/man1/nuvik.1.gz")), 250);
    ASSERT_EQ(rendered.ExitCode, 0) << rendered.Errors.toStdString();
    const QString page = Sections(rendered.Output).value(QStringLiteral("OPTIONS"));
    EXPECT_TRUE(OptionsIn(page).contains(options)) << "help: " << Listed(options) << "; page: " << Listed(OptionsIn(page));
    EXPECT_TRUE(page.contains(QStringLiteral("-APPDATAFOLDER")));
}

// Builds the Debian package as a user would (cpack -G DEB), into a folder of its own, and has
// lintian check it.
TEST(PackageTest, ThePackageBuildsAndLintianFindsNoFault)
{
    for (const char *tool : {"lintian", "dpkg-deb", "dpkg-shlibdeps"})
        if (Tool(tool).isEmpty())
            GTEST_SKIP() << tool << " is missing (Debian lintian and dpkg-dev; scripts/deps.sh installs them)";
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const TRun packed = RunProgram(QStringLiteral(NUVIK_CPACK_COMMAND),
                                   {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                    QStringLiteral(NUVIK_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), folder.path()});
    ASSERT_EQ(packed.ExitCode, 0) << packed.Output.toStdString();
    const QString package = folder.filePath(QStringLiteral("nuvik_" NUVIK_VERSION "_amd64.deb"));
    ASSERT_TRUE(QFileInfo(package).isFile()) << packed.Output.toStdString();

    const TRun contents = RunProgram(Tool("dpkg-deb"), {QStringLiteral("--contents"), package}, true);
    ASSERT_EQ(contents.ExitCode, 0) << contents.Errors.toStdString();
    for (const QString &file :
         {QStringLiteral("./usr/bin/nuvik"), QStringLiteral("./usr/share/man/man1/nuvik.1.gz"),
          QStringLiteral("./usr/share/applications/") + AppId + QStringLiteral(".desktop"),
          QStringLiteral("./usr/share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"),
          QStringLiteral("./usr/share/doc/nuvik/copyright"), QStringLiteral("./usr/share/doc/nuvik/changelog.gz")})
        EXPECT_TRUE(contents.Output.contains(QLatin1Char(' ') + file + QLatin1Char('\n'))) << file.toStdString();

    // libheif is loaded with the first HEIC photo, so no library the programs link names it.
    const TRun depends = RunProgram(Tool("dpkg-deb"), {QStringLiteral("--field"), package, QStringLiteral("Depends")}, true);
    EXPECT_TRUE(depends.Output.contains(QRegularExpression(QStringLiteral("(^|, )libheif\\d")))) << depends.Output.toStdString();

    // Lintian says on standard error that it runs as root, as CI does; its findings come on
    // standard output, one a line: "E: nuvik: tag details".
    const TRun checked = RunProgram(Tool("lintian"), {package}, true);
    static const QRegularExpression finding(QStringLiteral("^([EW]): nuvik(?: \\(\\w+\\))?: (\\S+)"),
                                            QRegularExpression::MultilineOption);
    QStringList faults;
    for (const QRegularExpressionMatch &match : finding.globalMatch(checked.Output))
        if (match.captured(1) == QLatin1String("E") || !JustifiedLintianTags.contains(match.captured(2)))
            faults << match.captured(0);
    EXPECT_TRUE(faults.isEmpty()) << checked.Output.toStdString();
    // Lintian ends with 1 on an error and with 2 when it could not check the package at all.
    EXPECT_EQ(checked.ExitCode, 0) << checked.Output.toStdString() << checked.Errors.toStdString();
}
