/*
 * Connects the period dialog to the output. RunYearbookCommand asks for the period and proposes a
 * file or folder name built from the diary file's name and the period. It then asks for the
 * destination file or the printer and hands over to MakeYearbook. MakeYearbook builds the
 * yearbook, then writes or paints it, and reports both phases to one progress dialog. A stop or an
 * error in either phase ends it with false.
 */
#include "dialogs/yearbook_export.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include "dialogs/dialog_tools.h"
#include "dialogs/yearbook_dialog.h"
#include "report/yearbook.h"
#include "report/yearbook_writer.h"
#include "widgets/progress_dialog.h"

namespace {
struct YearbookTr
{
    // Gives these free functions tr() in the TYearbookExport context, so their texts are
    // translated as that class's.
    Q_DECLARE_TR_FUNCTIONS(TYearbookExport)
};

QString CommandTitle(TYearbookTarget Target)
{
    switch (Target) {
    case ytPrint: return YearbookTr::tr("印刷");
    case ytPdf: return YearbookTr::tr("PDF に書き出し");
    case ytHtml: return YearbookTr::tr("HTML に書き出し");
    }
    // This is reached only for a value outside the three enumerators.
    return QString();
}

QString PeriodName(TDateTime From, TDateTime To)
{
    const QDate from = DateTimeToQDate(From);
    const QDate to = DateTimeToQDate(To);
    // A whole month gives "yyyy-MM", a whole year gives the year alone, and anything else gives
    // both days joined by a dash. For example, the 1st to the 30th of a 30-day month gives the
    // month form, while the 2nd to the 30th gives the two-day form.
    if (from.day() == 1 && to == from.addMonths(1).addDays(-1))
        return from.toString(QStringLiteral("yyyy-MM"));
    if (from.dayOfYear() == 1 && to == QDate(from.year(), 12, 31))
        return QString::number(from.year());
    return from.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + to.toString(QStringLiteral("yyyyMMdd"));
}
}

bool MakeYearbook(QWidget *Parent, const Diary &Document, TYearbookTarget Target, TDateTime From, TDateTime To,
                  const QString &Output, QPrinter *Printer)
{
    TProgressDialog progress(Parent);
    progress.setWindowTitle(CommandTitle(Target));
    // Printing has no output file, so the command's title is shown in the file name's place.
    progress.SetFileName(Target == ytPrint ? CommandTitle(Target) : Output);
    progress.show();
    // The days are read while the window answers: nothing may change them meanwhile.
    const TInputBlocker blocker(&progress);
    // Gathering the days and photos is the first half of the bar, the pages the second.
    int half = 0;
    auto step = [&progress, &half](int Done, int Total) {
        // The bar runs from 0 to 200. The build phase fills 0 to 100, and the writing phase (half
        // = 1) fills 100 to 200. For example, 30 of 60 pages while writing gives 100 + 50 = 150. A
        // zero Total shows the start of the half, and the qint64 product keeps Done × 100 from
        // overflowing an int.
        progress.SetMax(200);
        progress.SetPosition(half * 100 + (Total > 0 ? qint64(Done) * 100 / Total : 0));
        // Handling events lets the stop button be pressed. Returning false asks Build or the
        // writer to stop.
        QCoreApplication::processEvents();
        return !progress.IsStop();
    };
    try {
        TYearbook book;
        // A stopped or failed build returns before anything is written.
        if (!book.Build(Document, From, To, step))
            return false;
        half = 1;
        bool done = false;
        if (Target == ytPdf)
            done = WriteYearbookPdf(book, Output, step);
        else if (Target == ytHtml)
            done = WriteYearbookHtml(book, Output, step);
        else if (Printer)
            done = PaintYearbook(book, *Printer, step);
        // Printer is given only when printing. Aborting drops the partly spooled job when painting
        // stopped or failed.
        if (!done && Printer)
            Printer->abort();
        return done;
    } catch (const ENuvikError &e) {
        progress.close();
        ShowErrorBox(Parent, e.Message());
        return false;
    }
}

void RunYearbookCommand(QWidget *Parent, const Diary &Document, TYearbookTarget Target, TDateTime Date,
                        const QString &DiaryFileName)
{
    TYearbookDialog period(Parent, CommandTitle(Target), Date);
    if (period.exec() != QDialog::Accepted)
        return;
    const TDateTime from = period.From();
    const TDateTime to = period.To();
    const QFileInfo diary(DiaryFileName);
    // With a diary file, the name starts in the diary's folder with its base name. Without one, it
    // has no folder and starts with "nuvik". For example, a diary "d/x.ext" and a whole year give
    // "d/x-" followed by the year.
    const QString folder = DiaryFileName.isEmpty() ? QString() : diary.absolutePath() + QLatin1Char('/');
    const QString base = folder + (DiaryFileName.isEmpty() ? QStringLiteral("nuvik") : diary.completeBaseName()) + QLatin1Char('-') + PeriodName(from, to);
    if (Target == ytPdf) {
        const QString name = QFileDialog::getSaveFileName(Parent, CommandTitle(Target), base + QStringLiteral(".pdf"),
                                                          YearbookTr::tr("PDF ファイル (*.pdf)"));
        if (!name.isEmpty())
            MakeYearbook(Parent, Document, Target, from, to, name);
    } else if (Target == ytHtml) {
        // The yearbook is a folder of its own: the name given is the folder made.
        const QString name = QFileDialog::getSaveFileName(Parent, YearbookTr::tr("HTML に書き出し (フォルダ名)"), base,
                                                          QString(), nullptr, QFileDialog::ShowDirsOnly);
        if (!name.isEmpty())
            MakeYearbook(Parent, Document, Target, from, to, name);
    } else {
        // The page is A4, and the margins are 15 mm left, 12 mm top, 15 mm right and 15 mm bottom.
        // The print dialog may change these before MakeYearbook runs.
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Nuvik ") + DateToStr(from) + QStringLiteral(" – ") + DateToStr(to));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(15, 12, 15, 15), QPageLayout::Millimeter);
        QPrintDialog dialog(&printer, Parent);
        dialog.setWindowTitle(CommandTitle(Target));
        if (dialog.exec() == QDialog::Accepted)
            MakeYearbook(Parent, Document, Target, from, to, QString(), &printer);
    }
}
