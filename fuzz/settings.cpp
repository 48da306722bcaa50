// The settings file on any bytes: it reads without failing, every setting and the recent-files
// list come out of it, and writing is stable: the file written from what was read reads back
// to the same settings and the same bytes.
#include "settings/app_data.h"
#include "settings/history_menu_list.h"
#include "settings/ini_file.h"
#include "support/fuzz_check.h"

#include <cstdio>

namespace {

// Folders that do not exist: the settings never look at the machine's own.
TAppData MakeAppData()
{
    return TAppData(QStringLiteral("/nonexistent/nuvik-fuzz/program"), QStringLiteral("/nonexistent/nuvik-fuzz/data"));
}

// Everything the program reads from a settings file, written into a new one.
QByteArray Reread(const TIniFile &ini)
{
    TCategoryList categories;
    TAppData app = MakeAppData();
    app.SetCategoryList(&categories);
    app.Read(ini);
    THistoryMenuList history;
    try {
        history.LoadFrom(ini);
    } catch (const EConvertError &) {
        // A count that is no number leaves the list empty.
    }
    TIniFile out;
    app.Write(out);
    history.SaveTo(out);
    qDeleteAll(categories.Items());
    return out.SaveToBytes();
}

// Stops the run when two written settings files differ, showing the lines where they part.
void CheckSame(const QByteArray &first, const QByteArray &second, const char *what)
{
    if (first == second)
        return;
    const auto lines = [](const QByteArray &bytes) {
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2).split(QStringLiteral("\r\n"));
    };
    const QStringList a = lines(first);
    const QStringList b = lines(second);
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    std::fprintf(stderr, "%s: line %lld differs\nfirst:  %s\nsecond: %s\n", what, static_cast<long long>(at + 1),
                 qPrintable(a.value(at).left(200)), qPrintable(b.value(at).left(200)));
    FuzzFailure(what, __FILE__, __LINE__);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TIniFile ini;
    ini.LoadFromBytes(FuzzBytes(data, size));

    // The file itself: kept line by line, so writing what was read and reading it again
    // gives the same file.
    const QByteArray saved = ini.SaveToBytes();
    TIniFile again;
    again.LoadFromBytes(saved);
    CheckSame(saved, again.SaveToBytes(), "the file written from what was read reads back to the same file");

    const QByteArray settings = Reread(ini);
    TIniFile written;
    written.LoadFromBytes(settings);
    CheckSame(settings, Reread(written), "written settings read back to the same settings");
    return 0;
}
