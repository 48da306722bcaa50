#pragma once
// A small diary with every field of every kind set to something other than its default, and
// field-by-field descriptions of the model objects so that two diaries can be compared.
#include <QStringList>

#include "file/diary_io.h"
#include "model/diary.h"

// Fills diary with one day per kind code (each action with every field set, links of every
// class), every category setting and both two-data graph settings changed.
void FillFullDiary(Diary &diary);
// The window values and child-window layout with every field set.
TDiaryFileValues FullValues();
TChildWindowInfo FullChildWindowInfo();

// "name=value" lines of every stored field; numbers at 15 significant digits.
QStringList Describe(const TActData &act);
QStringList Describe(const TCategoryInfo &info);
QStringList Describe(const TGraphInfo &info);
QStringList Describe(const TLinkData &link);
QStringList Describe(const TChildWindowInfo &info);
QStringList Describe(const TDiaryFileValues &values);
// The whole document: days with their actions, settings, lists and both graph settings.
QStringList Describe(const Diary &diary);
