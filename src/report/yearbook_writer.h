#pragma once
// The yearbook on paper, in a PDF file and in an HTML folder. The pages are painted on any
// paged device (a PDF writer or a printer), A4 by default: a header with the period and the
// page number, the months each from a new page, the days kept whole on one page where they fit
// on one, and the totals at each month's end. The fonts are embedded in the PDF, so Japanese
// and English text print as they show on the screen.
#include <QString>

#include "report/yearbook.h"

class QPagedPaintDevice;

// Paints every page onto the device (its page layout and resolution as they are set). Returns
// false when progress asked to stop; the pages painted until then stay on the device.
bool PaintYearbook(const TYearbook &book, QPagedPaintDevice &device, const TYearbookProgress &progress = {});

// The number of pages PaintYearbook paints on the device.
int YearbookPageCount(const TYearbook &book, QPagedPaintDevice &device);

// Writes the yearbook as a PDF file (A4). The file is written to a temporary file first and
// replaces an old one only when every page was written: stopped or failed, nothing is left
// behind. Returns false when stopped; raises EYearbookError when the file cannot be written.
bool WriteYearbookPdf(const TYearbook &book, const QString &fileName, const TYearbookProgress &progress = {});

// Writes the yearbook as a folder holding index.html and its pictures (the photos in
// "pictures/"; the route sketches are drawn in the page itself). The folder is made beside its
// final place and moved there at the end. An existing folder is replaced only when it is empty
// or holds an earlier yearbook of Nuvik; any other is refused with EYearbookError, so no
// folder of the user's is ever overwritten. Returns false when stopped (nothing is left).
bool WriteYearbookHtml(const TYearbook &book, const QString &folder, const TYearbookProgress &progress = {});

// The text of index.html, with the photos named as WriteYearbookHtml names them.
QString YearbookHtml(const TYearbook &book);
