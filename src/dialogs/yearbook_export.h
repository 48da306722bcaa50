#pragma once
// File → Print…, Export as PDF…, Export as HTML…: the period dialog, the printer or file
// dialog, and the yearbook made under a progress dialog whose stop button ends the work
// without leaving a half-written file.
#include <QString>

#include "model/date_time.h"

class Diary;
class QPrinter;
class QWidget;

enum TYearbookTarget { ytPrint, ytPdf, ytHtml };

// Asks for the period (starting at Date's month) and where to, then makes the yearbook.
// DiaryFileName gives the file dialogs their first folder and name.
void RunYearbookCommand(QWidget *Parent, const Diary &Document, TYearbookTarget Target, TDateTime Date,
                        const QString &DiaryFileName);

// Makes the yearbook of From..To into a PDF file or an HTML folder (Target ytPdf or ytHtml,
// Output its name) or onto Printer (ytPrint), showing the progress. Errors are shown in a box.
// Returns true when it was made, false when it was stopped or failed.
bool MakeYearbook(QWidget *Parent, const Diary &Document, TYearbookTarget Target, TDateTime From, TDateTime To,
                  const QString &Output, QPrinter *Printer = nullptr);
