#pragma once
// Three-way merge of two versions of one diary, as a diary kept in a synced folder and written
// on two computers between two syncs leaves them.
//
// The base is the version both started from, "mine" the one open here, "theirs" the other
// (the file someone else wrote meanwhile, or a sync tool's conflict copy). Days are matched by
// date, actions by their code (see act_code.h) wherever they stand, links by their code, the
// category settings by kind. A change made on one side only is taken; the same change made on
// both sides is taken once; a memo takes the lines added on both sides. What both sides changed
// differently, or what one side deleted and the other changed, is a conflict: the caller
// chooses a side for each (or for all) before the merged diary is built.
//
// Nothing given is changed: the merged diary is a new document of its own.
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "model/errors.h"

class Diary;

// Two versions that cannot be merged: they share no action, so they are not copies of one
// diary.
class EDiaryMergeError : public ENuvikError
{
public:
    using ENuvikError::ENuvikError;
};

enum TMergeSide { msNone, msMine, msTheirs };

// One item both sides changed differently, for the user to decide.
struct TMergeConflict
{
    enum TKind { mkAction, mkDay, mkFile, mkThing, mkPerson, mkCategory };
    TKind Kind = mkAction;
    // What the item is, as the program names it: "2026/12/13 ジョギング「朝ラン」".
    QString Title;
    // The item on each side, one "field: value" line each; empty for a side that deleted it.
    QStringList Mine;
    QStringList Theirs;
    // The fields that differ, by their shown names.
    QStringList Fields;
    bool IsDeletedMine = false;
    bool IsDeletedTheirs = false;
    TMergeSide Choice = msNone;
};

// What a merge took from each side, for the message after it.
struct TMergeCounts
{
    int ActionsFromTheirs = 0;  // added, changed or deleted as theirs had it
    int DaysFromTheirs = 0;     // weather or memo
    int LinksFromTheirs = 0;    // files, things, persons
    int CategoriesFromTheirs = 0;
    bool IsChanged() const;     // whether the result differs from mine
};

class TDiaryMerge
{
    Q_DECLARE_TR_FUNCTIONS(TDiaryMerge)
public:
    // Compares the three versions. theirsName names the other version in the error raised when
    // it shares no action with base (EDiaryMergeError).
    TDiaryMerge(const Diary &base, const Diary &mine, const Diary &theirs, const QString &theirsName = QString());
    ~TDiaryMerge();
    TDiaryMerge(const TDiaryMerge &) = delete;
    TDiaryMerge &operator=(const TDiaryMerge &) = delete;

    // The conflicts in diary order (categories, lists, then days by date); set Choice on each.
    std::vector<TMergeConflict> &Conflicts();
    const std::vector<TMergeConflict> &Conflicts() const;
    // Chooses one side for every conflict.
    void ChooseAll(TMergeSide side);
    bool IsResolved() const;
    // Whether theirs brings anything mine lacks (when not, there is nothing to merge).
    bool IsChangedByTheirs() const;

    // Builds the merged diary. Every conflict must have a choice (EDiaryMergeError otherwise).
    // The category settings, lists and days are the merged ones; the two-data graph settings
    // are mine's.
    std::unique_ptr<Diary> Result(TMergeCounts *counts = nullptr) const;

    struct TImpl;

private:
    std::unique_ptr<TImpl> F;
};

// Merges the lines of a memo: the lines each side added, changed or removed where the other
// left them alone; lines both sides added at one place, mine first. Returns false (and mine's
// lines) when both sides changed the same lines differently.
bool MergeLines(const QStringList &base, const QStringList &mine, const QStringList &theirs, QStringList &result);
