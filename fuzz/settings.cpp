// The settings file on any bytes: it reads without failing, every setting and the recent-files
// list come out of it, and writing is stable: the file written from what was read reads back
// to the same settings and the same bytes.
#include "settings/app_data.h"
#include "settings/history_menu_list.h"
#include "settings/ini_file.h"
#include "support/fuzz_check.h"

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
    FUZZ_CHECK(again.SaveToBytes() == saved);

    const QByteArray settings = Reread(ini);
    TIniFile written;
    written.LoadFromBytes(settings);
    FUZZ_CHECK(Reread(written) == settings);
    return 0;
}
