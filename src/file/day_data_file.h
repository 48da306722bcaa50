#pragma once
// The diary file (".nvk"): an XML document "nuvik" Ver="0.1" holding the days with their
// actions, the 17 category settings, the file, thing and person lists, the graph selections,
// the main window's bounds and the child-window layout.
//
// TDayDataFile is a short-lived worker: the caller hands it the lists and values, calls Save
// or Load and reads the loaded values back. It owns none of the lists it is given. Load fills
// the given lists as it goes; an aborted load leaves them as far as they were read, so a
// caller that must not lose its diary loads into fresh lists (see diary_io.h). The document
// itself is written by diary_writer and read by diary_reader; the values of single attributes
// are encoded by diary_xml.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "file/diary_file_stamp.h"
#include "file/diary_xml.h"

class QCryptographicHash;
class QIODevice;
class TDayDataList;
class TCategoryInfoList;
class TLinkDataList;
class TGraphInfo;
class TChildWindowInfo;

// The lists a document may hold; a load reports which ones it reread.
enum TDiaryFileList { dlDays = 1, dlFiles = 2, dlThings = 4, dlPersons = 8 };

// Told each problem of a load that goes on past them (see TDayDataFile::SetProblemHandler).
using TDiaryProblemHandler = std::function<void(const EDiaryFileError &problem)>;

class TDayDataFile
{
public:
    TDayDataFile();

    QString FileName() const { return FFileName; }
    void SetFileName(const QString &value) { FFileName = value; }

    TDayDataList *DayDataList() const { return FDayDataList; }
    void SetDayDataList(TDayDataList *value) { FDayDataList = value; }
    TCategoryInfoList *CategoryInfoList() const { return FCategoryInfoList; }
    void SetCategoryInfoList(TCategoryInfoList *value) { FCategoryInfoList = value; }
    TLinkDataList *FileList() const { return FFileList; }
    void SetFileList(TLinkDataList *value) { FFileList = value; }
    TLinkDataList *ThingList() const { return FThingList; }
    void SetThingList(TLinkDataList *value) { FThingList = value; }
    TLinkDataList *PersonList() const { return FPersonList; }
    void SetPersonList(TLinkDataList *value) { FPersonList = value; }

    QString ComboCategory() const { return FComboCategory; }
    void SetComboCategory(const QString &value) { FComboCategory = value; }
    QString DayGraphCategory() const { return FDayGraphCategory; }
    void SetDayGraphCategory(const QString &value) { FDayGraphCategory = value; }
    QString MonthGraphCategory() const { return FMonthGraphCategory; }
    void SetMonthGraphCategory(const QString &value) { FMonthGraphCategory = value; }
    QString YearGraphCategory() const { return FYearGraphCategory; }
    void SetYearGraphCategory(const QString &value) { FYearGraphCategory = value; }
    QString MultiDayGraphCategory() const { return FMultiDayGraphCategory; }
    void SetMultiDayGraphCategory(const QString &value) { FMultiDayGraphCategory = value; }
    QString MultiDayGraphCategory2() const { return FMultiDayGraphCategory2; }
    void SetMultiDayGraphCategory2(const QString &value) { FMultiDayGraphCategory2 = value; }
    int MultiDayGraphRecordKind() const { return FMultiDayGraphRecordKind; }
    void SetMultiDayGraphRecordKind(int value) { FMultiDayGraphRecordKind = value; }
    int MultiDayGraphRecordKind2() const { return FMultiDayGraphRecordKind2; }
    void SetMultiDayGraphRecordKind2(int value) { FMultiDayGraphRecordKind2 = value; }
    TGraphInfo *MultiDayGraphInfo() const { return FMultiDayGraphInfo; }
    void SetMultiDayGraphInfo(TGraphInfo *value) { FMultiDayGraphInfo = value; }
    TGraphInfo *MultiDayGraphInfo2() const { return FMultiDayGraphInfo2; }
    void SetMultiDayGraphInfo2(TGraphInfo *value) { FMultiDayGraphInfo2 = value; }

