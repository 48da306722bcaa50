// nuvik-cli import: photos and tracks registered on their days, as files dropped on the window.
#include <QFileInfo>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_error.h"
#include "cli/cli_output.h"
#include "edit/diary_editor.h"
#include "file/diary_backup.h"
#include "file/diary_io.h"
#include "file/diary_lock.h"
#include "media/file_register.h"
#include "model/link_path.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/diary.h"
#include "settings/app_data.h"
#include "model/shown_text.h"

namespace {
class TImportCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("import"); }
    QString Summary() const override { return CliTr::tr("写真とトラックを日記に登録する"); }
    QString Help() const override
    {
        return CliTr::tr("使い方: nuvik-cli import DIARY FILE... [--kind NAME] [--one-act] [--dry-run] [--force]\n"
                     "\n"
                     "ファイル FILE をメインウィンドウにドロップしたときと同じように日記 DIARY に登録し、\n"
                     "日記を保存します。ファイルは一つずつ行動になり、その日付は:\n"
                     "  JPEG と HEIC の写真       撮影日時 (Exif がなければファイルの更新日時)\n"
                     "  GPS ファイル (NMEA、GPX、  最初の点の日時 (読めなければファイルの更新日時)\n"
                     "    KML、FIT、TCX)\n"
                     "  その他                    ファイルの更新日時\n"
                     "写真の位置は行動の場所に、トラックの終了時刻と距離は時間の記録に入ります。\n"
                     "日記がすでにリンクしているファイルは登録しません (何度実行しても重複しません)。\n"
                     "保存はプログラムと同じく、前の日記をバックアップに残してから書き終えたものに置き換えます。\n"
                     "\n"
                     "  --kind NAME   新しい行動のカテゴリ (既定は「ファイル」。カテゴリ名でない名前は\n"
                     "                その名前のユーザーカテゴリ)\n"
                     "  --one-act     一日一つの行動にまとめる\n"
                     "  --dry-run     何をするかを示すだけで、日記は保存しない\n"
                     "  --force       ヌビクが日記を開いていても登録する\n"
                     "\n"
                     "ファイルごとに一行、登録先かスキップの理由を示します。見つからないファイル、\n"
                     "読めないファイル、フォルダはスキップし、そのときは残りを登録して終了コード 1 です。\n"
                     "日記をヌビクが開いているとき (日記の横のロックファイル .DIARY.lock) は、\n"
                     "--force がなければ何もせず終了コード 1 です。\n");
    }
    QList<TCliOption> Options() const override
    {
        return {{QStringLiteral("kind"), QString(), true},
                {QStringLiteral("one-act"), QString(), false},
                {QStringLiteral("dry-run"), QString(), false},
                {QStringLiteral("force"), QString(), false}};
    }
    int Run(const TCliArgs &args) override;
};

// A reason not to hand a file to the registration at all: the command line takes files only,
// and a file it cannot read would be registered without its own date. Empty when it may go.
QString RefusedFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return QString();  // the registration itself says so
    if (info.isDir())
        return CliTr::tr("フォルダです");
    if (!info.isFile())
        return CliTr::tr("普通のファイルではありません");
    if (!info.isReadable())
        return CliTr::tr("読めません");
    return QString();
}

// The category an action is shown under: the kind's name, or the user category's own name.
QString KindText(const TActData *act)
{
    if (act->Category() == ctUserCategory && !act->UserCategory().isEmpty())
        return act->UserCategory();
    return ShownCategoryName(act->Category());
}

// A note of the core on one line (a reader's message may hold line breaks).
QString OneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// One line about a registered file: where it went, and what was new.
QString RegisteredLine(const TRegisterResult &r)
{
    QString line = CliTr::tr("%1: %2 %3「%4」").arg(r.FileName, DateTimeToStr(r.Date), KindText(r.Act), r.Act->Title());
    QStringList notes;
    if (r.IsNewDay)
        notes << CliTr::tr("新しい日");
    if (!r.IsNewAct)
        notes << CliTr::tr("同じ日の行動に追加");
    if (!r.Note.isEmpty())
        notes << OneLine(r.Note);
    if (!notes.isEmpty())
        line += QStringLiteral(" (") + notes.join(QStringLiteral("、")) + QLatin1Char(')');
    return line + QLatin1Char('\n');
}

