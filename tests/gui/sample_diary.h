#pragma once
// The bundled sample diary: three months of jogging, walking, weight, blood pressure, books,
// restaurants and a user category, with day memos and links to the sample track and photos.
#include <QString>

class Diary;
struct TDiaryFileValues;

// Fills an empty diary with the sample days. MediaFolder is where the linked files are
// referred to (empty: by bare file name).
void MakeSampleDiary(Diary &Document, const QString &MediaFolder = QString());

// The graph windows' choices the sample is saved with: jogging in the day, month and year
// graphs, and the jogging distance against the weight in the two-data graph.
TDiaryFileValues SampleDiaryValues();

// Path of examples/sample.nvk in the source tree.
QString SampleDiaryPath();
