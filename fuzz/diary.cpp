// The diary reader on any bytes, and the writer on whatever the reader accepted: a diary that
// loaded is saved, the saved bytes load again and save to exactly the same bytes. A reader
// error must be the reader's own EDiaryFileError; anything else escaping is a finding.
#include "file/day_data_file.h"
#include "model/child_window_info.h"
#include "model/diary.h"
#include "support/fuzz_check.h"

namespace {

// A fresh document with the worker that reads into it and writes it.
struct TFuzzDiary
{
    Diary Document;
    TChildWindowInfo ChildWindows;
    TDayDataFile File;

    TFuzzDiary()
    {
        File.SetFileName(QStringLiteral("fuzz.nvk"));
        File.SetDayDataList(&Document.DayDataList());
        File.SetCategoryInfoList(&Document.CategoryInfoList());
        File.SetFileList(&Document.FileList());
        File.SetThingList(&Document.ThingList());
        File.SetPersonList(&Document.PersonList());
        File.SetMultiDayGraphInfo(Document.MultiGraphInfo1());
        File.SetMultiDayGraphInfo2(Document.MultiGraphInfo2());
        File.SetChildWindowInfo(&ChildWindows);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzFixEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFuzzDiary first;
    try {
        first.File.Load(FuzzBytes(data, size));
    } catch (const EDiaryFileError &) {
        return 0;
    }
    const QByteArray saved = first.File.SaveToBytes();

    TFuzzDiary second;
    try {
        second.File.Load(saved);
    } catch (const EDiaryFileError &e) {
        std::fprintf(stderr, "a saved diary does not load: %s\n", e.what());
        FUZZ_CHECK(!"a saved diary loads");
    }
    const QByteArray again = second.File.SaveToBytes();
    if (again != saved) {
        qsizetype at = 0;
        while (at < saved.size() && at < again.size() && saved[at] == again[at])
            ++at;
        std::fprintf(stderr, "first save:  ...%s\nsecond save: ...%s\n", saved.mid(qMax<qsizetype>(0, at - 80), 200).constData(),
                     again.mid(qMax<qsizetype>(0, at - 80), 200).constData());
    }
    FUZZ_CHECK(again == saved);
    return 0;
}
