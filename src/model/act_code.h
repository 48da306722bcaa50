#pragma once
// The codes that identify actions across versions of one diary.
#include <QUuid>

class TActData;
class TDayDataList;

// Gives every action that has no code (a file written before actions had one) or whose code an
// earlier action of the list already has (a copied element) a code made from where it stands
// and what it holds: its day, its place in that day, its kind, title, time, value and memo.
// The same file read on two computers thus gives the same codes, so two copies of an older
// diary edited apart still find their common actions; two different diaries almost never share
// one. Codes are kept once saved.
void GiveActionCodes(TDayDataList &days);

// The code GiveActionCodes gives act, the ordinal-th action of its day dated date.
QUuid DerivedActionCode(double date, int ordinal, const TActData &act);