    // Main window bounds: written from these values; a load hands the stored ones back here.
    int Left() const { return FLeft; }
    void SetLeft(int value) { FLeft = value; }
    int Top() const { return FTop; }
    void SetTop(int value) { FTop = value; }
    int Width() const { return FWidth; }
    void SetWidth(int value) { FWidth = value; }
    int Height() const { return FHeight; }
    void SetHeight(int value) { FHeight = value; }

    TChildWindowInfo *ChildWindowInfo() const { return FChildWindowInfo; }
    void SetChildWindowInfo(TChildWindowInfo *value) { FChildWindowInfo = value; }

    // The versions the document descends from, newest first (see diary_versions.h); written as
    // the root's "前版", which older readers pass over. A load hands the stored ones back here.
    const QStringList &Ancestors() const { return FAncestors; }
    void SetAncestors(const QStringList &value) { FAncestors = value; }

    // Writes the document to FileName through a temporary file that replaces the old one only
    // when everything was written; on failure the old file is left as it was and an
    // EDiaryFileError names the file.
    void Save();
    // Writes the document to a device (UTF-8).
    void Save(QIODevice &device);
    // The document as bytes.
    QByteArray SaveToBytes();

    // Reads FileName. A missing file, text that is not XML, or XML that is no diary (another
    // root and none of the diary's sections) raises before any list is touched.
    void Load();
    // Reads a document held in memory; FileName only names it in error messages.
    void Load(const QByteArray &data);
    // Without a handler the first problem ends a load. With one, a load goes on past what it
    // cannot read and tells the handler each problem, naming the file, line and element: an
    // element with a missing or malformed value (a day, list entry or category settings object
    // is then left out, an action keeps what could be read of it), a link code that names no
    // entry, and a day whose date an earlier day already has. A file that cannot be read, is no
    // XML or is no diary still raises. For checking a file, not for opening it.
    void SetProblemHandler(TDiaryProblemHandler handler) { FProblemHandler = std::move(handler); }
    const TDiaryProblemHandler &ProblemHandler() const { return FProblemHandler; }

    // With stamping on, Load() and Save() of the file take its stamp: the file as read or
    // written (see diary_file_stamp.h). Off by default: hashing the bytes costs a fifth of a
    // load, which only a caller that saves over the file again needs.
    void SetIsStamped(bool value) { FIsStamped = value; }
    // The file as the last Load() read it or the last Save() wrote it; not valid without
    // stamping, nor after a load or save of a device or of bytes.
    const TDiaryFileStamp &Stamp() const { return FStamp; }

    // Whether the last load reread the list (its section was present); lists whose section is
    // absent keep their content.
    bool IsListLoaded(TDiaryFileList list) const { return (FLoadedLists & list) != 0; }
    void SetListLoaded(TDiaryFileList list) { FLoadedLists |= list; }

private:
    void LoadBuffer(QByteArray &data, TDiaryXmlReader &reader);
    // Writes the document to a device, feeding hash with the bytes; returns their number.
    qint64 SaveTo(QIODevice &device, QCryptographicHash *hash);

    QString FFileName;
    TDayDataList *FDayDataList = nullptr;
    TCategoryInfoList *FCategoryInfoList = nullptr;
    TLinkDataList *FFileList = nullptr;
    TLinkDataList *FThingList = nullptr;
    TLinkDataList *FPersonList = nullptr;
    QString FComboCategory;
    QString FDayGraphCategory;
    QString FMonthGraphCategory;
    QString FYearGraphCategory;
    QString FMultiDayGraphCategory;
    QString FMultiDayGraphCategory2;
    int FMultiDayGraphRecordKind = 0;
    int FMultiDayGraphRecordKind2 = 0;
    TGraphInfo *FMultiDayGraphInfo = nullptr;
    TGraphInfo *FMultiDayGraphInfo2 = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    TChildWindowInfo *FChildWindowInfo = nullptr;
    QStringList FAncestors;
    int FLoadedLists = 0;
    TDiaryProblemHandler FProblemHandler;
    bool FIsStamped = false;
    TDiaryFileStamp FStamp;
};