int TImportCommand::Run(const TCliArgs &args)
{
    RequirePositional(args, 2, true);
    const QString diaryName = args.Positional().first();
    const QStringList files = args.Positional().mid(1);
    const bool dryRun = args.IsSet(QStringLiteral("dry-run"));

    TFileRegisterOptions options;
    // The drop dialog as it first comes up: on the file's date, photos by their shooting date
    // and tracks by their first point, one action per file.
    options.Destination = rdFileDate;
    options.IsJpegDate = true;
    options.IsGpsDate = true;
    options.CategoryText = args.IsSet(QStringLiteral("kind")) ? args.Value(QStringLiteral("kind")) : CategoryName(ctFile);
    if (options.CategoryText.trimmed().isEmpty())
        throw ECliUsageError(CliTr::tr("--kind にカテゴリ名がありません"));
    // As in the dialog: a name that is no kind is the user category of that name.
    if (GetCategoryType(options.CategoryText) == ctUserCategory && StoredCategoryText(options.CategoryText) != CategoryName(ctUserCategory))
        options.UserCategory = options.CategoryText;
    options.IsOneAct = args.IsSet(QStringLiteral("one-act"));

    // A diary open in the program would have its changes and these overwrite each other.
    TDiaryLock lock;
    if (!dryRun && !lock.Lock(diaryName)) {
        TDiaryLockOwner owner;
        if (TDiaryLock::IsHeldByOther(diaryName, &owner) && !args.IsSet(QStringLiteral("force")))
            throw ENuvikError(CliTr::tr("%1 はほかのプログラムが開いています (コンピュータ %2、プロセス番号 %3)。"
                                    "閉じてから実行するか、--force を付けてください")
                                  .arg(diaryName, owner.Host)
                                  .arg(owner.Pid));
    }

    // The values and window layout the file holds go back into it unchanged.
    Diary diary;
    TDiaryFileValues values;
    TChildWindowInfo windows;
    TDiaryFileStamp stamp;
    LoadDiary(diary, diaryName, &values, &windows, &stamp);
    // Links named relative to the diary are found in its folder, as in the window.
    SetLinkBaseFolder(QFileInfo(diaryName).absolutePath());

    int registered = 0;
    int skipped = 0;
    bool anyRefused = false;
    // The same operation as registering in the window: one step of the editor.
    TDiaryEditor editor(diary);
    editor.RegisterFiles<int>([&](Diary &Document) {
        TFileRegister fileRegister(Document, options);
        TCliProgress progress(CliTr::tr("登録"), static_cast<int>(files.size()), IsStdoutTerminal());
        for (int i = 0; i < files.size(); ++i) {
            const QString &fileName = files.at(i);
            progress.SetPosition(i, fileName);
            QString refused = RefusedFile(fileName);
            TRegisterResult result;
            if (refused.isEmpty()) {
                result = fileRegister.RegisterDroppedFile(fileName);
                if (!result.IsRegistered()) {
                    refused = result.Note;
                    // A file the diary already links is what a repeated import expects.
                    anyRefused = anyRefused || result.Status != rsSkippedLinked;
                }
            } else {
                anyRefused = true;
            }
            if (refused.isEmpty()) {
                ++registered;
                PrintOut(RegisteredLine(result));
            } else {
                ++skipped;
                PrintOut(CliTr::tr("%1: スキップ: %2\n").arg(fileName, OneLine(refused)));
            }
        }
        fileRegister.Finish();
        return registered;
    });

    QString text = CliTr::tr("登録 %1件、スキップ %2件\n").arg(registered).arg(skipped);
    if (dryRun) {
        text += CliTr::tr("--dry-run のため日記は保存していません\n");
    } else if (registered == 0) {
        text += CliTr::tr("登録したファイルがないため日記は保存していません\n");
    } else {
        TAppData appData;
        appData.Read();
        const TBackupSettings backup{appData.BackupCount, appData.BackupFolder()};
        // Written meanwhile by someone else: that version is not overwritten.
        if (stamp.IsChangedOnDisk(diaryName))
            throw ENuvikError(CliTr::tr("%1 は読み込んだ後にほかのプログラムによって変更されたため、保存しません").arg(diaryName));
        const QString backupProblem = SaveDiaryWithBackup(diary, diaryName, backup, &values, &windows);
        // The diary is saved all the same; a missing backup is worth a warning, not a failure.
        if (!backupProblem.isEmpty())
            PrintErr(CliTr::tr("nuvik-cli: バックアップを作れませんでした: %1\n").arg(backupProblem));
        text += CliTr::tr("%1 に保存しました\n").arg(diaryName);
    }
    PrintOut(text);
    return anyRefused ? ceInputError : ceDone;
}
}

std::unique_ptr<TCliCommand> CreateImportCommand()
{
    return std::make_unique<TImportCommand>();
}
