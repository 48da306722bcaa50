#pragma once
// Versions of a diary, for merging two versions written apart (on two computers between two
// syncs): which version both descend from, and a copy of it to merge against.
//
// A version is named by a code made from its bytes (the hash of its stamp), so that every
// computer names the same file alike. A file lists the versions it descends from, newest first,
// in its root's "前版": saving writes the version the diary was read from (or last saved as),
// followed by that version's own list. The common base of two versions is the newest version on
// one's list that is on the other's too.
//
// The program keeps copies of the versions it read or wrote in a folder of its own, named by
// their codes; only the newest are kept.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct TDiaryFileStamp;

// The code of the version a stamp describes; empty for an invalid stamp.
QString DiaryVersionCode(const TDiaryFileStamp &stamp);

// What a saved version lists as its ancestors: the version the diary was read from or last
// saved as (code), then that version's ancestors, at most MaxAncestors in all.
QStringList NextDiaryAncestors(const QString &code, const QStringList &ancestors);

class TDiaryVersions
{
public:
    static constexpr int MaxAncestors = 20;
    static constexpr int DefaultKeep = 8;

    // folder: where the copies go (created when first needed).
    explicit TDiaryVersions(const QString &folder, int keep = DefaultKeep);

    // Keeps a copy of the file, which is the version code, unless one is kept already; then
    // removes the oldest copies beyond the number kept. False when the copy could not be made
    // (the merge then has no base for it; nothing else depends on it).
    bool Keep(const QString &fileName, const QString &code);
    // The kept copy of a version; empty when there is none.
    QString Find(const QString &code) const;

    // The newest version both lines of descent share that has a kept copy; empty when none.
    // Each line is the version itself followed by its ancestors.
    QString CommonBase(const QStringList &mine, const QStringList &theirs) const;

private:
    QString FFolder;
    int FKeep;
};

// Conflict copies a sync tool left beside a diary: files of the same folder whose name starts
// with the diary's base name, speaks of a conflict ("my-diary.sync-conflict-20261213-101010-
// ABCDEFG.nvk", "my-diary (conflicted copy 2026-12-13).nvk") and ends in ".nvk". Sorted by name.
QStringList FindConflictCopies(const QString &diaryFileName);
