<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>CategoryTr</name>
    <message>
        <location filename="../src/dialogs/category_set_dialog.cpp" line="+115" />
        <source>グラフの色(&amp;C)</source>
        <translation>Graph &amp;colour</translation>
    </message>
    <message>
        <location line="+2" />
        <source>軸設定</source>
        <translation>Axes</translation>
    </message>
    <message>
        <location line="+2" />
        <source>X軸を%1(&amp;X)</source>
        <translation>%1 on the &amp;X axis</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Y軸を%1(&amp;Y)</source>
        <translation>%1 on the &amp;Y axis</translation>
    </message>
    <message>
        <location line="+1" />
        <source>グラフ</source>
        <translation>Graph</translation>
    </message>
    <message>
        <location line="+2" />
        <source>折線グラフ(&amp;L)</source>
        <translation>&amp;Line graph</translation>
    </message>
    <message>
        <location line="+0" />
        <source>棒グラフ(&amp;B)</source>
        <translation>&amp;Bar graph</translation>
    </message>
    <message>
        <location line="+5" />
        <source>折線グラフ幅</source>
        <translation>Line width</translation>
    </message>
    <message>
        <location line="+2" />
        <source>棒グラフ幅</source>
        <translation>Bar width</translation>
    </message>
    <message>
        <location line="+2" />
        <source>(0の場合は自動)</source>
        <translation>(0: automatic)</translation>
    </message>
    <message>
        <location line="+3" />
        <source>日軸</source>
        <translation>Date axis</translation>
    </message>
    <message>
        <location line="+2" />
        <source>表示期間(&amp;T)</source>
        <translation>Shown &amp;period</translation>
    </message>
    <message>
        <location line="+9" />
        <source>日</source>
        <translation>days</translation>
    </message>
    <message>
        <location line="+1" />
        <source>開始日・終了日指定(&amp;S)</source>
        <translation>&amp;Start and end dates</translation>
    </message>
    <message>
        <location line="+12" />
        <source>開始日</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+1" />
        <source>終了日</source>
        <translation>End</translation>
    </message>
    <message>
        <location line="+2" />
        <source>全期間表示</source>
        <translation>Whole period</translation>
    </message>
    <message>
        <location line="+23" />
        <source>記録軸</source>
        <translation>Value axis</translation>
    </message>
    <message>
        <location line="+2" />
        <source>軸自動設定</source>
        <translation>Automatic axis</translation>
    </message>
    <message>
        <location line="+4" />
        <source>最大値</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最小値</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location line="+81" />
        <source>%1の[表示期間]が数値ではありません</source>
        <translation>[Shown period] of %1 is not a number</translation>
    </message>
    <message>
        <location line="+2" />
        <source>%1の[折線グラフ幅]が数値ではありません</source>
        <translation>[Line width] of %1 is not a number</translation>
    </message>
    <message>
        <location line="+2" />
        <source>%1の[棒グラフ幅]が数値ではありません</source>
        <translation>[Bar width] of %1 is not a number</translation>
    </message>
    <message>
        <location line="+2" />
        <source>%1の[記録軸最大値]が数値ではありません</source>
        <translation>[Value axis maximum] of %1 is not a number</translation>
    </message>
    <message>
        <location line="+2" />
        <source>%1の[記録軸最小値]が数値ではありません</source>
        <translation>[Value axis minimum] of %1 is not a number</translation>
    </message>
</context>
<context>
    <name>CliTr</name>
    <message>
        <location filename="../src/cli/check_command.cpp" line="+21" />
        <source>日記の問題をすべて報告する (問題があれば終了コード 1)</source>
        <translation>report every problem of a diary (exit status 1 if any)</translation>
    </message>
    <message>
        <location line="+3" />
        <source>使い方: nuvik-cli check DIARY

日記 DIARY を読み、見つかった問題を最初のもので止まらずにすべて一行ずつ示します:
読めない値や足りない属性 (行と要素、行動の中なら日と行動を示します)、
有限の数でない値 (nan、inf)、0 未満にならない記録 (距離、数、体重、歩数、大きさ、
血圧、脈拍) の負の値、どこにもないリンク先のコード、同じ日付の日、
見つからないリンク先のファイル (相対パスは日記のフォルダから)。
問題がなければ終了コード 0、あれば 1 です。

ありそうにない値には「警告」の行を示します: 12 時間を超える時間、カテゴリ設定の
範囲の外の速度。警告は終了コードを変えません。
</source>
        <translation>Usage: nuvik-cli check DIARY

Reads the diary DIARY and shows every problem found, one a line, without stopping at the first:
values that cannot be read and missing attributes (with their line and element, and the day and
action they lie in), values that are no finite number (nan, inf), negative values of records
that cannot be below zero (distance, count, weight, steps, size, blood pressure, pulse), link
codes that name no entry, days of the same date, and linked files that cannot be found
(relative paths from the diary's folder).
The exit status is 0 when there is no problem and 1 when there is any.

Values that can hardly be right get a "warning" line: a duration over 12 hours, a speed
outside the range of the kind settings. Warnings do not change the exit status.
</translation>
    </message>
    <message>
        <location line="+35" />
        <location line="+11" />
        <source>%1 %2「%3」</source>
        <translation>%1 %2 “%3”</translation>
    </message>
    <message>
        <location line="-10" />
        <source>%1: %2 の%3 %4 は0未満です</source>
        <translation>%1: %3 of %2 is %4, below zero</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1: %2 の%3 %4 は有限の数ではありません</source>
        <translation>%1: %3 of %2 is %4, not a finite number</translation>
    </message>
    <message>
        <location line="+10" />
        <source>%1: 警告: %2: %3</source>
        <translation>%1: warning: %2: %3</translation>
    </message>
    <message>
        <location line="+5" />
        <source>%1: ファイルリストのファイル %2 が見つかりません</source>
        <translation>%1: the file %2 of the file list cannot be found</translation>
    </message>
    <message>
        <location line="+6" />
        <source>%1: 問題はありません
</source>
        <translation>%1: no problems
</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1: 問題 %2 件
</source>
        <translation>%1: %2 problem(s)
</translation>
    </message>
    <message>
        <location line="+2" />
        <source>%1: 警告 %2 件
</source>
        <translation>%1: %2 warning(s)
</translation>
    </message>
    <message>
        <location filename="../src/cli/cli_args.cpp" line="+37" />
        <source>不明なオプションです: %1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <location line="+3" />
        <source>オプション --%1 は値をとりません</source>
        <translation>The option --%1 takes no value</translation>
    </message>
    <message>
        <location line="+6" />
        <source>オプション %1 に値がありません</source>
        <translation>The option %1 has no value</translation>
    </message>
    <message>
        <location filename="../src/cli/cli_command.cpp" line="+29" />
        <source>使い方: nuvik-cli COMMAND [OPTION]... ARGUMENT...

Nuvik の日記ファイル (.nvk) と GPS ファイルをコマンドラインで扱います。

コマンド:
</source>
        <translation>Usage: nuvik-cli COMMAND [OPTION]... ARGUMENT...

Works on Nuvik's diary files (.nvk) and GPS files from the command line.

Commands:
</translation>
    </message>
    <message>
        <location line="+7" />
        <source>
各コマンドの説明: nuvik-cli COMMAND --help
どのコマンドにも: --lang ja|en  表示の言語 (既定は設定またはロケール)

終了コード: 0 完了、1 入力の誤り (ファイル・行・要素を示します)、2 使い方の誤り
</source>
        <translation>
Help on a command: nuvik-cli COMMAND --help
With every command: --lang ja|en  the language of messages (default: the setting or the locale)

Exit status: 0 done, 1 faulty input (file, line and element are shown), 2 wrong usage
</translation>
    </message>
    <message>
        <location line="+42" />
        <location line="+35" />
        <source>不明なコマンドです: %1</source>
        <translation>Unknown command: %1</translation>
    </message>
    <message>
        <location line="-35" />
        <location line="+35" />
        <source>コマンドの一覧は nuvik-cli --help を見てください</source>
        <translation>See nuvik-cli --help for the list of commands</translation>
    </message>
    <message>
        <location line="-13" />
        <source>使い方は nuvik-cli %1 --help を見てください</source>
        <translation>See nuvik-cli %1 --help for its usage</translation>
    </message>
    <message>
        <location line="+6" />
        <source>メモリが足りません</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <location filename="../src/cli/cli_common.cpp" line="+16" />
        <source>引数が足りません</source>
        <translation>Too few arguments</translation>
    </message>
    <message>
        <location line="+2" />
        <source>余分な引数があります: %1</source>
        <translation>Extra argument: %1</translation>
    </message>
    <message>
        <location line="+9" />
        <source>--%1 の日付が読めません: %2 (yyyy-mm-dd の形で指定してください)</source>
        <translation>Cannot read the date of --%1: %2 (give it as yyyy-mm-dd)</translation>
    </message>
    <message>
        <location line="+9" />
        <source>--%1 がありません (%2)</source>
        <translation>--%1 is missing (%2)</translation>
    </message>
    <message>
        <location line="+5" />
        <source>--%1 は %2 のどれかです: %3</source>
        <translation>--%1 is one of %2: %3</translation>
    </message>
    <message>
        <location line="+32" />
        <source>出力先 %1 は日記そのものです</source>
        <translation>The output %1 is the diary itself</translation>
    </message>
    <message>
        <location filename="../src/cli/cli_output.cpp" line="+23" />
        <location line="+17" />
        <location line="+11" />
        <source>%1: 書き込めません: %2</source>
        <translation>%1: cannot write: %2</translation>
    </message>
    <message>
        <location line="-4" />
        <source>標準出力に書き込めません</source>
        <translation>Cannot write to standard output</translation>
    </message>
    <message>
        <location filename="../src/cli/export_command.cpp" line="+21" />
        <source>行動を CSV か JSON に、日記を PDF か HTML に書き出す</source>
        <translation>Write the actions as CSV or JSON, or the diary as PDF or HTML</translation>
    </message>
    <message>
        <location line="+3" />
        <source>使い方: nuvik-cli export DIARY --format csv|json [--kind NAME] [--from DATE] [--to DATE]
                          [-o FILE] [--bom]
       nuvik-cli export DIARY --format pdf|html [--from DATE] [--to DATE] -o OUT

日記 DIARY の行動を一つ一行 (JSON では一つのオブジェクト) に書き出します: 日付、時刻、
カテゴリ、タイトル、場所と位置、メモ、記録の値をプログラムの表示どおりの名前と単位で。
見出し、カテゴリ、記録の名前と単位は --lang の言語で書き、JSON には言語によらない英語の
識別子 (kind_id、id) も添えます。日付はどちらも yyyy-mm-dd です。
PDF と HTML は期間の日記帳です: 日ごとの天気とメモ、行動と記録、写真、経路の略図、
月ごとの合計。HTML は OUT のフォルダに index.html と写真を書きます。

  --format FORMAT    csv: CSV (RFC 4180、UTF-8、見出し行つき、小数点は ".")、json: JSON の配列、
                     pdf: PDF の日記帳 (A4、フォント埋め込み)、html: HTML の日記帳のフォルダ
  --kind NAME        このカテゴリの行動だけ (カテゴリ名かユーザーカテゴリ名。
                     「ユーザー」はすべてのユーザーカテゴリ)
  --from DATE        この日から (yyyy-mm-dd)
  --to DATE          この日まで (yyyy-mm-dd)
  -o, --output FILE  標準出力でなくファイルに書く (書き終えてから置き換えます)
  --bom              CSV の先頭に BOM を付ける (表計算ソフトが UTF-8 と分かるように)
</source>
        <translation>Usage: nuvik-cli export DIARY --format csv|json [--kind NAME] [--from DATE] [--to DATE]
                          [-o FILE] [--bom]
       nuvik-cli export DIARY --format pdf|html [--from DATE] [--to DATE] -o OUT

Writes the actions of the diary DIARY one a line (in JSON one object each): date, times,
kind, title, place and position, memo, and the record's values with the names and units the
program shows. Column titles, kinds, value names and units are in the language of --lang; the
JSON also carries English identifiers that do not change with the language (kind_id, id).
Dates are yyyy-mm-dd in both.
PDF and HTML are a yearbook of the period: each day's weather and memo, actions and records,
photos, route sketches and each month's totals. HTML writes index.html and its pictures into the folder OUT.

  --format FORMAT    csv: CSV (RFC 4180, UTF-8, a header row, "." decimals), json: a JSON array,
                     pdf: a PDF yearbook (A4, fonts embedded), html: a folder with an HTML yearbook
  --kind NAME        only the actions of this kind (a kind's name or a user kind's name;
                     "ユーザー" (User) is every user kind)
  --from DATE        from this day (yyyy-mm-dd)
  --to DATE          up to this day (yyyy-mm-dd)
  -o, --output FILE  write to a file, not to standard output (replaced once complete)
  --bom              start the CSV with a BOM (so spreadsheets know it is UTF-8)
</translation>
    </message>
    <message>
        <location line="+35" />
        <source>--kind は CSV と JSON にだけ使えます</source>
        <translation>--kind is for CSV and JSON only</translation>
    </message>
    <message>
        <location line="+3" />
        <source>PDF と HTML には -o で書き出し先を指定してください</source>
        <translation>PDF and HTML need -o to name where to write</translation>
    </message>
    <message>
        <location line="+43" />
        <location filename="../src/cli/series_command.cpp" line="+58" />
        <source>--from の日付が --to の日付より後です</source>
        <translation>The date of --from is after the date of --to</translation>
    </message>
    <message>
        <location line="+2" />
        <source>--bom は CSV にだけ使えます</source>
        <translation>--bom is for CSV only</translation>
    </message>
    <message>
        <location line="-27" />
        <location line="+43" />
        <source>書き出し</source>
        <translation>Exporting</translation>
    </message>
    <message>
        <location filename="../src/cli/import_command.cpp" line="+25" />
        <source>写真とトラックを日記に登録する</source>
        <translation>register photos and tracks in a diary</translation>
    </message>
    <message>
        <location line="+3" />
        <source>使い方: nuvik-cli import DIARY FILE... [--kind NAME] [--one-act] [--dry-run] [--force]

ファイル FILE をメインウィンドウにドロップしたときと同じように日記 DIARY に登録し、
日記を保存します。ファイルは一つずつ行動になり、その日付は:
  JPEG と HEIC の写真       撮影日時 (Exif がなければファイルの更新日時)
  GPS ファイル (NMEA、GPX、  最初の点の日時 (読めなければファイルの更新日時)
    KML、FIT、TCX)
  その他                    ファイルの更新日時
写真の位置は行動の場所に、トラックの終了時刻と距離は時間の記録に入ります。
日記がすでにリンクしているファイルは登録しません (何度実行しても重複しません)。
保存はプログラムと同じく、前の日記をバックアップに残してから書き終えたものに置き換えます。

  --kind NAME   新しい行動のカテゴリ (既定は「ファイル」。カテゴリ名でない名前は
                その名前のユーザーカテゴリ)
  --one-act     一日一つの行動にまとめる
  --dry-run     何をするかを示すだけで、日記は保存しない
  --force       ヌビクが日記を開いていても登録する

ファイルごとに一行、登録先かスキップの理由を示します。見つからないファイル、
読めないファイル、フォルダはスキップし、そのときは残りを登録して終了コード 1 です。
日記をヌビクが開いているとき (日記の横のロックファイル .DIARY.lock) は、
--force がなければ何もせず終了コード 1 です。
</source>
        <translation>Usage: nuvik-cli import DIARY FILE... [--kind NAME] [--one-act] [--dry-run] [--force]

Registers the files FILE in the diary DIARY as when they are dropped on the main window, and
saves the diary. Each file becomes an action, on the day of:
  JPEG and HEIC photos      the time taken (without Exif the file's modification time)
  GPS files (NMEA, GPX,     the time of the first point (if unreadable the file's
    KML, FIT, TCX)          modification time)
  other files               the file's modification time
A photo's position goes into the action's place, a track's end time and distance into its record.
Files the diary links already are not registered (running it twice adds nothing twice).
Like the program, saving keeps the previous diary as a backup and replaces it once complete.

  --kind NAME   the kind of the new actions (default "ファイル" (Files); a name that is no
                kind's name is a user kind of that name)
  --one-act     one action a day
  --dry-run     only show what would be done; the diary is not saved
  --force       register even while Nuvik has the diary open

Shows one line per file: where it went or why it was skipped. Missing files, unreadable
files and folders are skipped; the rest is registered and the exit status is 1.
While Nuvik has the diary open (the lock file .DIARY.lock beside it), nothing is done without
--force and the exit status is 1.
</translation>
    </message>
    <message>
        <location line="+41" />
        <source>フォルダです</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <location line="+2" />
        <source>普通のファイルではありません</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <location line="+2" />
        <source>読めません</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <location line="+23" />
        <source>%1: %2 %3「%4」</source>
        <translation>%1: %2 %3 "%4"</translation>
    </message>
    <message>
        <location line="+3" />
        <source>新しい日</source>
        <translation>new day</translation>
    </message>
    <message>
        <location line="+2" />
        <source>同じ日の行動に追加</source>
        <translation>added to the day's action</translation>
    </message>
    <message>
        <location line="+23" />
        <source>--kind にカテゴリ名がありません</source>
        <translation>--kind has no kind name</translation>
    </message>
    <message>
        <location line="+11" />
        <source>%1 はほかのプログラムが開いています (コンピュータ %2、プロセス番号 %3)。閉じてから実行するか、--force を付けてください</source>
        <translation>%1 is open in another program (computer %2, process %3). Close it first, or add --force</translation>
    </message>
    <message>
        <location line="+22" />
        <source>登録</source>
        <translation>Registering</translation>
    </message>
    <message>
        <location line="+21" />
        <source>%1: スキップ: %2
</source>
        <translation>%1: skipped: %2
</translation>
    </message>
    <message>
        <location line="+7" />
        <source>登録 %1件、スキップ %2件
</source>
        <translation>%1 registered, %2 skipped
</translation>
    </message>
    <message>
        <location line="+2" />
        <source>--dry-run のため日記は保存していません
</source>
        <translation>The diary was not saved (--dry-run)
</translation>
    </message>
    <message>
        <location line="+2" />
        <source>登録したファイルがないため日記は保存していません
</source>
        <translation>The diary was not saved: no file was registered
</translation>
    </message>
    <message>
        <location line="+7" />
        <source>%1 は読み込んだ後にほかのプログラムによって変更されたため、保存しません</source>
        <translation>%1 was changed by another program after it was read, so it is not saved</translation>
    </message>
    <message>
        <location line="+4" />
        <source>nuvik-cli: バックアップを作れませんでした: %1
</source>
        <translation>nuvik-cli: could not make a backup: %1
</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1 に保存しました
</source>
        <translation>Saved to %1
</translation>
    </message>
    <message>
        <location filename="../src/cli/info_command.cpp" line="+19" />
        <source>日数・期間・カテゴリ別の行動数・リンク数・見つからないファイル</source>
        <translation>days, period, actions per kind, links, missing files</translation>
    </message>
    <message>
        <location line="+3" />
        <source>使い方: nuvik-cli info DIARY

日記 DIARY の日数と期間、カテゴリごとの行動の数 (ユーザーカテゴリは名前ごと)、
ファイル・物・人のリンクの数と、リンク先のファイルのうち見つからないものを示します。
相対パスのファイルは日記のあるフォルダから探します。
</source>
        <translation>Usage: nuvik-cli info DIARY

Shows the number of days of the diary DIARY and their period, the number of actions per kind
(user kinds by name), the number of file, thing and person links, and the linked files that
cannot be found. Relative paths are looked for from the diary's folder.
</translation>
    </message>
    <message>
        <location line="+38" />
        <source>日記: %1
</source>
        <translation>Diary: %1
</translation>
    </message>
    <message>
        <location line="+2" />
        <source>日数: %1
</source>
        <translation>Days: %1
</translation>
    </message>
    <message>
        <location line="+2" />
        <source>期間: %1 ～ %2
</source>
        <translation>Period: %1 - %2
</translation>
    </message>
    <message>
        <location line="+2" />
        <source>期間: なし
</source>
        <translation>Period: none
</translation>
    </message>
    <message>
        <location line="+1" />
        <source>行動: %1
</source>
        <translation>Actions: %1
</translation>
    </message>
    <message>
        <location line="+5" />
        <source>  %1「%2」: %3
</source>
        <translation>  %1 "%2": %3
</translation>
    </message>
    <message>
        <location line="+2" />
        <source>ファイルリンク: %1
</source>
        <translation>File links: %1
</translation>
    </message>
    <message>
        <location line="+1" />
        <source>物: %1
</source>
        <translation>Things: %1
</translation>
    </message>
    <message>
        <location line="+1" />
        <source>人: %1
</source>
        <translation>Persons: %1
</translation>
    </message>
    <message>
        <location line="+8" />
        <source>見つからないファイル: %1
</source>
        <translation>Missing files: %1
</translation>
    </message>
    <message>
        <location filename="../src/cli/series_command.cpp" line="-36" />
        <source>日・月・年ごとのグラフの系列を CSV に書き出す</source>
        <translation>write a graph's series per day, month or year as CSV</translation>
    </message>
    <message>
        <location line="+3" />
        <source>使い方: nuvik-cli series DIARY --kind NAME --per day|month|year [--from DATE] [--to DATE]
                          [-o FILE]

日・月・年グラフが描く系列を CSV (見出し行「日,記録」、日付は yyyy/mm/dd) で書き出します。
値はカテゴリ設定の計算方法 (積算・平均・加重平均) で求めます。日の系列は値のある日だけ、
月と年の系列は最初の日から最後の日までのすべての月・年 (行動のない期間は 0) です。

  --kind NAME          カテゴリ名、またはユーザーカテゴリ名 (グラフのカテゴリ欄と同じ)
  --per day|month|year 日・月・年のどの系列か
  --from DATE          この日以降の点だけ (月と年の点の日付はその期間の初日)
  --to DATE            この日までの点だけ
  -o, --output FILE    標準出力でなくファイルに書く
</source>
        <translation>Usage: nuvik-cli series DIARY --kind NAME --per day|month|year [--from DATE] [--to DATE]
                          [-o FILE]

Writes the series the day, month and year graphs draw as CSV (header line "日,記録" (day,
record), dates as yyyy/mm/dd). The values follow the kind's calculation (total, average,
weighted average). The day series has the days with a value; the month and year series have
every month or year from the first day to the last (0 where there is no action).

  --kind NAME          a kind's name or a user kind's name (as in the graph's kind box)
  --per day|month|year which series: per day, month or year
  --from DATE          only the points from this day (a month's or year's point is dated
                       on its first day)
  --to DATE            only the points up to this day
  -o, --output FILE    write to a file, not to standard output
</translation>
    </message>
    <message>
        <location line="+27" />
        <source>--kind がありません</source>
        <translation>--kind is missing</translation>
    </message>
    <message>
        <location filename="../src/cli/cli_common.cpp" line="+36" />
        <source>--kind %1 はカテゴリ名でも日記のユーザーカテゴリでもありません
カテゴリ: %2</source>
        <translation>--kind %1 is neither a kind nor a user kind of the diary
Kinds: %2</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+2" />
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+0" />
        <source>
ユーザーカテゴリ: %1</source>
        <translation>
User kinds: %1</translation>
    </message>
    <message>
        <location filename="../src/cli/track_command.cpp" line="+21" />
        <source>GPS ファイル (NMEA、GPX、KML、FIT、TCX) を GPX、GeoJSON、CSV に変換する</source>
        <translation>convert a GPS file (NMEA, GPX, KML, FIT, TCX) to GPX, GeoJSON or CSV</translation>
    </message>
    <message>
        <location line="+3" />
        <source>使い方: nuvik-cli track FILE --format gpx|geojson|csv [-o FILE]
       nuvik-cli track FILE --summary [--max-hr BPM] [-o FILE]

GPS ファイル FILE (.nma .nmea .log の NMEA、.gpx、.kml、.fit、.tcx) をプログラムと同じ読み方で読み、
その点を書き出します。時刻は現地時刻に時差を付けて書きます (例 2015-03-14T10:02:03+09:00)。
時刻のない点は時刻なしで書きます。心拍、ケイデンス、パワー、気温はファイルにあるものだけ書きます。

  --format gpx|geojson|csv  GPX 1.1 (TrackPointExtension)、GeoJSON (LineString と coordTimes)、
                            CSV (日時,緯度,経度,高度 と心拍などの列)
  --summary                 点ではなく要約 (距離、移動時間、獲得標高、心拍など) を JSON で書く
  --max-hr BPM              心拍ゾーンの基準にする最大心拍 (既定 190)
  -o, --output FILE         標準出力でなくファイルに書く (書き終えてから置き換えます)
</source>
        <translation>Usage: nuvik-cli track FILE --format gpx|geojson|csv [-o FILE]
       nuvik-cli track FILE --summary [--max-hr BPM] [-o FILE]

Reads the GPS file FILE (NMEA as .nma .nmea .log, .gpx, .kml, .fit, .tcx) as the program reads it
and writes its points. Times are written in local time with their offset (e.g. 2015-03-14T10:02:03+09:00).
Points without a time are written without one. Heart rate, cadence, power and temperature are written when the file has them.

  --format gpx|geojson|csv  GPX 1.1 (TrackPointExtension), GeoJSON (LineString and coordTimes),
                            CSV (date-time,latitude,longitude,altitude and columns such as heart rate)
  --summary                 write a summary (distance, moving time, ascent, heart rate...) as JSON instead of the points
  --max-hr BPM              the maximum heart rate the heart-rate zones are based on (default 190)
  -o, --output FILE         write to a file instead of standard output (replaced once written)
</translation>
    </message>
    <message>
        <location line="+37" />
        <source>%1: XML として読めません (%2 行目): %3</source>
        <translation>%1: cannot be read as XML (line %2): %3</translation>
    </message>
    <message>
        <location line="+7" />
        <source>%1: GPX ファイルではありません (ルート要素が gpx ではなく %2 です)</source>
        <translation>%1: not a GPX file (the root element is %2, not gpx)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <location line="+9" />
        <source>--summary と --format は一緒に使えません</source>
        <translation>--summary and --format cannot be used together</translation>
    </message>
    <message>
        <location line="+9" />
        <source>--max-hr は 100 から 250 の整数です: %1</source>
        <translation>--max-hr is a whole number from 100 to 250: %1</translation>
    </message>
    <message>
        <location line="+5" />
        <source>%1: GPS ファイルではありません (拡張子 .nma .nmea .log .gpx .kml .fit .tcx のファイルを読みます)</source>
        <translation>%1: not a GPS file (files ending in .nma .nmea .log .gpx .kml .fit .tcx are read)</translation>
    </message>
    <message>
        <location line="+17" />
        <source>nuvik-cli: %1: %2
</source>
        <translation>nuvik-cli: %1: %2
</translation>
    </message>
    <message>
        <location line="+2" />
        <source>nuvik-cli: %1: 点がありません
</source>
        <translation>nuvik-cli: %1: no points
</translation>
    </message>
    <message>
        <location filename="../src/cli/records_command.cpp" line="+22" />
        <source>カテゴリごとの記録と GPS トラックのベスト</source>
        <translation>records per kind and the bests of the GPS tracks</translation>
    </message>
    <message>
        <location line="+3" />
        <source>使い方: nuvik-cli records DIARY [--format csv|json] [--min-distance KM] [-o FILE]

記録ウィンドウと同じ記録を書き出します。カテゴリごとに最長距離 (longest_distance)、
最長時間 (longest_duration、時間単位)、最高平均速度 (highest_average_speed、
--min-distance 以上の行動だけ)、体重と血圧の最低・最高、GPS トラックから
1 km・5 km・10 km・ハーフマラソン・マラソンの最速タイム (fastest_…、秒) と
1 時間の最長距離 (distance_in_one_hour、km) です。トラックの途中の区間も数えます。
時刻のないトラックや時刻が戻るトラックはタイムの記録に入りません。
列名と JSON のキーは英語で、言語によって変わりません。日付は yyyy-mm-dd です。

  --format csv|json   CSV (既定) か JSON
  --min-distance KM   平均速度を数える最短の距離 (既定 1)
  -o, --output FILE   標準出力でなくファイルに書く
</source>
        <translation>Usage: nuvik-cli records DIARY [--format csv|json] [--min-distance KM] [-o FILE]

Writes the records of the records window. Per kind the longest distance (longest_distance),
the longest duration (longest_duration, in hours), the highest average speed
(highest_average_speed, over actions of at least --min-distance), the lowest and highest
weight and blood pressure, and from the GPS tracks the fastest 1 km, 5 km, 10 km, half
marathon and marathon (fastest_..., in seconds) and the greatest distance in one hour
(distance_in_one_hour, km). A stretch inside a longer track counts. Tracks without times or
whose times go backwards add nothing to the timed records.
Column names and JSON keys are English whatever the language. Dates are yyyy-mm-dd.

  --format csv|json   CSV (the default) or JSON
  --min-distance KM   the shortest distance whose average speed counts (1 by default)
  -o, --output FILE   write to a file instead of standard output
</translation>
    </message>
    <message>
        <location line="+35" />
        <source>--min-distance は 0 以上の数で指定してください</source>
        <translation>--min-distance must be a number of 0 or more</translation>
    </message>
    <message>
        <location line="+20" />
        <source>トラック</source>
        <translation>Tracks</translation>
    </message>
    <message>
        <location filename="../src/cli/stats_command.cpp" line="+19" />
        <source>週・月・年ごとの回数・距離・時間・カロリーの集計</source>
        <translation>totals of count, distance, duration and calories per week, month or year</translation>
    </message>
    <message>
        <location line="+3" />
        <source>使い方: nuvik-cli stats DIARY --by week|month|year [--kind NAME] [--format csv|json]
                         [--week-start DAY] [-o FILE]

集計ウィンドウと同じ数字を書き出します。期間ごとに行動の回数、距離、時間 (時間単位)、
消費カロリー、カテゴリを選んだときはその値 (月・年グラフと同じ計算方法) と、
1 年前の同じ期間の数字です。距離は、カテゴリを選んだときはその単位、すべてのときは km です。
最初の行動の期間から最後の行動の期間まで、行動のない期間も 0 で並びます。
列名と JSON のキーは英語で、言語によって変わりません。日付は yyyy-mm-dd です。

  --by week|month|year  週・月・年のどれで集計するか
  --kind NAME           カテゴリ名、またはユーザーカテゴリ名 (省略するとすべての行動)
  --format csv|json     CSV (既定) か JSON
  --week-start DAY      週の始まりの曜日 (monday..sunday、既定は monday)
  -o, --output FILE     標準出力でなくファイルに書く
</source>
        <translation>Usage: nuvik-cli stats DIARY --by week|month|year [--kind NAME] [--format csv|json]
                         [--week-start DAY] [-o FILE]

Writes the figures of the totals window. Per period: the count of actions, the distance, the
duration (in hours), the calories burnt, the kind's value when a kind is chosen (computed as the
month and year graphs compute it), and the same figures of the period a year before. Distances
are in the kind's unit when a kind is chosen, in km for all kinds. Every period from the first
action's to the last action's is listed, periods without actions with 0.
Column names and JSON keys are English whatever the language. Dates are yyyy-mm-dd.

  --by week|month|year  total per week, month or year
  --kind NAME           a kind's name or a user category's name (all actions when left out)
  --format csv|json     CSV (the default) or JSON
  --week-start DAY      the first day of a week (monday..sunday, monday by default)
  -o, --output FILE     write to a file instead of standard output
</translation>
    </message>
    <message>
        <location filename="../src/cli/merge_command.cpp" line="+21" />
        <source>同じ日記の二つの版を共通の元の版からマージする</source>
        <translation>merge two versions of one diary against the version both came from</translation>
    </message>
    <message>
        <location line="+3" />
        <source>使い方: nuvik-cli merge BASE MINE THEIRS -o OUT [--prefer mine|theirs]

二台のコンピュータで別々に書き足した同じ日記 MINE と THEIRS を、両方の元になった版
BASE と比べてマージし、OUT に書きます。片方だけの変更はそのまま採り、両方の同じ変更は
一度だけ採り、両方で足したメモの行は両方残します。両方で違うように変えたもの、
片方で消してもう片方で変えたものは競合です。

  -o, --output OUT          マージした日記を書くファイル
      --prefer mine|theirs  競合ではこちらの版を採る (なければ競合を示して OUT を書きません)

終了コード: 0 競合なくマージした (または --prefer で決めた)、1 競合があった (一覧を示し、
OUT は書きません)、2 誤り (読めないファイル、別の日記、使い方の誤り)
</source>
        <translation>Usage: nuvik-cli merge BASE MINE THEIRS -o OUT [--prefer mine|theirs]

Merges MINE and THEIRS, two versions of one diary written apart (on two computers), against
BASE, the version both came from, and writes the result to OUT. A change on one side only is
taken, the same change on both once, memo lines added on both sides are all kept. What both
changed differently, or one deleted and the other changed, is a conflict.

  -o, --output OUT          file to write the merged diary to
      --prefer mine|theirs  take this side in every conflict (without it conflicts are listed and OUT is not written)

Exit code: 0 merged cleanly (or decided by --prefer), 1 conflicts (listed; OUT not written),
2 error (a file that cannot be read, another diary, a wrong command line)
</translation>
    </message>
    <message>
        <location line="+25" />
        <source>書き出し先 (-o OUT) がありません</source>
        <translation>no output file (-o OUT)</translation>
    </message>
    <message>
        <location line="+8" />
        <source>--prefer には mine か theirs を指定してください: %1</source>
        <translation>--prefer takes mine or theirs: %1</translation>
    </message>
    <message>
        <location line="+14" />
        <source>競合が %1 件あります。%2 は書きませんでした (--prefer mine|theirs で決められます):
</source>
        <translation>%1 conflict(s); %2 was not written (--prefer mine|theirs decides them):
</translation>
    </message>
    <message>
        <location line="+6" />
        <source>MINE で削除、THEIRS で変更</source>
        <translation>deleted in MINE, changed in THEIRS</translation>
    </message>
    <message>
        <location line="+2" />
        <source>MINE で変更、THEIRS で削除</source>
        <translation>changed in MINE, deleted in THEIRS</translation>
    </message>
    <message>
        <location line="+15" />
        <source>マージしました: %1 (THEIRS から行動 %2、日 %3、リンク %4、カテゴリ設定 %5、競合 %6)
</source>
        <translation>Merged: %1 (from THEIRS: actions %2, days %3, links %4, category settings %5; conflicts %6)
</translation>
    </message>
</context>
<context>
    <name>NumText</name>
    <message>
        <location filename="../src/model/num_text.cpp" line="+131" />
        <source>'%1' は正しい浮動小数点値ではありません</source>
        <translation>'%1' is not a valid number</translation>
    </message>
    <message>
        <location line="+24" />
        <source>'%1' は正しい整数値ではありません</source>
        <translation>'%1' is not a valid whole number</translation>
    </message>
</context>
<context>
    <name>OpenLinkFile</name>
    <message>
        <location filename="../src/widgets/open_link_file.cpp" line="+16" />
        <source>リンク</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+7" />
        <source>ファイルが見つかりません
%1</source>
        <translation>File not found
%1</translation>
    </message>
    <message>
        <location line="+4" />
        <source>ファイル[%1]は画像ではないため開けません</source>
        <translation>The file [%1] is no picture, so it is not opened</translation>
    </message>
    <message>
        <location line="+6" />
        <source>ファイルを開けません
%1</source>
        <translation>Cannot open the file
%1</translation>
    </message>
</context>
<context>
    <name>TAboutDialog</name>
    <message>
        <location filename="../src/dialogs/about_dialog.cpp" line="+16" />
        <source>バージョン情報</source>
        <translation>About Nuvik</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Ver.%1</source>
        <translation>Ver.%1</translation>
    </message>
    <message>
        <location line="+3" />
        <source>日々の活動を記録するライフログ日記</source>
        <translation>A life-log diary of your daily activities</translation>
    </message>
    <message>
        <location line="+5" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TActCategoryForm</name>
    <message>
        <location filename="../src/app/act_form.cpp" line="+420" />
        <location line="+1" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+3" />
        <source>カテゴリで検索</source>
        <translation>Search by kind</translation>
    </message>
    <message>
        <location line="+1" />
        <source>文字列、または「=」で始まる式（例: =[距離] &gt;= 10 and [速度] &gt; 20）。「;」で区切った条件はすべて満たすもの</source>
        <translation>A text, or a formula beginning with "=" (for example =[Distance] &gt;= 10 and [Speed] &gt; 20). Conditions separated by ";" must all hold</translation>
    </message>
    <message>
        <location line="+52" />
        <source>該当するアクションはありません。</source>
        <translation>No action matches.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>「&amp;」と「|」は整数のビットごとの演算です。条件をつなぐには and（&amp;&amp;）、or（||）を使ってください。</source>
        <translation>"&amp;" and "|" compute bit by bit with whole numbers. To join conditions, use and (&amp;&amp;) or or (||).</translation>
    </message>
    <message>
        <location line="+24" />
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+7" />
        <source>開始時刻</source>
        <translation>Start time</translation>
    </message>
    <message>
        <location line="+0" />
        <source>終了時刻</source>
        <translation>End time</translation>
    </message>
    <message>
        <location line="+5" />
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+5" />
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
</context>
<context>
    <name>TActData</name>
    <message>
        <location filename="../src/model/act_data.cpp" line="+108" />
        <source>気温： </source>
        <translation>Temperature: </translation>
    </message>
    <message>
        <location line="+2" />
        <source>風向： </source>
        <translation>Wind direction: </translation>
    </message>
    <message>
        <location line="+2" />
        <source>風速： </source>
        <translation>Wind speed: </translation>
    </message>
    <message>
        <location line="+69" />
        <location filename="../src/model/record_data.cpp" line="+78" />
        <source>： </source>
        <translation>: </translation>
    </message>
</context>
<context>
    <name>TActFileLinkForm</name>
    <message>
        <location filename="../src/app/act_form.cpp" line="+49" />
        <location line="+1" />
        <location line="+38" />
        <source>ファイル選択</source>
        <translation>Choose files</translation>
    </message>
    <message>
        <location line="-33" />
        <location line="+1" />
        <source>検索</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>TActForm</name>
    <message>
        <location line="-534" />
        <source>アクションリスト</source>
        <translation>Actions</translation>
    </message>
    <message>
        <location line="+29" />
        <source>すべてをコピー(&amp;A)</source>
        <translation>Copy &amp;all</translation>
    </message>
    <message>
        <location line="+123" />
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0" />
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+0" />
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="+0" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+0" />
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <location line="+0" />
        <source>単位</source>
        <translation>Unit</translation>
    </message>
</context>
<context>
    <name>TActStringForm</name>
    <message>
        <location line="+181" />
        <location line="+1" />
        <location line="+16" />
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="-8" />
        <source>文字列で検索</source>
        <translation>Search by text</translation>
    </message>
</context>
<context>
    <name>TActThingLinkForm</name>
    <message>
        <location line="+247" />
        <location line="+1" />
        <source>リンク</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+57" />
        <source>リンクを選択してください</source>
        <translation>Select a link</translation>
    </message>
</context>
<context>
    <name>TActValues</name>
    <message>
        <location filename="../src/model/act_values.cpp" line="+178" />
        <source>%1 から %2 までの %3 時間は %4 時間を超えています（終了時刻が開始時刻より前なら翌日の時刻とみなします）</source>
        <translation>%1 to %2 is %3 hours, more than %4 hours (an end time before the start time is taken as the next day's)</translation>
    </message>
    <message>
        <location line="+10" />
        <source>速度 %1 %2 は%3の範囲（%4～%5 %2）の外です</source>
        <translation>The speed %1 %2 is outside the range of %3 (%4 to %5 %2)</translation>
    </message>
</context>
<context>
    <name>TActionExport</name>
    <message>
        <location filename="../src/cli/action_export.cpp" line="+202" />
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0" />
        <source>開始時刻</source>
        <translation>Start time</translation>
    </message>
    <message>
        <location line="+0" />
        <source>終了時刻</source>
        <translation>End time</translation>
    </message>
    <message>
        <location line="+0" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+0" />
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="+1" />
        <source>場所</source>
        <translation>Place</translation>
    </message>
    <message>
        <location line="+0" />
        <source>住所</source>
        <translation>Address</translation>
    </message>
    <message>
        <location line="+0" />
        <source>緯度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <location line="+0" />
        <source>経度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <location line="+0" />
        <source>メモ</source>
        <translation>Memo</translation>
    </message>
    <message>
        <location line="+3" />
        <source>%1 単位</source>
        <translation>%1 unit</translation>
    </message>
</context>
<context>
    <name>TAddActionFindFileDialog</name>
    <message>
        <location filename="../src/app/add_action_find_file_dialog.cpp" line="+60" />
        <source>ファイル検索登録</source>
        <translation>Find and register files</translation>
    </message>
    <message>
        <location line="+5" />
        <source>検索フォルダ(&amp;F)</source>
        <translation>Search &amp;folders</translation>
    </message>
    <message>
        <location line="+3" />
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <location line="+0" />
        <source>削除(&amp;X)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location line="+0" />
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="+1" />
        <source>サブフォルダを含む(&amp;S)</source>
        <translation>Include &amp;subfolders</translation>
    </message>
    <message>
        <location line="+6" />
        <source>検索ファイル名(&amp;N)</source>
        <translation>File &amp;names</translation>
    </message>
    <message>
        <location line="+3" />
        <source>追加(&amp;I)</source>
        <translation>Add (&amp;I)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>削除(&amp;K)</source>
        <translation>Delete (&amp;K)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>編集(&amp;M)</source>
        <translation>Edit (&amp;M)</translation>
    </message>
    <message>
        <location line="+5" />
        <location line="+1" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+1" />
        <source>登録カテゴリー(&amp;C)</source>
        <translation>&amp;Kind to register as</translation>
    </message>
    <message>
        <location line="+4" />
        <source>ユーザーカテゴリー(&amp;U)</source>
        <translation>&amp;User kind</translation>
    </message>
    <message>
        <location line="+4" />
        <source>一日一つのアクションにまとめる(&amp;O)</source>
        <translation>&amp;One action a day</translation>
    </message>
    <message>
        <location line="+5" />
        <source>検索日(&amp;D)</source>
        <translation>&amp;Dates</translation>
    </message>
    <message>
        <location line="+4" />
        <source>～</source>
        <translation>to</translation>
    </message>
    <message>
        <location line="+64" />
        <source>フォルダ選択</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <location line="+114" />
        <source>検索フォルダを追加してください</source>
        <translation>Add a folder to search</translation>
    </message>
</context>
<context>
    <name>TAppData</name>
    <message>
        <location filename="../src/settings/app_data.cpp" line="+280" />
        <source>設定フォルダ %1 を作成できません</source>
        <translation>Cannot create the settings folder %1</translation>
    </message>
</context>
<context>
    <name>TBackupListDialog</name>
    <message>
        <location filename="../src/app/backup_list_dialog.cpp" line="+38" />
        <source>バックアップから開く</source>
        <translation>Open from backup</translation>
    </message>
    <message>
        <location line="+4" />
        <source>日記を保存するたびに、置き換えられる前のファイルがバックアップとして残ります。開いたバックアップは名前のない新しい日記になり、元の日記はそのまま残ります。</source>
        <translation>Every time the diary is saved, the file it replaces is kept as a backup. A backup you open becomes a new diary without a name; the original diary stays as it is.</translation>
    </message>
    <message>
        <location line="+7" />
        <source>日記:</source>
        <translation>Diary:</translation>
    </message>
    <message>
        <location line="+6" />
        <source>別の日記(&amp;D)...</source>
        <translation>Another &amp;diary...</translation>
    </message>
    <message>
        <location line="+9" />
        <source>保存日時</source>
        <translation>Saved</translation>
    </message>
    <message>
        <location line="+0" />
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+0" />
        <source>場所</source>
        <translation>Folder</translation>
    </message>
    <message>
        <location line="+14" />
        <source>この日記のバックアップはありません。</source>
        <translation>This diary has no backups.</translation>
    </message>
    <message>
        <location line="+5" />
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <location line="+2" />
        <source>フォルダを開く(&amp;F)</source>
        <translation>Open &amp;folder</translation>
    </message>
    <message>
        <location line="+2" />
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+12" />
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <location line="+40" />
        <source>日記を選択</source>
        <translation>Choose a diary</translation>
    </message>
    <message>
        <location line="+6" />
        <source>ヌビクファイル(*.nvk)</source>
        <translation>Nuvik diaries (*.nvk)</translation>
    </message>
</context>
<context>
    <name>TBloodPressureCategorySetDialog</name>
    <message>
        <location filename="../src/dialogs/category_set_dialog.cpp" line="+595" />
        <source>最大血圧を入力する(&amp;R)</source>
        <translation>Record &amp;systolic pressure</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最低血圧を入力する(&amp;I)</source>
        <translation>Record &amp;diastolic pressure</translation>
    </message>
    <message>
        <location line="+1" />
        <source>脈拍を入力する(&amp;P)</source>
        <translation>Record &amp;pulse</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <source>回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>最大血圧</source>
        <translation>Systolic</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>最低血圧</source>
        <translation>Diastolic</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>脈拍</source>
        <translation>Pulse</translation>
    </message>
</context>
<context>
    <name>TBloodPressureRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="+442" />
        <source>最大血圧</source>
        <translation>Systolic</translation>
    </message>
    <message>
        <location line="+5" />
        <source>最低血圧</source>
        <translation>Diastolic</translation>
    </message>
    <message>
        <location line="+3" />
        <source>脈拍</source>
        <translation>Pulse</translation>
    </message>
</context>
<context>
    <name>TBookCategorySetDialog</name>
    <message>
        <location filename="../src/dialogs/category_set_dialog.cpp" line="-23" />
        <source>著者を入力する(&amp;A)</source>
        <translation>Record the &amp;author</translation>
    </message>
</context>
<context>
    <name>TBookRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="-56" />
        <source>著者</source>
        <translation>Author</translation>
    </message>
</context>
<context>
    <name>TCalendarForm</name>
    <message>
        <location filename="../src/graph/calendar_form.cpp" line="+289" />
        <source>カレンダー</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <location line="+8" />
        <source>前へ</source>
        <translation>Previous</translation>
    </message>
    <message>
        <location line="+3" />
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <location line="+2" />
        <source>今日</source>
        <translation>Today</translation>
    </message>
    <message>
        <location line="+8" />
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <location line="+0" />
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <location line="+12" />
        <source>行動の数</source>
        <translation>Number of actions</translation>
    </message>
    <message>
        <location line="+1" />
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="+1" />
        <source>時間</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location line="+1" />
        <source>カロリー</source>
        <translation>Calories</translation>
    </message>
    <message>
        <location line="+1" />
        <source>式</source>
        <translation>Formula</translation>
    </message>
    <message>
        <location line="+5" />
        <source>例: [距離] * 2</source>
        <translation>e.g. [Distance] * 2</translation>
    </message>
    <message>
        <location line="+123" />
        <source>式を計算できない行動: %1</source>
        <translation>Actions the formula cannot be computed for: %1</translation>
    </message>
    <message>
        <location line="+4" />
        <source>式に誤りがあります</source>
        <translation>The formula has an error</translation>
    </message>
</context>
<context>
    <name>TCalendarView</name>
    <message>
        <location line="-311" />
        <source>週</source>
        <translation>Wk</translation>
    </message>
    <message>
        <location line="+99" />
        <source>少ない</source>
        <translation>Less</translation>
    </message>
    <message>
        <location line="+8" />
        <source>多い (最大 %1)</source>
        <translation>More (most %1)</translation>
    </message>
</context>
<context>
    <name>TCategoryAddDialog</name>
    <message>
        <location filename="../src/dialogs/category_add_dialog.cpp" line="+25" />
        <source>スポーツ</source>
        <translation>Sports</translation>
    </message>
    <message>
        <location line="+1" />
        <source>評価</source>
        <translation>Rating</translation>
    </message>
    <message>
        <location line="+1" />
        <source>趣味</source>
        <translation>Hobbies</translation>
    </message>
    <message>
        <location line="+1" />
        <source>マネー</source>
        <translation>Money</translation>
    </message>
    <message>
        <location line="+1" />
        <source>飲食</source>
        <translation>Food and drink</translation>
    </message>
    <message>
        <location line="+1" />
        <source>交通</source>
        <translation>Travel</translation>
    </message>
    <message>
        <location line="+1" />
        <source>健康</source>
        <translation>Health</translation>
    </message>
    <message>
        <location line="+1" />
        <source>観光・出張</source>
        <translation>Sightseeing and trips</translation>
    </message>
    <message>
        <location line="+1" />
        <source>コンピュータ</source>
        <translation>Computer</translation>
    </message>
    <message>
        <location line="+1" />
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <location line="+9" />
        <source>カテゴリリスト</source>
        <translation>Kinds</translation>
    </message>
    <message>
        <location line="+89" />
        <source>すでにすべてのカテゴリが登録されています</source>
        <translation>Every kind is in the list already</translation>
    </message>
</context>
<context>
    <name>TCategoryConvDialog</name>
    <message>
        <location filename="../src/app/category_conv_dialog.cpp" line="+18" />
        <source>カテゴリ変更</source>
        <translation>Change kind</translation>
    </message>
    <message>
        <location line="+4" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+2" />
        <source>変更するカテゴリー(&amp;C)</source>
        <translation>New &amp;kind</translation>
    </message>
</context>
<context>
    <name>TCategoryListSetDialog</name>
    <message>
        <location filename="../src/dialogs/category_list_set_dialog.cpp" line="+15" />
        <source>カテゴリ設定</source>
        <translation>Kind settings</translation>
    </message>
</context>
<context>
    <name>TCategorySearch</name>
    <message>
        <location filename="../src/calc/category_search.cpp" line="+49" />
        <source>%1 の後に値がありません</source>
        <translation>a value is missing after %1</translation>
    </message>
    <message>
        <location line="+1" />
        <source>式が途中で終わっています</source>
        <translation>the formula ends too early</translation>
    </message>
    <message>
        <location line="+1" />
        <source>「%1」という名前はありません</source>
        <translation>unknown name "%1"</translation>
    </message>
    <message>
        <location line="+1" />
        <source>値の名前 %1 はありません</source>
        <translation>unknown value name %1</translation>
    </message>
    <message>
        <location line="+1" />
        <source>値の名前を閉じる「]」がありません</source>
        <translation>the "]" closing the value name is missing</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ここに「%1」は書けません</source>
        <translation>"%1" cannot stand here</translation>
    </message>
    <message>
        <location line="+2" />
        <source>「&gt;」の前には空白が要ります</source>
        <translation>"&gt;" needs a blank before it</translation>
    </message>
    <message>
        <location line="+0" />
        <source>「&lt;」の後には空白か「=」が要ります</source>
        <translation>"&lt;" needs a blank or "=" after it</translation>
    </message>
    <message>
        <location line="+2" />
        <source>数値「%1」が正しくありません</source>
        <translation>"%1" is not a valid number</translation>
    </message>
    <message>
        <location line="+1" />
        <source>閉じ括弧「)」がありません</source>
        <translation>a closing ")" is missing</translation>
    </message>
    <message>
        <location line="+7" />
        <source>構文エラーです</source>
        <translation>syntax error</translation>
    </message>
    <message>
        <location line="+1" />
        <source>0を0以下の数でべき乗しています</source>
        <translation>0 raised to a power of 0 or less</translation>
    </message>
    <message>
        <location line="+1" />
        <source>0で割っているか、結果が無限大になります</source>
        <translation>division by 0, or the result is infinite</translation>
    </message>
    <message>
        <location line="+1" />
        <source>計算できない値です</source>
        <translation>a value that cannot be calculated</translation>
    </message>
    <message>
        <location line="+1" />
        <source>式が長すぎます</source>
        <translation>the formula is too long</translation>
    </message>
    <message>
        <location line="+1" />
        <source>エラーです</source>
        <translation>error</translation>
    </message>
    <message>
        <location line="+3" />
        <source>検索式「%1」の%2文字目: %3</source>
        <translation>Search formula "%1", character %2: %3</translation>
    </message>
    <message>
        <location line="+2" />
        <source>（エラー番号 %1）</source>
        <translation> (error number %1)</translation>
    </message>
    <message>
        <location line="+41" />
        <source>または</source>
        <translation>or</translation>
    </message>
    <message>
        <location line="+6" />
        <source>値の名前: %1</source>
        <translation>Value names: %1</translation>
    </message>
    <message>
        <location line="+0" />
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+1" />
        <source>演算子: + - * / ^ ( )、比較 = != &lt; &gt; &lt;= &gt;=（&lt; と &gt; の前後には空白）、論理 and / &amp;&amp; / かつ、or / || / または、not / !</source>
        <translation>Operators: + - * / ^ ( ), comparisons = != &lt; &gt; &lt;= &gt;= (blanks around &lt; and &gt;), logical and / &amp;&amp;, or / ||, not / !</translation>
    </message>
    <message>
        <location line="+3" />
        <source>例: =[距離] &gt;= 10 and [速度] &gt; 20　／　=not ([体重] &lt; 60)　／　朝;=[距離] &gt; 5（「;」で区切った条件はすべて満たすもの。「=」で始まらない部分は文字列）</source>
        <translation>Examples: =[Distance] &gt;= 10 and [Speed] &gt; 20  /  =not ([Weight] &lt; 60)  /  morning;=[Distance] &gt; 5 (conditions separated by ";" must all hold; a part not beginning with "=" is a text)</translation>
    </message>
</context>
<context>
    <name>TCategorySetDialog</name>
    <message>
        <location filename="../src/dialogs/category_set_dialog.cpp" line="-569" />
        <source>カテゴリ設定</source>
        <translation>Kind settings</translation>
    </message>
    <message>
        <location line="+4" />
        <source>入力項目</source>
        <translation>Fields</translation>
    </message>
    <message>
        <location line="+1" />
        <source>表示設定</source>
        <translation>Display</translation>
    </message>
    <message>
        <location line="+1" />
        <source>日</source>
        <translation>Day</translation>
    </message>
    <message>
        <location line="+0" />
        <source>グラフ</source>
        <translation>Graph</translation>
    </message>
    <message>
        <location line="+1" />
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <location line="+0" />
        <location line="+3" />
        <source>月グラフ</source>
        <translation>Month graph</translation>
    </message>
    <message>
        <location line="-2" />
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <location line="+0" />
        <location line="+3" />
        <source>年グラフ</source>
        <translation>Year graph</translation>
    </message>
    <message>
        <location line="-2" />
        <source>日グラフ</source>
        <translation>Day graph</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+138" />
        <source>速度グラフ</source>
        <translation>Speed graph</translation>
    </message>
    <message>
        <location line="-137" />
        <source>地図</source>
        <translation>Map</translation>
    </message>
    <message>
        <location line="+16" />
        <source>記録を入力する(&amp;R)</source>
        <translation>Record a &amp;value</translation>
    </message>
    <message>
        <location line="+1" />
        <source>時刻を入力する(&amp;T)</source>
        <translation>Record the &amp;time</translation>
    </message>
    <message>
        <location line="+1" />
        <source>風向を入力する(&amp;D)</source>
        <translation>Record the wind &amp;direction</translation>
    </message>
    <message>
        <location line="+1" />
        <source>風速を入力する(&amp;S)</source>
        <translation>Record the wind &amp;speed</translation>
    </message>
    <message>
        <location line="+1" />
        <source>天気を入力する(&amp;W)</source>
        <translation>Record the &amp;weather</translation>
    </message>
    <message>
        <location line="+1" />
        <source>気温を入力する(&amp;E)</source>
        <translation>Record the t&amp;emperature</translation>
    </message>
    <message>
        <location line="+9" />
        <source>ありそうな速度(&amp;V)</source>
        <translation>Plausible speed (&amp;V)</translation>
    </message>
    <message>
        <location line="+5" />
        <source>～</source>
        <translation>to</translation>
    </message>
    <message>
        <location line="+4" />
        <source>この範囲の外の速度は、保存するときに確認し、nuvik-cli check で警告します（0 は制限なし）</source>
        <translation>A speed outside this range is asked about when saving and warned of by nuvik-cli check (0: no limit)</translation>
    </message>
    <message>
        <location line="+29" />
        <location line="+23" />
        <location line="+2" />
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <location line="-24" />
        <source>表示項目</source>
        <translation>Shown value</translation>
    </message>
    <message>
        <location line="+2" />
        <source>計算方法</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <location line="+9" />
        <source>表示項目 単位・グラフ軸タイトル</source>
        <translation>Shown value, unit and graph axis title</translation>
    </message>
    <message>
        <location line="+2" />
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="+2" />
        <source>グラフ軸タイトル</source>
        <translation>Graph axis title</translation>
    </message>
    <message>
        <location line="+7" />
        <location line="+2" />
        <source>回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location line="-1" />
        <source>積算</source>
        <translation>Total</translation>
    </message>
    <message>
        <location line="+0" />
        <source>平均</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="+46" />
        <location line="+32" />
        <source>表示する</source>
        <translation>Show</translation>
    </message>
    <message>
        <location line="-30" />
        <location line="+32" />
        <source>グラフの色</source>
        <translation>Graph colour</translation>
    </message>
    <message>
        <location line="-29" />
        <source>速度軸</source>
        <translation>Speed axis</translation>
    </message>
    <message>
        <location line="+2" />
        <location line="+33" />
        <source>軸自動設定</source>
        <translation>Automatic axis</translation>
    </message>
    <message>
        <location line="-29" />
        <location line="+33" />
        <source>最大値</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <location line="-32" />
        <location line="+33" />
        <source>最小値</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location line="-25" />
        <source>平均速度を表示する</source>
        <translation>Show the average speed</translation>
    </message>
    <message>
        <location line="+5" />
        <source>グラフ幅</source>
        <translation>Graph width</translation>
    </message>
    <message>
        <location line="+6" />
        <source>高度グラフ</source>
        <translation>Altitude graph</translation>
    </message>
    <message>
        <location line="+7" />
        <source>高度軸</source>
        <translation>Altitude axis</translation>
    </message>
    <message>
        <location line="+18" />
        <source>グラフ透明度</source>
        <translation>Graph transparency</translation>
    </message>
    <message>
        <location line="+2" />
        <source>( 0 ～ 100 )</source>
        <translation>( 0 - 100 )</translation>
    </message>
    <message>
        <location line="+4" />
        <source>X軸</source>
        <translation>X axis</translation>
    </message>
    <message>
        <location line="+2" />
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="+0" />
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+0" />
        <source>時間</source>
        <translation>Hours</translation>
    </message>
    <message>
        <location line="+0" />
        <source>分</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <location line="+19" />
        <source>ルート</source>
        <translation>Route</translation>
    </message>
    <message>
        <location line="+1" />
        <source>色(&amp;C)</source>
        <translation>&amp;Colour</translation>
    </message>
    <message>
        <location line="+13" />
        <source>ライン幅(&amp;W)</source>
        <translation>Line &amp;width</translation>
    </message>
    <message>
        <location line="+2" />
        <source>透明度(&amp;O)</source>
        <translation>&amp;Opacity</translation>
    </message>
    <message>
        <location line="+2" />
        <source>( 0 ～ 1 )</source>
        <translation>( 0 - 1 )</translation>
    </message>
    <message>
        <location line="+1" />
        <source>限界速度</source>
        <translation>Speed limit</translation>
    </message>
    <message>
        <location line="+2" />
        <source>km/h</source>
        <translation>km/h</translation>
    </message>
    <message>
        <location line="+1" />
        <source>(限界速度を超えたときはプロットしない)</source>
        <translation>(points above the speed limit are not drawn)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>(0は限界速度を使用しない)</source>
        <translation>(0: no speed limit)</translation>
    </message>
    <message>
        <location line="+121" />
        <source>速度グラフの[グラフ幅]が数値ではありません</source>
        <translation>[Graph width] of the speed graph is not a number</translation>
    </message>
    <message>
        <location line="+1" />
        <source>高度グラフの[グラフ透明度]が数値ではありません</source>
        <translation>[Graph transparency] of the altitude graph is not a number</translation>
    </message>
    <message>
        <location line="+1" />
        <source>速度グラフの[最大値]が数値ではありません</source>
        <translation>[Maximum] of the speed graph is not a number</translation>
    </message>
    <message>
        <location line="+1" />
        <source>速度グラフの[最小値]が数値ではありません</source>
        <translation>[Minimum] of the speed graph is not a number</translation>
    </message>
    <message>
        <location line="+1" />
        <source>高度グラフの[最大値]が数値ではありません</source>
        <translation>[Maximum] of the altitude graph is not a number</translation>
    </message>
    <message>
        <location line="+1" />
        <source>高度グラフの[最小値]が数値ではありません</source>
        <translation>[Minimum] of the altitude graph is not a number</translation>
    </message>
    <message>
        <location line="+1" />
        <source>地図の[ライン幅]が数値ではありません</source>
        <translation>[Line width] of the map is not a number</translation>
    </message>
    <message>
        <location line="+1" />
        <source>地図の[透明度]が数値ではありません</source>
        <translation>[Opacity] of the map is not a number</translation>
    </message>
    <message>
        <location line="+1" />
        <source>地図の[限界速度]が数値ではありません</source>
        <translation>[Speed limit] of the map is not a number</translation>
    </message>
    <message>
        <location line="+2" />
        <location line="+1" />
        <source>[ありそうな速度]が数値ではありません</source>
        <translation>[Plausible speed] is not a number</translation>
    </message>
    <message>
        <location line="+242" />
        <source>カテゴリ設定 - %1</source>
        <translation>Kind settings - %1</translation>
    </message>
</context>
<context>
    <name>TDateSetDialog</name>
    <message>
        <location filename="../src/app/date_set_dialog.cpp" line="+14" />
        <source>日付設定</source>
        <translation>Set the date</translation>
    </message>
</context>
<context>
    <name>TDayDataFile</name>
    <message>
        <location filename="../src/file/day_data_file.cpp" line="+55" />
        <source>%1 を開けません: %2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <location line="+3" />
        <source>%1 を読めません: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <location line="+19" />
        <source>%1 に書き込めません: %2</source>
        <translation>Cannot write to %1: %2</translation>
    </message>
    <message>
        <location line="+22" />
        <source>%1 に保存できません: %2</source>
        <translation>Cannot save to %1: %2</translation>
    </message>
    <message>
        <location line="+3" />
        <source>ファイル名がありません</source>
        <translation>there is no file name</translation>
    </message>
    <message>
        <location line="+8" />
        <source>ファイルは読み取り専用です</source>
        <translation>the file is read-only</translation>
    </message>
</context>
<context>
    <name>TDiaryBackup</name>
    <message>
        <location filename="../src/file/diary_backup.cpp" line="+117" />
        <source>%1 に書き込めません</source>
        <translation>cannot write to %1</translation>
    </message>
    <message>
        <location line="+10" />
        <source>%1 を %2 にコピーできません: %3</source>
        <translation>cannot copy %1 to %2: %3</translation>
    </message>
    <message>
        <location line="+27" />
        <source>バックアップを作成できません: %1</source>
        <translation>Cannot make a backup: %1</translation>
    </message>
</context>
<context>
    <name>TDiaryEditor</name>
    <message>
        <location filename="../src/edit/diary_editor.cpp" line="+207" />
        <source>日追加</source>
        <translation>Add day</translation>
    </message>
    <message>
        <location line="+21" />
        <source>日削除</source>
        <translation>Delete day</translation>
    </message>
    <message>
        <location line="+12" />
        <source>日付変更</source>
        <translation>Change date</translation>
    </message>
    <message>
        <location line="+94" />
        <source>アクション追加</source>
        <translation>Add action</translation>
    </message>
    <message>
        <location line="+26" />
        <source>アクション編集</source>
        <translation>Edit action</translation>
    </message>
    <message>
        <location line="+20" />
        <source>アクション削除</source>
        <translation>Delete action</translation>
    </message>
    <message>
        <location line="+33" />
        <source>カテゴリ変更</source>
        <translation>Change kind</translation>
    </message>
    <message>
        <location line="+9" />
        <source>時刻で並び替え</source>
        <translation>Sort by time</translation>
    </message>
    <message>
        <location line="+15" />
        <source>アクションの移動</source>
        <translation>Move actions</translation>
    </message>
    <message>
        <location line="+23" />
        <source>アクションを別の日へ移動</source>
        <translation>Move actions to another day</translation>
    </message>
    <message>
        <location line="+26" />
        <source>経路の貼り付け</source>
        <translation>Paste route</translation>
    </message>
    <message>
        <location line="+12" />
        <source>リンクの並べ替え</source>
        <translation>Reorder links</translation>
    </message>
    <message>
        <location line="+15" />
        <source>リンクの削除</source>
        <translation>Delete links</translation>
    </message>
    <message>
        <location line="+10" />
        <location line="+18" />
        <source>リンクの回転</source>
        <translation>Turn links</translation>
    </message>
    <message>
        <location line="+14" />
        <source>経路の範囲</source>
        <translation>Route range</translation>
    </message>
    <message>
        <location line="+11" />
        <source>ファイルリンクパス名置換</source>
        <translation>Replace in file link paths</translation>
    </message>
    <message>
        <location line="+38" />
        <source>人リスト設定</source>
        <translation>Persons</translation>
    </message>
    <message>
        <location line="+0" />
        <source>物リスト設定</source>
        <translation>Things</translation>
    </message>
    <message>
        <location line="+50" />
        <source>カテゴリ設定</source>
        <translation>Kind settings</translation>
    </message>
    <message>
        <location line="+16" />
        <source>ファイル登録</source>
        <translation>Register files</translation>
    </message>
</context>
<context>
    <name>TDiaryMerge</name>
    <message>
        <location filename="../src/file/diary_merge.cpp" line="+241" />
        <source>カテゴリ</source>
        <translation>Category</translation>
    </message>
    <message>
        <location line="+4" />
        <location line="+544" />
        <location line="+30" />
        <source>メモ</source>
        <translation>Memo</translation>
    </message>
    <message>
        <location line="-571" />
        <source>リンク</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+1" />
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="+1" />
        <source>タグ</source>
        <translation>Tag</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+536" />
        <location line="+30" />
        <source>天気</source>
        <translation>Weather</translation>
    </message>
    <message>
        <location line="-565" />
        <source>気温</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location line="+1" />
        <source>風向</source>
        <translation>Wind direction</translation>
    </message>
    <message>
        <location line="+1" />
        <source>風速</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <location line="+1" />
        <source>場所</source>
        <translation>Place</translation>
    </message>
    <message>
        <location line="+1" />
        <source>住所</source>
        <translation>Address</translation>
    </message>
    <message>
        <location line="+1" />
        <source>緯度</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <location line="+1" />
        <source>経度</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <location line="+1" />
        <source>表示</source>
        <translation>Shown value</translation>
    </message>
    <message>
        <location line="+1" />
        <source>データ</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="+1" />
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+1" />
        <source>単位</source>
        <translation>Units</translation>
    </message>
    <message>
        <location line="+8" />
        <source>終了時刻</source>
        <translation>End time</translation>
    </message>
    <message>
        <location line="+9" />
        <source>体重</source>
        <translation>Body weight</translation>
    </message>
    <message>
        <location line="+10" />
        <source>歩数</source>
        <translation>Steps</translation>
    </message>
    <message>
        <location line="+9" />
        <source>大きさ</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+9" />
        <source>水温</source>
        <translation>Water temperature</translation>
    </message>
    <message>
        <location line="+12" />
        <source>最低血圧</source>
        <translation>Diastolic pressure</translation>
    </message>
    <message>
        <location line="+12" />
        <source>脈拍</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <location line="+10" />
        <source>魚種</source>
        <translation>Fish</translation>
    </message>
    <message>
        <location line="+9" />
        <source>出発地</source>
        <translation>From</translation>
    </message>
    <message>
        <location line="+9" />
        <source>到着地</source>
        <translation>To</translation>
    </message>
    <message>
        <location line="+16" />
        <source>著者</source>
        <translation>Author</translation>
    </message>
    <message>
        <location line="+207" />
        <source>「%1」</source>
        <translation> “%1”</translation>
    </message>
    <message>
        <location line="+6" />
        <location line="+108" />
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="-86" />
        <source>%1 はこの日記の写しではありません（共通の行動がひとつもありません）。マージしません。</source>
        <translation>%1 is not a copy of this diary (it shares no action with it); it is not merged.</translation>
    </message>
    <message>
        <location line="+58" />
        <location line="+142" />
        <source>削除</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <location line="+89" />
        <source>%1 の設定</source>
        <translation>Settings of %1</translation>
    </message>
    <message>
        <location line="+302" />
        <source>競合のうち、どちらを採るか決まっていないものがあります。</source>
        <translation>Some conflicts have no side chosen yet.</translation>
    </message>
</context>
<context>
    <name>TDiaryReader</name>
    <message>
        <location filename="../src/file/diary_reader.cpp" line="+129" />
        <source>%1: 要素 "%2" %3</source>
        <translation>%1: element "%2" %3</translation>
    </message>
    <message>
        <location line="+201" />
        <source>「%1」</source>
        <translation> “%1”</translation>
    </message>
    <message>
        <location line="+70" />
        <source>の日付 %1 の日はすでにあります</source>
        <translation>has the date %1 of a day that is already there</translation>
    </message>
    <message>
        <location line="+13" />
        <source>カテゴリ番号</source>
        <translation>category number</translation>
    </message>
    <message>
        <location line="+172" />
        <source>のコード %1 は%2にありません</source>
        <translation>has the code %1, which is not in "%2"</translation>
    </message>
    <message>
        <location line="+248" />
        <source>%1 は日記ファイルではありません: 要素 "%2" に日記の項目がひとつもありません</source>
        <translation>%1 is not a diary file: the element "%2" holds none of a diary's sections</translation>
    </message>
</context>
<context>
    <name>TDiaryRecovery</name>
    <message>
        <location filename="../src/file/diary_recovery.cpp" line="+132" />
        <source>復元用のコピー %1 を保存できません: %2</source>
        <translation>Cannot save the recovery copy %1: %2</translation>
    </message>
    <message>
        <location line="+8" />
        <source>保存先のフォルダがありません</source>
        <translation>there is no folder to save in</translation>
    </message>
    <message>
        <location line="+2" />
        <source>フォルダ %1 を作成できません</source>
        <translation>Cannot create the folder %1</translation>
    </message>
    <message>
        <location line="+4" />
        <source>ロックファイルを作成できません</source>
        <translation>cannot create the lock file</translation>
    </message>
</context>
<context>
    <name>TDiaryXmlReader</name>
    <message>
        <location filename="../src/file/diary_xml.cpp" line="+17" />
        <source> (%1 行目)</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <location line="+79" />
        <source>%1: 要素 "%2" に属性 "%3" がありません%4</source>
        <translation>%1: element "%2" has no attribute "%3"%4</translation>
    </message>
    <message>
        <location line="+10" />
        <source>%1: 要素 "%2" に子要素 "%3" がありません%4</source>
        <translation>%1: element "%2" has no child element "%3"%4</translation>
    </message>
    <message>
        <location line="+11" />
        <source>%1: 要素 "%2" の属性 "%3" の値 '%4' は正しい%5ではありません%6</source>
        <translation>%1: the value '%4' of attribute "%3" of element "%2" is not a valid %5%6</translation>
    </message>
    <message>
        <location line="+8" />
        <source>%1: XML として読めません (%2 行目, 位置 %3): %4</source>
        <translation>%1: cannot be read as XML (line %2, offset %3): %4</translation>
    </message>
    <message>
        <location line="+214" />
        <location line="+53" />
        <source>浮動小数点値</source>
        <translation>floating-point number</translation>
    </message>
    <message>
        <location line="-22" />
        <source>整数値</source>
        <translation>integer</translation>
    </message>
    <message>
        <location line="+68" />
        <source>16 進数のバイト列</source>
        <translation>hexadecimal byte string</translation>
    </message>
    <message>
        <location line="+16" />
        <source>色の値</source>
        <translation>colour value</translation>
    </message>
    <message>
        <location line="+8" />
        <source>値 (0..%1)</source>
        <translation>value (0..%1)</translation>
    </message>
</context>
<context>
    <name>TDropFileDialog</name>
    <message>
        <location filename="../src/app/drop_file_dialog.cpp" line="+36" />
        <source>ファイル登録</source>
        <translation>Register files</translation>
    </message>
    <message>
        <location line="+2" />
        <source>登録先</source>
        <translation>Register on</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ファイル更新日時(&amp;U)</source>
        <translation>The file's modification time (&amp;U)</translation>
    </message>
    <message>
        <location line="+3" />
        <source>JPEGファイルは撮影日時</source>
        <translation>JPEG files: the time taken</translation>
    </message>
    <message>
        <location line="+2" />
        <source>GPSファイルはGPS日時</source>
        <translation>GPS files: the GPS time</translation>
    </message>
    <message>
        <location line="+2" />
        <source>今日(&amp;T)</source>
        <translation>&amp;Today</translation>
    </message>
    <message>
        <location line="+2" />
        <source>日指定(&amp;D)</source>
        <translation>This &amp;day</translation>
    </message>
    <message>
        <location line="+23" />
        <location line="+1" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+3" />
        <source>カテゴリー(&amp;C)</source>
        <translation>&amp;Kind</translation>
    </message>
    <message>
        <location line="+2" />
        <source>ユーザーカテゴリー(&amp;U)</source>
        <translation>&amp;User kind</translation>
    </message>
    <message>
        <location line="+8" />
        <source>一日一つのアクションにまとめる(&amp;O)</source>
        <translation>&amp;One action a day</translation>
    </message>
</context>
<context>
    <name>TEnergyConsumptionCategorySetDialog</name>
    <message>
        <location filename="../src/dialogs/category_set_dialog.cpp" line="-153" />
        <source>体重を入力する</source>
        <translation>Record the weight</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <source>回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>体重</source>
        <translation>Weight</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>カロリー</source>
        <translation>Calories</translation>
    </message>
</context>
<context>
    <name>TEnergyConsumptionRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="-229" />
        <source>体重</source>
        <translation>Weight</translation>
    </message>
    <message>
        <location line="+5" />
        <source>カロリー</source>
        <translation>Calories</translation>
    </message>
    <message>
        <location line="+14" />
        <source>%1 の体重 %2 %3 で計算します</source>
        <translation>Computed with the weight of %1, %2 %3</translation>
    </message>
    <message>
        <location line="+2" />
        <source>体重の記録がないので %1 %2 で計算します</source>
        <translation>No weight recorded yet: computed with %1 %2</translation>
    </message>
</context>
<context>
    <name>TEvaluationCategorySetDialog</name>
    <message>
        <location filename="../src/dialogs/category_set_dialog.cpp" line="+67" />
        <source>評価を入力する(&amp;R)</source>
        <translation>Record a &amp;rating</translation>
    </message>
    <message>
        <location line="+1" />
        <source>URLを入力する(&amp;U)</source>
        <translation>Record a &amp;URL</translation>
    </message>
    <message>
        <location line="+1" />
        <source>回数(&amp;T)</source>
        <translation>&amp;Times</translation>
    </message>
    <message>
        <location line="+0" />
        <source>評価(&amp;R)</source>
        <translation>&amp;Rating</translation>
    </message>
    <message>
        <location line="+1" />
        <source>回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location line="+0" />
        <source>評価</source>
        <translation>Rating</translation>
    </message>
</context>
<context>
    <name>TEvaluationRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="+173" />
        <source>評価</source>
        <translation>Rating</translation>
    </message>
    <message>
        <location line="+4" />
        <source>URL</source>
        <translation>URL</translation>
    </message>
</context>
<context>
    <name>TFileNameDialog</name>
    <message>
        <location filename="../src/dialogs/file_name_dialog.cpp" line="+15" />
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <location line="+3" />
        <source>ファイル名(&amp;F)</source>
        <translation>&amp;File name</translation>
    </message>
</context>
<context>
    <name>TFileRegister</name>
    <message>
        <location filename="../src/media/file_register.cpp" line="+52" />
        <source>登録 %1件、スキップ %2件</source>
        <translation>%1 registered, %2 skipped</translation>
    </message>
    <message>
        <location line="+2" />
        <source>（中止）</source>
        <translation>(stopped)</translation>
    </message>
    <message>
        <location line="+32" />
        <source>パスが長すぎます（%1文字まで）</source>
        <translation>The path is too long (up to %1 characters)</translation>
    </message>
    <message>
        <location line="+5" />
        <source>ファイルがありません</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <location line="+4" />
        <source>登録済みです</source>
        <translation>Already registered</translation>
    </message>
    <message>
        <location line="+43" />
        <source>GPSデータがありません</source>
        <translation>No GPS data</translation>
    </message>
    <message>
        <location line="+3" />
        <source>GPSファイルを読めません: </source>
        <translation>Cannot read the GPS file: </translation>
    </message>
    <message>
        <location line="+31" />
        <source>撮影日時がないためファイル更新日時で登録しました</source>
        <translation>No time taken: registered by the file's modification time</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Exif情報がないためファイル更新日時で登録しました</source>
        <translation>No Exif data: registered by the file's modification time</translation>
    </message>
    <message>
        <location line="+8" />
        <source>GPS日時がないためファイル更新日時で登録しました</source>
        <translation>No GPS time: registered by the file's modification time</translation>
    </message>
    <message>
        <location line="+2" />
        <source>（ファイル更新日時で登録しました）</source>
        <translation>(registered by the file's modification time)</translation>
    </message>
</context>
<context>
    <name>TFishingCategorySetDialog</name>
    <message>
        <location filename="../src/dialogs/category_set_dialog.cpp" line="-30" />
        <source>釣果を入力する(&amp;R)</source>
        <translation>Record the &amp;catch</translation>
    </message>
    <message>
        <location line="+1" />
        <source>大きさを入力する(&amp;M)</source>
        <translation>Record the si&amp;ze</translation>
    </message>
    <message>
        <location line="+1" />
        <source>水温を入力する(&amp;A)</source>
        <translation>Record the w&amp;ater temperature</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <source>回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>釣果</source>
        <translation>Catch</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>大きさ</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>水温</source>
        <translation>Water temperature</translation>
    </message>
</context>
<context>
    <name>TFishingRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="-64" />
        <source>釣果</source>
        <translation>Catch</translation>
    </message>
    <message>
        <location line="+4" />
        <source>魚種</source>
        <translation>Fish</translation>
    </message>
    <message>
        <location line="+4" />
        <source>大きさ</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+3" />
        <source>水温</source>
        <translation>Water temperature</translation>
    </message>
</context>
<context>
    <name>TFitFile</name>
    <message>
        <location filename="../src/media/fit_file.cpp" line="+502" />
        <source>ファイルが %1 バイト目で途切れています</source>
        <translation>the file ends at byte %1</translation>
    </message>
    <message>
        <location line="+2" />
        <source>%1 バイト目のメッセージが壊れています</source>
        <translation>the message at byte %1 is damaged</translation>
    </message>
    <message>
        <location line="+2" />
        <source>%1 バイト目からの FIT ヘッダーが壊れています</source>
        <translation>the FIT header at byte %1 is damaged</translation>
    </message>
    <message>
        <location line="+39" />
        <source>FIT ファイルではありません（先頭に FIT のヘッダーがありません）</source>
        <translation>not a FIT file (it does not begin with a FIT header)</translation>
    </message>
    <message>
        <location line="+115" />
        <source>FIT ファイルを読めません。%1</source>
        <translation>Cannot read the FIT file: %1</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1。その前の %2 点を読みました</source>
        <translation>%1; the %2 points before it were read</translation>
    </message>
    <message>
        <location line="+4" />
        <source>位置の記録がありません（屋内の運動や体重計など、トラックのないファイルです）</source>
        <translation>no positions recorded (a file without a track, such as an indoor workout or a weight scale)</translation>
    </message>
</context>
<context>
    <name>TGoogleMapForm</name>
    <message>
        <location filename="../src/map/google_map_form.cpp" line="+38" />
        <source>地図</source>
        <translation>Map</translation>
    </message>
    <message>
        <location line="+15" />
        <source>地図サイトで開く</source>
        <translation>Open on the map site</translation>
    </message>
    <message>
        <location line="+126" />
        <source>地図のページを表示できません。地図の Web エンジンが起動できなかったか、ページの表示中に止まりました。ウィンドウを閉じてもう一度開くと、読み込み直します。</source>
        <translation>The map page cannot be shown: the map's web engine could not start, or it stopped while showing the page. Close the window and open it again to load it anew.</translation>
    </message>
    <message>
        <location line="+25" />
        <source>地図画像を読み込めません（オフライン）</source>
        <translation>Cannot load the map pictures (offline)</translation>
    </message>
</context>
<context>
    <name>TGpsData</name>
    <message>
        <location filename="../src/media/gps_data.cpp" line="+17" />
        <source>リストのインデックスが範囲を超えています (%1)</source>
        <translation>List index out of range (%1)</translation>
    </message>
    <message>
        <location line="+243" />
        <source>ストリームの書き込みエラー: %1</source>
        <translation>Error writing the stream: %1</translation>
    </message>
    <message>
        <location line="+8" />
        <source>ファイル %1 を作成できません。%2</source>
        <translation>Cannot create the file %1. %2</translation>
    </message>
    <message>
        <location line="+3" />
        <source>ファイル %1 を書き込めません。%2</source>
        <translation>Cannot write the file %1. %2</translation>
    </message>
    <message>
        <location line="+8" />
        <location line="+7" />
        <location line="+20" />
        <source>ストリームの読み込みエラー</source>
        <translation>Error reading the stream</translation>
    </message>
    <message>
        <location line="-4" />
        <source>ファイル %1 を開けません。%2</source>
        <translation>Cannot open the file %1. %2</translation>
    </message>
</context>
<context>
    <name>TGpsFile</name>
    <message>
        <location filename="../src/media/gps_file.cpp" line="+55" />
        <source>ファイル %1 を開けません。%2</source>
        <translation>Cannot open the file %1. %2</translation>
    </message>
</context>
<context>
    <name>TGpsRoutePosDialog</name>
    <message>
        <location filename="../src/dialogs/gps_route_pos_dialog.cpp" line="+20" />
        <source>範囲を設定する(&amp;R)</source>
        <translation>Set the &amp;range</translation>
    </message>
    <message>
        <location line="+1" />
        <source>開始日時(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <location line="+3" />
        <source>終了日時(&amp;E)</source>
        <translation>&amp;End</translation>
    </message>
    <message>
        <location line="+3" />
        <source>距離を再計算する(&amp;L)</source>
        <translation>Recalculate the &amp;length</translation>
    </message>
    <message>
        <location line="+4" />
        <source>地図ルート表示範囲設定</source>
        <translation>Route range on the map</translation>
    </message>
    <message>
        <location line="+29" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3" />
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TGpxFile</name>
    <message>
        <location filename="../src/media/gpx_file.cpp" line="+41" />
        <source>リストのインデックスが範囲を超えています (%1)</source>
        <translation>List index out of range (%1)</translation>
    </message>
    <message>
        <location line="+50" />
        <source>GPX 文書ではありません</source>
        <translation>Not a GPX document</translation>
    </message>
    <message>
        <location line="+66" />
        <source>が見つかりません</source>
        <translation>cannot be found</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ファイル名を確認してください</source>
        <translation>Check the file name</translation>
    </message>
</context>
<context>
    <name>TGraphForm</name>
    <message>
        <location filename="../src/graph/graph_form.cpp" line="+45" />
        <source>日グラフ</source>
        <translation>Day graph</translation>
    </message>
    <message>
        <location line="+27" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+5" />
        <location line="+2" />
        <source>グラフ設定</source>
        <translation>Graph settings</translation>
    </message>
    <message>
        <location line="+20" />
        <source>データをクリップボードにコピー(&amp;C)</source>
        <translation>&amp;Copy the data to the clipboard</translation>
    </message>
    <message>
        <location line="+2" />
        <source>データをクリップボードにコピー</source>
        <translation>Copy the data to the clipboard</translation>
    </message>
    <message>
        <location line="+2" />
        <source>画像をクリップボードにコピー(&amp;I)</source>
        <translation>Copy the &amp;picture to the clipboard</translation>
    </message>
    <message>
        <location line="+2" />
        <source>画像をクリップボードにコピー</source>
        <translation>Copy the picture to the clipboard</translation>
    </message>
    <message>
        <location line="+426" />
        <source>日	記録<byte value="xd" />
</source>
        <translation>Day	Record</translation>
    </message>
</context>
<context>
    <name>TGraphInfoSetDialog</name>
    <message>
        <location filename="../src/graph/graph_info_set_dialog.cpp" line="+51" />
        <source>グラフ設定</source>
        <translation>Graph settings</translation>
    </message>
    <message>
        <location line="+3" />
        <source>グラフ</source>
        <translation>Graph</translation>
    </message>
    <message>
        <location line="+2" />
        <source>折線グラフ(&amp;L)</source>
        <translation>&amp;Line graph</translation>
    </message>
    <message>
        <location line="+1" />
        <source>棒グラフ(&amp;B)</source>
        <translation>&amp;Bar graph</translation>
    </message>
    <message>
        <location line="+6" />
        <source>グラフの色(&amp;C)</source>
        <translation>Graph &amp;colour</translation>
    </message>
    <message>
        <location line="+7" />
        <source>折線グラフ幅</source>
        <translation>Line width</translation>
    </message>
    <message>
        <location line="+2" />
        <source>棒グラフ幅</source>
        <translation>Bar width</translation>
    </message>
    <message>
        <location line="+2" />
        <source>(0の場合は自動)</source>
        <translation>(0: automatic)</translation>
    </message>
    <message>
        <location line="+11" />
        <source>日軸</source>
        <translation>Date axis</translation>
    </message>
    <message>
        <location line="+1" />
        <source>表示期間(&amp;T)</source>
        <translation>Shown &amp;period</translation>
    </message>
    <message>
        <location line="+5" />
        <source>日</source>
        <translation>days</translation>
    </message>
    <message>
        <location line="+1" />
        <source>開始日・終了日指定(&amp;S)</source>
        <translation>&amp;Start and end dates</translation>
    </message>
    <message>
        <location line="+3" />
        <source>開始日</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+1" />
        <source>終了日</source>
        <translation>End</translation>
    </message>
    <message>
        <location line="+1" />
        <source>全期間表示</source>
        <translation>Whole period</translation>
    </message>
    <message>
        <location line="+13" />
        <source>記録軸</source>
        <translation>Value axis</translation>
    </message>
    <message>
        <location line="+1" />
        <source>軸自動設定</source>
        <translation>Automatic axis</translation>
    </message>
    <message>
        <location line="+3" />
        <source>最大値</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最小値</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location line="+9" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3" />
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+81" />
        <source>グラフの色</source>
        <translation>Graph colour</translation>
    </message>
</context>
<context>
    <name>THeifPicture</name>
    <message>
        <location filename="../src/media/heif_picture.cpp" line="+83" />
        <source>HEIC 画像を読むための libheif がありません（%1）</source>
        <translation>libheif, which reads HEIC pictures, is missing (%1)</translation>
    </message>
    <message>
        <location line="+26" />
        <source>HEIC 画像を読めません（%1）</source>
        <translation>Cannot read the HEIC picture (%1)</translation>
    </message>
    <message>
        <location line="+70" />
        <source>画像の大きさがありません</source>
        <translation>The picture has no size</translation>
    </message>
    <message>
        <location line="+4" />
        <location line="+35" />
        <source>画像が大きすぎます（%1 × %2）</source>
        <translation>The picture is too large (%1 × %2)</translation>
    </message>
    <message>
        <location line="-5" />
        <source>画像を復号できません</source>
        <translation>Cannot decode the picture</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <location filename="../src/app/help_form.cpp" line="+49" />
        <source>ja</source>
        <comment>the folder of docs/guide holding the user's guide in this language</comment>
        <translation>en</translation>
    </message>
    <message>
        <location line="+17" />
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+8" />
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>THistoryMenu</name>
    <message>
        <location filename="../src/app/history_menu.cpp" line="+78" />
        <source>設定フォルダ %1 を作成できません</source>
        <translation>Cannot create the settings folder %1</translation>
    </message>
</context>
<context>
    <name>THistoryMenuList</name>
    <message>
        <location filename="../src/settings/history_menu_list.cpp" line="+47" />
        <source>リストのインデックスが範囲を超えています (%1)</source>
        <translation>List index out of range (%1)</translation>
    </message>
    <message>
        <location line="+11" />
        <source>'%1' は正しい整数値ではありません</source>
        <translation>'%1' is not a valid whole number</translation>
    </message>
</context>
<context>
    <name>TImportFiles</name>
    <message>
        <location filename="../src/app/import_files.cpp" line="+36" />
        <source>取り込むフォルダ</source>
        <translation>Folder to import</translation>
    </message>
    <message>
        <location line="+4" />
        <source>取り込むファイル</source>
        <translation>Files to import</translation>
    </message>
    <message>
        <location line="+6" />
        <location line="+5" />
        <source>ファイルの取り込み</source>
        <translation>Import files</translation>
    </message>
    <message>
        <location line="-4" />
        <source>取り込むファイルがありません</source>
        <translation>There are no files to import</translation>
    </message>
    <message>
        <location line="+5" />
        <source>%1 個のファイルを登録します。次に、登録するカテゴリと日付の決め方を選びます。</source>
        <translation>%1 file(s) will be registered. Next, choose the kind and how their days are found.</translation>
    </message>
    <message>
        <location line="+8" />
        <source>続ける</source>
        <translation>Continue</translation>
    </message>
    <message>
        <location line="+1" />
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <location filename="../src/settings/ini_file.cpp" line="+92" />
        <source>設定ファイル %1 を読み込めません: %2</source>
        <translation>Cannot read the settings file %1: %2</translation>
    </message>
    <message>
        <location line="+74" />
        <location line="+4" />
        <source>設定ファイル %1 に書き込めません: %2</source>
        <translation>Cannot write the settings file %1: %2</translation>
    </message>
</context>
<context>
    <name>TKmlFile</name>
    <message>
        <location filename="../src/media/kml_file.cpp" line="+124" />
        <source>%1 (%2 行目): %3</source>
        <translation>%1 (line %2): %3</translation>
    </message>
    <message>
        <location line="+3" />
        <source>要素がありません</source>
        <translation>no elements</translation>
    </message>
</context>
<context>
    <name>TLinkForm</name>
    <message>
        <location filename="../src/links/link_form.cpp" line="+101" />
        <location line="+36" />
        <source>リンク</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="-26" />
        <source>表示設定</source>
        <translation>Display</translation>
    </message>
    <message>
        <location line="+5" />
        <source>左に回転</source>
        <translation>Rotate left</translation>
    </message>
    <message>
        <location line="+3" />
        <source>右に回転</source>
        <translation>Rotate right</translation>
    </message>
    <message>
        <location line="+2" />
        <source>上へ移動</source>
        <translation>Move up</translation>
    </message>
    <message>
        <location line="+2" />
        <source>下へ移動</source>
        <translation>Move down</translation>
    </message>
    <message>
        <location line="+3" />
        <source>アクションから削除</source>
        <translation>Remove from the action</translation>
    </message>
    <message>
        <location line="+11" />
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0" />
        <source>備考</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+274" />
        <source>リンクの並べ替え</source>
        <translation>Reorder links</translation>
    </message>
    <message>
        <location line="+34" />
        <source>リンクの回転</source>
        <translation>Turn links</translation>
    </message>
    <message>
        <location line="+29" />
        <source>リンク「%1」をアクションから削除してもよろしいですか？</source>
        <translation>Remove the link "%1" from the action?</translation>
    </message>
    <message>
        <location line="+1" />
        <source>選択した %1 個のリンクをアクションから削除してもよろしいですか？</source>
        <translation>Remove the %1 selected links from the action?</translation>
    </message>
    <message>
        <location line="+5" />
        <source>リンクの削除</source>
        <translation>Delete links</translation>
    </message>
</context>
<context>
    <name>TLinkPreviewForm</name>
    <message>
        <location filename="../src/links/link_preview_form.cpp" line="+110" />
        <source>リンクプレビュー</source>
        <translation>Link preview</translation>
    </message>
    <message>
        <location line="+8" />
        <source>回転(&amp;R)</source>
        <translation>&amp;Rotate</translation>
    </message>
    <message>
        <location line="+6" />
        <source>0度(&amp;0)</source>
        <translation>0 degrees (&amp;0)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>90度(&amp;1)</source>
        <translation>90 degrees (&amp;1)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>180度(&amp;2)</source>
        <translation>180 degrees (&amp;2)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>270度(&amp;3)</source>
        <translation>270 degrees (&amp;3)</translation>
    </message>
    <message>
        <location line="+48" />
        <source>リンクの回転</source>
        <translation>Turn links</translation>
    </message>
    <message>
        <location line="+35" />
        <source>ファイルが見つかりません
%1</source>
        <translation>File not found
%1</translation>
    </message>
    <message>
        <location line="+17" />
        <source>ファイルを読み込めません
%1</source>
        <translation>Cannot read the file
%1</translation>
    </message>
</context>
<context>
    <name>TLinkToolCommands</name>
    <message>
        <location filename="../src/links/link_tool_commands.cpp" line="+27" />
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+17" />
        <source>%1 個のファイルが見つからないか読み込めないため、%2</source>
        <translation>%1 file(s) could not be found or read, so %2</translation>
    </message>
    <message>
        <location line="+44" />
        <source>「%1」を含むファイルリンクはありません</source>
        <translation>No file link contains “%1”</translation>
    </message>
    <message>
        <location line="+7" />
        <source>置換すると %1 個のファイルリンクのファイル名がなくなるため、置換しません。
%2</source>
        <translation>The replacement would leave %1 file links without a file name, so nothing is replaced.
%2</translation>
    </message>
    <message>
        <location line="+5" />
        <source>%1 個のファイルリンクのパスで「%2」を「%3」に置き換えます</source>
        <translation>Replace “%2” with “%3” in the paths of %1 file links</translation>
    </message>
    <message>
        <location line="+7" />
        <source>%1 個のファイルリンクのパスを置き換えました</source>
        <translation>Replaced the paths of %1 file links</translation>
    </message>
    <message>
        <location line="+6" />
        <source>JPEGファイルの緯度経度をアクションに記録します</source>
        <translation>The latitude and longitude of the JPEG files are recorded in their actions</translation>
    </message>
    <message>
        <location line="+5" />
        <source>%1 件のアクションに緯度経度を記録しました</source>
        <translation>Recorded the position of %1 actions</translation>
    </message>
    <message>
        <location line="+1" />
        <source>緯度経度を取得しませんでした</source>
        <translation>no latitude and longitude were taken</translation>
    </message>
    <message>
        <location line="+8" />
        <source>リンクの縮小ファイルを作成します
ファイル数によっては時間がかかります</source>
        <translation>The reduced copies of the links are made
With many files this takes a while</translation>
    </message>
    <message>
        <location line="+17" />
        <source>リンクの縮小ファイルを %1 個作成しました</source>
        <translation>Made %1 reduced copies of links</translation>
    </message>
    <message>
        <location line="+1" />
        <source>縮小ファイルを作成しませんでした</source>
        <translation>no reduced copies were made</translation>
    </message>
    <message>
        <location line="+6" />
        <source>縮小ファイルを削除します</source>
        <translation>The reduced copies are deleted</translation>
    </message>
    <message>
        <location line="+7" />
        <source>リンクの縮小ファイルを %1 個削除しました</source>
        <translation>Deleted %1 reduced copies of links</translation>
    </message>
</context>
<context>
    <name>TLinkTools</name>
    <message>
        <location filename="../src/media/link_tools.cpp" line="+98" />
        <source>置換すると %1 個のリンクのファイル名がなくなります（%2 など）</source>
        <translation>The replacement would leave %1 links without a file name (%2 and others)</translation>
    </message>
    <message>
        <location line="+79" />
        <source>フォルダ %1 を作成できません</source>
        <translation>Cannot create the folder %1</translation>
    </message>
</context>
<context>
    <name>TLinkViewInfoDialog</name>
    <message>
        <location filename="../src/links/link_view_info_dialog.cpp" line="+30" />
        <source>リンク表示設定</source>
        <translation>Link display settings</translation>
    </message>
    <message>
        <location line="+3" />
        <source>表示形式</source>
        <translation>View</translation>
    </message>
    <message>
        <location line="+2" />
        <source>縮小画像(&amp;S)</source>
        <translation>&amp;Thumbnails</translation>
    </message>
    <message>
        <location line="+2" />
        <source>詳細(&amp;R)</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <location line="+6" />
        <source>縮小画像</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <location line="+6" />
        <source>幅(&amp;W)</source>
        <translation>&amp;Width</translation>
    </message>
    <message>
        <location line="+1" />
        <source>高さ(&amp;H)</source>
        <translation>&amp;Height</translation>
    </message>
    <message>
        <location line="+1" />
        <source>横間隔(&amp;C)</source>
        <translation>Horizontal spa&amp;cing</translation>
    </message>
    <message>
        <location line="+1" />
        <source>縦間隔(&amp;G)</source>
        <translation>Vertical spacin&amp;g</translation>
    </message>
    <message>
        <location line="+3" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2" />
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+35" />
        <source>幅</source>
        <translation>Width</translation>
    </message>
    <message>
        <location line="+1" />
        <source>高さ</source>
        <translation>Height</translation>
    </message>
    <message>
        <location line="+1" />
        <source>横間隔</source>
        <translation>Horizontal spacing</translation>
    </message>
    <message>
        <location line="+1" />
        <source>縦間隔</source>
        <translation>Vertical spacing</translation>
    </message>
    <message>
        <location line="+8" />
        <source>[%1]が数値ではありません</source>
        <translation>[%1] is not a number</translation>
    </message>
</context>
<context>
    <name>TListSetDialog</name>
    <message>
        <location filename="../src/dialogs/list_set_dialog.cpp" line="+29" />
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <location line="+1" />
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location line="+1" />
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="+5" />
        <source>▲</source>
        <translation>▲</translation>
    </message>
    <message>
        <location line="+1" />
        <source>上</source>
        <translation>Up</translation>
    </message>
    <message>
        <location line="+3" />
        <source>▼</source>
        <translation>▼</translation>
    </message>
    <message>
        <location line="+1" />
        <source>下</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>TLookBackForm</name>
    <message>
        <location filename="../src/graph/look_back_form.cpp" line="+61" />
        <source>すべて</source>
        <translation>All</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <location filename="../src/app/main_form.cpp" line="+150" />
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location line="+2" />
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <location line="+2" />
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+3" />
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;as...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>バックアップから開く(&amp;B)...</source>
        <translation>Open from &amp;backup...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location line="+6" />
        <source>文字列検索(&amp;S)</source>
        <translation>&amp;Text search</translation>
    </message>
    <message>
        <location line="+3" />
        <source>カテゴリ検索(&amp;C)</source>
        <translation>&amp;Kind search</translation>
    </message>
    <message>
        <location line="+2" />
        <source>ファイルリンク検索(&amp;F)</source>
        <translation>&amp;File link search</translation>
    </message>
    <message>
        <location line="+1" />
        <source>物検索(&amp;T)</source>
        <translation>T&amp;hing search</translation>
    </message>
    <message>
        <location line="+1" />
        <source>人検索(&amp;P)</source>
        <translation>&amp;Person search</translation>
    </message>
    <message>
        <location line="+2" />
        <source>グラフ(&amp;A)</source>
        <translation>&amp;All graphs</translation>
    </message>
    <message>
        <location line="+2" />
        <source>体重・消費カロリーを表示する(&amp;E)</source>
        <translation>Show w&amp;eight and calories burnt</translation>
    </message>
    <message>
        <location line="+3" />
        <source>全画面表示</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <location line="+5" />
        <source>ファイルリンクパス名置換(&amp;R)...</source>
        <translation>&amp;Replace in file link paths...</translation>
    </message>
    <message>
        <location line="+2" />
        <source>JPEGファイルから緯度・経度を取得(&amp;J)...</source>
        <translation>Latitude and longitude from &amp;JPEG files...</translation>
    </message>
    <message>
        <location line="+2" />
        <source>リンクの縮小ファイル作成(&amp;T)...</source>
        <translation>Make reduced copies of &amp;links...</translation>
    </message>
    <message>
        <location line="+3" />
        <source>リンクの縮小ファイル削除(&amp;D)...</source>
        <translation>&amp;Delete reduced copies of links...</translation>
    </message>
    <message>
        <location line="+3" />
        <source>更新されたファイルを登録(&amp;F)...</source>
        <translation>Register changed &amp;files...</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+29" />
        <source>カテゴリ設定(&amp;C)...</source>
        <translation>&amp;Kind settings...</translation>
    </message>
    <message>
        <location line="-28" />
        <source>物リスト設定(&amp;T)...</source>
        <translation>&amp;Things...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>人リスト設定(&amp;P)...</source>
        <translation>&amp;Persons...</translation>
    </message>
    <message>
        <location line="+2" />
        <source>リンク表示設定(&amp;L)...</source>
        <translation>&amp;Link display...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>地図初期表示設定(&amp;M)...</source>
        <translation>&amp;Map start-up view...</translation>
    </message>
    <message>
        <location line="+4" />
        <location line="+127" />
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location line="-126" />
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About Nuvik</translation>
    </message>
    <message>
        <location line="+5" />
        <source>日追加</source>
        <translation>Add day</translation>
    </message>
    <message>
        <location line="+2" />
        <source>日削除</source>
        <translation>Delete day</translation>
    </message>
    <message>
        <location line="+4" />
        <source>アクション追加(&amp;A)</source>
        <translation>&amp;Add action</translation>
    </message>
    <message>
        <location line="+2" />
        <source>アクション削除(&amp;D)</source>
        <translation>&amp;Delete action</translation>
    </message>
    <message>
        <location line="+1" />
        <source>アクション編集(&amp;E)</source>
        <translation>&amp;Edit action</translation>
    </message>
    <message>
        <location line="+2" />
        <source>カテゴリ変更(&amp;C)</source>
        <translation>&amp;Change kind</translation>
    </message>
    <message>
        <location line="+1" />
        <source>時刻で並び替え(&amp;S)</source>
        <translation>&amp;Sort by time</translation>
    </message>
    <message>
        <location line="+6" />
        <source>アクション追加 (%1)</source>
        <translation>Add action (%1)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>日追加 (%1)</source>
        <translation>Add day (%1)</translation>
    </message>
    <message>
        <location line="+49" />
        <source>フォルダを取り込む(&amp;D)...</source>
        <translation>Import a fol&amp;der...</translation>
    </message>
    <message>
        <location line="+0" />
        <source>ファイルを取り込む(&amp;I)...</source>
        <translation>&amp;Import files...</translation>
    </message>
    <message>
        <location line="+11" />
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>PDF に書き出し(&amp;F)...</source>
        <translation>Export as PD&amp;F...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>HTML に書き出し(&amp;H)...</source>
        <translation>Export as &amp;HTML...</translation>
    </message>
    <message>
        <location line="+34" />
        <source>設定(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <location line="-94" />
        <source>アクション削除</source>
        <translation>Delete action</translation>
    </message>
    <message>
        <location line="+1" />
        <source>アクション編集</source>
        <translation>Edit action</translation>
    </message>
    <message>
        <location line="+4" />
        <source>貼り付け(&amp;V)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <location line="+3" />
        <source>検索下</source>
        <translation>Find next</translation>
    </message>
    <message>
        <location line="+1" />
        <source>検索上</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <location line="+31" />
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="+32" />
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="+4" />
        <source>検索(&amp;S)</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location line="+5" />
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location line="+4" />
        <source>ツール(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <location line="+36" />
        <location line="+1" />
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <location line="+29" />
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+0" />
        <location line="+50" />
        <source>メモ</source>
        <translation>Memo</translation>
    </message>
    <message>
        <location line="-10" />
        <source>天気</source>
        <translation>Weather</translation>
    </message>
    <message>
        <location line="+27" />
        <location line="+15" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+0" />
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="+0" />
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <location line="+1" />
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="+0" />
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+0" />
        <source>内容</source>
        <translation>Values</translation>
    </message>
    <message>
        <location line="+140" />
        <source>%1 が見つかりません</source>
        <translation>%1 cannot be found</translation>
    </message>
    <message>
        <location line="+2" />
        <source>%1 はファイルではなくフォルダです</source>
        <translation>%1 is a folder, not a file</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_dialogs.cpp" line="+91" />
        <source>地図初期表示設定は次回起動時から有効になります</source>
        <translation>The map start-up view takes effect at the next start</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_files.cpp" line="+30" />
        <source>ヌビクファイル(*.nvk)</source>
        <translation>Nuvik diaries (*.nvk)</translation>
    </message>
    <message>
        <location line="+12" />
        <source>読み取り専用</source>
        <translation>read-only</translation>
    </message>
    <message>
        <location line="+24" />
        <source>%1 はほかのヌビクで開かれています（コンピュータ %2、プロセス番号 %3）。

両方で変更して保存すると、一方の変更が失われます。
読み取り専用で開くと、この日記には保存せず、別の名前でだけ保存できます。</source>
        <translation>%1 is open in another Nuvik (computer %2, process %3).

If both change and save it, the changes of one are lost.
Opened read-only, this diary is not saved over; it can be saved only under another name.</translation>
    </message>
    <message>
        <location line="+7" />
        <source>読み取り専用で開く</source>
        <translation>Open read-only</translation>
    </message>
    <message>
        <location line="+1" />
        <source>そのまま開く</source>
        <translation>Open anyway</translation>
    </message>
    <message>
        <location line="+156" />
        <source>日記は保存しましたが、バックアップを作成できませんでした。
%1</source>
        <translation>The diary was saved, but no backup could be made.
%1</translation>
    </message>
    <message>
        <location line="+23" />
        <source>日記の変更を保存しますか？
保存しないと、最後に保存したあとの変更は失われます。</source>
        <translation>Save the changes to the diary?
Without saving, the changes since it was last saved are lost.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ウィンドウの配置の変更を日記ファイルに保存しますか？
日記の内容は変更されていません。</source>
        <translation>Save the changed arrangement of the windows in the diary file?
The diary's content has not changed.</translation>
    </message>
    <message>
        <location line="+11" />
        <source>名前を付けて保存</source>
        <translation>Save as</translation>
    </message>
    <message>
        <location line="+89" />
        <source>%1 は読み取り専用で開いているため、上書きできません。
別の名前で保存してください。</source>
        <translation>%1 is open read-only and cannot be saved over.
Please save it under another name.</translation>
    </message>
    <message>
        <location line="+4" />
        <location line="+21" />
        <location line="+22" />
        <source>別の名前で保存</source>
        <translation>Save under another name</translation>
    </message>
    <message>
        <location line="-28" />
        <source>%1 はほかのヌビクで開かれています（コンピュータ %2、プロセス番号 %3）。

開いている日記には保存できません。別の名前で保存してください。</source>
        <translation>%1 is open in another Nuvik (computer %2, process %3).

A diary that is open elsewhere cannot be saved over. Please save under another name.</translation>
    </message>
    <message>
        <location line="+19" />
        <source>%1 は、開いた後（または前回保存した後）にほかのプログラムによって変更されています（更新日時 %2）。

上書きすると、その変更は失われます。</source>
        <translation>%1 was changed by another program after it was opened (or last saved) here (modified %2).

Saving over it loses those changes.</translation>
    </message>
    <message>
        <location line="+8" />
        <location filename="../src/app/main_form_merge.cpp" line="+110" />
        <location line="+60" />
        <source>マージ</source>
        <translation>Merge</translation>
    </message>
    <message>
        <location line="+2" />
        <source>上書き保存</source>
        <translation>Save over it</translation>
    </message>
    <message>
        <location line="+31" />
        <source>ほかのヌビク（コンピュータ %1、プロセス番号 %2）が開いています</source>
        <translation>another Nuvik has it open (computer %1, process %2)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1 にロックファイルを作成できません</source>
        <translation>the lock file %1 cannot be created</translation>
    </message>
    <message>
        <location line="+3" />
        <source>%1 に保存しましたが、この日記を開いていることを示すロックを取れませんでした: %2。
ほかのヌビクがこの日記を開いても、そのことは伝わりません。</source>
        <translation>The diary was saved as %1, but the lock that shows it is open here could not be taken: %2.
Another Nuvik that opens this diary will not be told.</translation>
    </message>
    <message>
        <location line="+36" />
        <source>選択されたファイルがありません
履歴から削除しますか？</source>
        <translation>The chosen file does not exist
Remove it from the recent files?</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_recovery.cpp" line="+120" />
        <source>未保存の変更を守る復元用のコピーを書けません。こまめに保存してください。
%1</source>
        <translation>The recovery copy that protects unsaved changes cannot be written. Save often.
%1</translation>
    </message>
    <message>
        <location line="+75" />
        <source>前回は、「%1」ウィンドウを開き始めたところでヌビクが終了しました。
同じことを繰り返さないよう、今回は「%1」を閉じたまま起動しました。

表示メニューからもう一度開けます。</source>
        <translation>Last time, Nuvik ended while it was opening the “%1” window.
So that this does not happen again, Nuvik started without “%1” this time.

You can open it again from the View menu.</translation>
    </message>
    <message>
        <location line="+65" />
        <source>%1 のバックアップ (%2)</source>
        <translation>Backup of %1 (%2)</translation>
    </message>
    <message>
        <location line="+13" />
        <source>復元した変更 (%1)</source>
        <translation>Recovered changes (%1)</translation>
    </message>
    <message>
        <location line="+13" />
        <source>名前のない新しい日記</source>
        <translation>new diary without a name</translation>
    </message>
    <message>
        <location line="+2" />
        <source>復元用のコピー: %1</source>
        <translation>Recovery copy: %1</translation>
    </message>
    <message>
        <location line="+2" />
        <source>日記ファイルの更新日時: %1</source>
        <translation>Diary file last changed: %1</translation>
    </message>
    <message>
        <location line="+4" />
        <source>日記ファイルは、このコピーの元になった後で保存し直されています。コピーを開いて上書き保存すると、その前に確認します。

</source>
        <translation>The diary file was saved again after this copy was made. If you open the copy and save it over the diary, Nuvik asks first.

</translation>
    </message>
    <message>
        <location line="+4" />
        <source>前回、保存されていない変更を残したままヌビクが終了しました。

日記: %1
%2

%3このコピーを開きますか？破棄すると元に戻せません。</source>
        <translation>Last time Nuvik ended with changes that were not saved.

Diary: %1
%2

%3Open this copy? Discarding it cannot be undone.</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_files.cpp" line="-160" />
        <location filename="../src/app/main_form_recovery.cpp" line="+6" />
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_recovery.cpp" line="+1" />
        <source>破棄</source>
        <translation>Discard</translation>
    </message>
    <message>
        <location line="+1" />
        <source>あとで</source>
        <translation>Later</translation>
    </message>
    <message>
        <location line="+0" />
        <source>次の起動時にもう一度確認します</source>
        <translation>You will be asked again at the next start</translation>
    </message>
    <message>
        <location filename="../src/app/main_form.h" line="+121" />
        <source>ヌビク</source>
        <translation>Nuvik</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_children.cpp" line="+51" />
        <source>日グラフ(&amp;D)</source>
        <translation>&amp;Day graph</translation>
    </message>
    <message>
        <location line="+1" />
        <source>月グラフ(&amp;M)</source>
        <translation>&amp;Month graph</translation>
    </message>
    <message>
        <location line="+1" />
        <source>年グラフ(&amp;Y)</source>
        <translation>&amp;Year graph</translation>
    </message>
    <message>
        <location line="+1" />
        <source>グラフ(2データ)(&amp;2)</source>
        <translation>Graph (&amp;2 data)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>リンク(&amp;F)</source>
        <translation>Links (&amp;F)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>リンクプレビュー(&amp;P)</source>
        <translation>Link &amp;preview</translation>
    </message>
    <message>
        <location line="+1" />
        <source>地図(&amp;G)</source>
        <translation>Map (&amp;G)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>リンク速度グラフ(&amp;S)</source>
        <translation>Link &amp;speed graph</translation>
    </message>
    <message>
        <location line="+9" />
        <source>カレンダー(&amp;C)</source>
        <translation>&amp;Calendar</translation>
    </message>
    <message>
        <location line="+1" />
        <source>集計(&amp;T)</source>
        <translation>&amp;Totals</translation>
    </message>
    <message>
        <location line="+1" />
        <source>記録(&amp;R)</source>
        <translation>&amp;Records</translation>
    </message>
    <message>
        <location line="+1" />
        <source>この日(&amp;O)</source>
        <translation>&amp;On This Day</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_days.cpp" line="+193" />
        <source>%1 削除してもよろしいですか？</source>
        <translation>Delete %1?</translation>
    </message>
    <message>
        <location line="+40" />
        <source>すでに存在する日には変更できません</source>
        <translation>That day exists already</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_helpers.cpp" line="+26" />
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location line="+1" />
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location line="+1" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_files.cpp" line="-238" />
        <location line="+284" />
        <location line="+21" />
        <location line="+23" />
        <location filename="../src/app/main_form_helpers.cpp" line="+1" />
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_search.cpp" line="+72" />
        <source>[ %1 ]は見つかりませんでした</source>
        <translation>[ %1 ] was not found</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_undo.cpp" line="+62" />
        <location line="+42" />
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <location line="-41" />
        <location line="+42" />
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <location line="-1" />
        <source>元に戻す: %1(&amp;U)</source>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <location line="+1" />
        <source>やり直し: %1(&amp;R)</source>
        <translation>&amp;Redo: %1</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_links.cpp" line="+130" />
        <source>JPEG緯度経度</source>
        <translation>JPEG latitude/longitude</translation>
    </message>
    <message>
        <location line="+0" />
        <source>リンク縮小ファイル作成</source>
        <translation>Make link thumbnails</translation>
    </message>
    <message>
        <location filename="../src/app/main_form_merge.cpp" line="-99" />
        <source>%1 の内容は、すべてこの日記に含まれています。</source>
        <translation>Everything in %1 is in this diary already.</translation>
    </message>
    <message>
        <location line="+6" />
        <source>%1 とこの日記の共通の元になった版が見つからないため、マージできません。
%1 には手を付けません。</source>
        <translation>%1 cannot be merged: no version that both it and this diary came from is kept.
%1 is left as it is.</translation>
    </message>
    <message>
        <location line="+14" />
        <location line="+46" />
        <source>%1 をマージできません。
%2</source>
        <translation>%1 cannot be merged.
%2</translation>
    </message>
    <message>
        <location line="-42" />
        <source>%1 の変更は、すべてこの日記に含まれています。</source>
        <translation>Every change in %1 is in this diary already.</translation>
    </message>
    <message>
        <location line="+17" />
        <source>%1 をこの日記にマージしました。
取り込んだ変更: 行動 %2、日の天気とメモ %3、ファイル・物・人 %4、カテゴリ設定 %5
競合: %6 件

マージした日記はまだ保存していません。内容を確かめてから保存してください。</source>
        <translation>%1 was merged into this diary.
Changes taken: actions %2, days' weather and memo %3, files, things and persons %4, category settings %5
Conflicts: %6

The merged diary is not saved yet. Look it over, then save it.</translation>
    </message>
    <message>
        <location line="+52" />
        <source>日記のそばに、同期ツールが残した競合コピーがあります:
%1

別のコンピュータで書いた変更が入っているかもしれません。この日記にマージしますか？
マージしたコピーはバックアップフォルダへ移します (削除はしません)。</source>
        <translation>A sync tool left a conflict copy beside the diary:
%1

It may hold changes written on another computer. Merge it into this diary?
A merged copy moves to the backup folder (it is not deleted).</translation>
    </message>
    <message>
        <location line="+7" />
        <source>今はしない</source>
        <translation>Not now</translation>
    </message>
    <message>
        <location line="+12" />
        <source>競合コピー %1 は日記として読めないため、マージしません。手を付けずに残します。
%2</source>
        <translation>The conflict copy %1 cannot be read as a diary, so it is not merged. It is left as it is.
%2</translation>
    </message>
    <message>
        <location line="+24" />
        <source>競合コピー %1 をバックアップフォルダへ移せませんでした。マージは済んでいるので、
保存したあとは手で移すか削除してかまいません。</source>
        <translation>The conflict copy %1 could not be moved to the backup folder. It has been merged,
so once you have saved you may move or delete it yourself.</translation>
    </message>
</context>
<context>
    <name>TMapDefaultDialog</name>
    <message>
        <location filename="../src/dialogs/map_default_dialog.cpp" line="+24" />
        <source>種類</source>
        <translation>Type</translation>
    </message>
    <message>
        <location line="+5" />
        <source>地図初期表示設定</source>
        <translation>Map start-up view</translation>
    </message>
    <message>
        <location line="+2" />
        <source>市街地図(&amp;R)</source>
        <translation>&amp;Road map</translation>
    </message>
    <message>
        <location line="+0" />
        <source>航空写真(&amp;S)</source>
        <translation>&amp;Satellite</translation>
    </message>
    <message>
        <location line="+0" />
        <source>航空写真 + 道路(&amp;H)</source>
        <translation>&amp;Hybrid</translation>
    </message>
    <message>
        <location line="+0" />
        <source>地形図(&amp;T)</source>
        <translation>&amp;Terrain</translation>
    </message>
    <message>
        <location line="+5" />
        <source>初期表示</source>
        <translation>Start-up view</translation>
    </message>
    <message>
        <location line="+10" />
        <source>緯度(&amp;L)</source>
        <translation>&amp;Latitude</translation>
    </message>
    <message>
        <location line="+1" />
        <source>経度(&amp;N)</source>
        <translation>Lo&amp;ngitude</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ズーム(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <location line="+38" />
        <source>[緯度]が数値ではありません</source>
        <translation>[Latitude] is not a number</translation>
    </message>
    <message>
        <location line="+2" />
        <source>[経度]が数値ではありません</source>
        <translation>[Longitude] is not a number</translation>
    </message>
    <message>
        <location line="+2" />
        <source>[ズーム]が数値ではありません</source>
        <translation>[Zoom] is not a number</translation>
    </message>
</context>
<context>
    <name>TMemoCommand</name>
    <message>
        <location filename="../src/edit/diary_change.cpp" line="+569" />
        <source>メモ入力</source>
        <translation>Typing in the memo</translation>
    </message>
</context>
<context>
    <name>TMergeConflictDialog</name>
    <message>
        <location filename="../src/dialogs/merge_conflict_dialog.cpp" line="+20" />
        <source>マージの競合</source>
        <translation>Merge conflicts</translation>
    </message>
    <message>
        <location line="+3" />
        <source>次の %1 件は、この日記と %2 の両方で別々に変更されています。
項目ごとに残す版を選んでください。選ぶまで何も書き込みません。</source>
        <translation>These %1 items were changed differently in this diary and in %2.
Choose the version to keep for each. Nothing is written until you have chosen.</translation>
    </message>
    <message>
        <location line="+18" />
        <source>この日記</source>
        <translation>This diary</translation>
    </message>
    <message>
        <location line="+1" />
        <source>相手の版</source>
        <translation>Other version</translation>
    </message>
    <message>
        <location line="+9" />
        <source>この日記の版を残す(&amp;M)</source>
        <translation>Keep this diary's (&amp;M)</translation>
    </message>
    <message>
        <location line="+2" />
        <source>相手の版を残す(&amp;T)</source>
        <translation>Keep the other (&amp;T)</translation>
    </message>
    <message>
        <location line="+9" />
        <source>すべてこの日記の版(&amp;A)</source>
        <translation>Mine for &amp;all</translation>
    </message>
    <message>
        <location line="+2" />
        <source>すべて相手の版(&amp;L)</source>
        <translation>Theirs for a&amp;ll</translation>
    </message>
    <message>
        <location line="+27" />
        <source>（削除されています）</source>
        <translation>(deleted)</translation>
    </message>
    <message>
        <location line="+9" />
        <source>違う項目: %1</source>
        <translation>Differs in: %1</translation>
    </message>
    <message>
        <location line="+0" />
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location line="+10" />
        <source>［この日記］</source>
        <translation>[this diary]</translation>
    </message>
    <message>
        <location line="+2" />
        <source>［相手］</source>
        <translation>[other]</translation>
    </message>
    <message>
        <location line="+2" />
        <source>［未選択］</source>
        <translation>[not chosen]</translation>
    </message>
</context>
<context>
    <name>TMonthGraphForm</name>
    <message>
        <location filename="../src/graph/month_graph_form.cpp" line="+12" />
        <source>月グラフ</source>
        <translation>Month graph</translation>
    </message>
</context>
<context>
    <name>TMultiGraphForm</name>
    <message>
        <location filename="../src/graph/multi_graph_form.cpp" line="+57" />
        <source>グラフ（2データ）</source>
        <translation>Graph (2 data)</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+12" />
        <source>データ</source>
        <translation>Data</translation>
    </message>
    <message>
        <location line="-1" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+4" />
        <location line="+2" />
        <source>グラフ設定</source>
        <translation>Graph settings</translation>
    </message>
    <message>
        <location line="+357" />
        <source>日	記録1	記録2<byte value="xd" />
</source>
        <translation>Day	Record 1	Record 2</translation>
    </message>
</context>
<context>
    <name>TNmeaFile</name>
    <message>
        <location filename="../src/media/nmea_file.cpp" line="+226" />
        <source>%1 (%2 行目): '%3' は正しい浮動小数点値ではありません</source>
        <translation>%1 (line %2): '%3' is not a valid number</translation>
    </message>
</context>
<context>
    <name>TOnThisDayForm</name>
    <message>
        <location filename="../src/graph/on_this_day_form.cpp" line="+56" />
        <source>この日</source>
        <translation>On This Day</translation>
    </message>
    <message>
        <location line="+49" />
        <source>%1月%2日の、これまでの年</source>
        <translation>%1/%2 in the years before</translation>
    </message>
    <message>
        <location line="+5" />
        <source>前の年のこの日の記録はありません</source>
        <translation>Nothing was written on this date in earlier years</translation>
    </message>
    <message>
        <location line="+7" />
        <source>%1、%2年前</source>
        <translation>%1, %2 year(s) ago</translation>
    </message>
</context>
<context>
    <name>TPersonDialog</name>
    <message>
        <location filename="../src/dialogs/person_dialog.cpp" line="+30" />
        <source>姓(&amp;L)</source>
        <translation>&amp;Last name</translation>
    </message>
    <message>
        <location line="+2" />
        <source>名(&amp;F)</source>
        <translation>&amp;First name</translation>
    </message>
    <message>
        <location line="+2" />
        <location line="+15" />
        <source>郵便番号(&amp;P)</source>
        <translation>&amp;Postcode</translation>
    </message>
    <message>
        <location line="-13" />
        <location line="+15" />
        <source>住所(&amp;A)</source>
        <translation>&amp;Address</translation>
    </message>
    <message>
        <location line="-13" />
        <location line="+15" />
        <source>電話番号(&amp;T)</source>
        <translation>&amp;Telephone</translation>
    </message>
    <message>
        <location line="-13" />
        <source>FAX(&amp;X)</source>
        <translation>Fa&amp;x</translation>
    </message>
    <message>
        <location line="+1" />
        <source>携帯(&amp;K)</source>
        <translation>Mobile (&amp;K)</translation>
    </message>
    <message>
        <location line="+2" />
        <location line="+16" />
        <source>メール(&amp;M)</source>
        <translation>E-&amp;mail</translation>
    </message>
    <message>
        <location line="-14" />
        <source>会社名(&amp;L)</source>
        <translation>Company (&amp;L)</translation>
    </message>
    <message>
        <location line="+2" />
        <source>部署名(&amp;D)</source>
        <translation>&amp;Department</translation>
    </message>
    <message>
        <location line="+8" />
        <source>FAX(&amp;F)</source>
        <translation>Fax (&amp;F)</translation>
    </message>
    <message>
        <location line="+2" />
        <source>携帯(&amp;C)</source>
        <translation>Mobile (&amp;C)</translation>
    </message>
    <message>
        <location line="+11" />
        <source>人設定</source>
        <translation>Person</translation>
    </message>
    <message>
        <location line="+26" />
        <source>メモ(&amp;M)</source>
        <translation>&amp;Memo</translation>
    </message>
    <message>
        <location line="+1" />
        <source>カテゴリ(&amp;C)</source>
        <translation>&amp;Kind</translation>
    </message>
    <message>
        <location line="+6" />
        <source>写真ファイル名(&amp;F)</source>
        <translation>Photo &amp;file</translation>
    </message>
    <message>
        <location line="+11" />
        <source>一般</source>
        <translation>General</translation>
    </message>
    <message>
        <location line="+1" />
        <source>会社</source>
        <translation>Company</translation>
    </message>
    <message>
        <location line="+1" />
        <source>写真</source>
        <translation>Photo</translation>
    </message>
    <message>
        <location line="+24" />
        <source>姓か名のどちらかを入力してください</source>
        <translation>Enter a last name or a first name</translation>
    </message>
</context>
<context>
    <name>TPersonListSetDialog</name>
    <message>
        <location filename="../src/dialogs/thing_list_set_dialog.cpp" line="+122" />
        <source>人リスト設定</source>
        <translation>Persons</translation>
    </message>
</context>
<context>
    <name>TPhotoView</name>
    <message>
        <location filename="../src/dialogs/photo_view.cpp" line="+58" />
        <source>回転(&amp;R)</source>
        <translation>&amp;Rotate</translation>
    </message>
    <message>
        <location line="+3" />
        <source>0度(&amp;0)</source>
        <translation>0 degrees (&amp;0)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>90度(&amp;1)</source>
        <translation>90 degrees (&amp;1)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>180度(&amp;2)</source>
        <translation>180 degrees (&amp;2)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>270度(&amp;3)</source>
        <translation>270 degrees (&amp;3)</translation>
    </message>
</context>
<context>
    <name>TPlaceDialog</name>
    <message>
        <location filename="../src/dialogs/place_dialog.cpp" line="+23" />
        <source>緯度(&amp;A)</source>
        <translation>L&amp;atitude</translation>
    </message>
    <message>
        <location line="+1" />
        <source>経度(&amp;O)</source>
        <translation>L&amp;ongitude</translation>
    </message>
    <message>
        <location line="+4" />
        <source>場所詳細</source>
        <translation>Place details</translation>
    </message>
    <message>
        <location line="+8" />
        <source>住所(&amp;A)</source>
        <translation>&amp;Address</translation>
    </message>
    <message>
        <location line="+6" />
        <source>ダブルクリックで住所から緯度・経度を取得します</source>
        <translation>Double-click to look up the latitude and longitude of the address</translation>
    </message>
    <message>
        <location line="+4" />
        <source>緯度・経度</source>
        <translation>Latitude and longitude</translation>
    </message>
    <message>
        <location line="+4" />
        <source>例）　35.6817</source>
        <translation>e.g. 35.6817</translation>
    </message>
    <message>
        <location line="+3" />
        <source>例）　139.7676</source>
        <translation>e.g. 139.7676</translation>
    </message>
    <message>
        <location line="+64" />
        <source>住所を入力してください</source>
        <translation>Enter an address</translation>
    </message>
    <message>
        <location line="+6" />
        <source>緯度・経度の変換回数制限に達しました</source>
        <translation>The daily limit of address look-ups is reached</translation>
    </message>
    <message>
        <location line="+28" />
        <source>住所「%1」の緯度・経度が見つかりませんでした</source>
        <translation>No latitude and longitude found for the address "%1"</translation>
    </message>
    <message>
        <location line="+10" />
        <source>緯度の設定が正しくありません</source>
        <translation>The latitude is not valid</translation>
    </message>
    <message>
        <location line="+4" />
        <source>経度の設定が正しくありません</source>
        <translation>The longitude is not valid</translation>
    </message>
</context>
<context>
    <name>TPlot</name>
    <message>
        <location filename="../src/widgets/plot.cpp" line="+20" />
        <source>グラフ</source>
        <translation>Graph</translation>
    </message>
    <message>
        <location line="+19" />
        <source>系列 %1</source>
        <translation>Series %1</translation>
    </message>
    <message>
        <location line="+4" />
        <source>%1: データなし</source>
        <translation>%1: no data</translation>
    </message>
    <message>
        <location line="+10" />
        <source>%1: %2 点、最小 %3 (%4)、最大 %5 (%6)</source>
        <translation>%1: %2 points, lowest %3 (%4), highest %5 (%6)</translation>
    </message>
</context>
<context>
    <name>TProgressDialog</name>
    <message>
        <location filename="../src/widgets/progress_dialog.cpp" line="+45" />
        <source>進行状況</source>
        <translation>Progress</translation>
    </message>
    <message>
        <location line="+3" />
        <source>解析中...</source>
        <translation>Working...</translation>
    </message>
    <message>
        <location line="+7" />
        <source>中止</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>TRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialog.cpp" line="+84" />
        <source>アクション</source>
        <translation>Action</translation>
    </message>
    <message>
        <location line="+18" />
        <location line="+1" />
        <location filename="../src/dialogs/record_dialog_links.cpp" line="+138" />
        <source>リンク</source>
        <translation>Links</translation>
    </message>
    <message>
        <location line="+6" />
        <location line="+1" />
        <source>カテゴリ設定</source>
        <translation>Kind settings</translation>
    </message>
    <message>
        <location line="+2" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3" />
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+32" />
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <location line="+7" />
        <source>場所詳細</source>
        <translation>Place details</translation>
    </message>
    <message>
        <location line="+2" />
        <source>場所</source>
        <translation>Place</translation>
    </message>
    <message>
        <location line="+4" />
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <location line="+3" />
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="+2" />
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+9" />
        <source>天気</source>
        <translation>Weather</translation>
    </message>
    <message>
        <location line="+2" />
        <location filename="../src/dialogs/record_dialog_links.cpp" line="+111" />
        <source>気温</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location line="+8" />
        <source>風向</source>
        <translation>Wind direction</translation>
    </message>
    <message>
        <location line="+2" />
        <source>風速</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <location line="+6" />
        <source>メモ</source>
        <translation>Memo</translation>
    </message>
    <message>
        <location line="+276" />
        <source>[%1]を入力してください</source>
        <translation>Enter the [%1]</translation>
    </message>
    <message>
        <location line="+2" />
        <source>[%1]が数値ではありません</source>
        <translation>[%1] is not a number</translation>
    </message>
    <message>
        <location line="+2" />
        <source>[%1]に0未満の値は入力できません</source>
        <translation>[%1] cannot be below 0</translation>
    </message>
    <message>
        <location line="+51" />
        <source>確認</source>
        <translation>Please confirm</translation>
    </message>
    <message>
        <location line="+1" />
        <source>このまま保存しますか?</source>
        <translation>Save it as it is?</translation>
    </message>
    <message>
        <location line="+4" />
        <source>このまま保存(&amp;S)</source>
        <translation>&amp;Save as it is</translation>
    </message>
    <message>
        <location line="+1" />
        <source>戻って直す(&amp;B)</source>
        <translation>Go &amp;back and mend</translation>
    </message>
    <message>
        <location line="-44" />
        <source>[時刻]が正しくありません</source>
        <translation>[Time] is not valid</translation>
    </message>
    <message>
        <location line="+70" />
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+49" />
        <source>URL[%1]は開けません</source>
        <translation>Cannot open the URL [%1]</translation>
    </message>
    <message>
        <location filename="../src/dialogs/record_dialog_links.cpp" line="-137" />
        <source>ファイル追加(&amp;F)</source>
        <translation>Add &amp;file</translation>
    </message>
    <message>
        <location line="+2" />
        <source>物追加(&amp;T)</source>
        <translation>Add &amp;thing</translation>
    </message>
    <message>
        <location line="+2" />
        <source>人追加(&amp;P)</source>
        <translation>Add &amp;person</translation>
    </message>
    <message>
        <location line="+9" />
        <location line="+1" />
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+4" />
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location line="+2" />
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="+6" />
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0" />
        <source>備考</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+22" />
        <source>写真</source>
        <translation>Photo</translation>
    </message>
    <message>
        <location line="+8" />
        <location line="+133" />
        <source>トラックの要約</source>
        <translation>Track summary</translation>
    </message>
    <message>
        <location line="-74" />
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="+1" />
        <source>経過時間</source>
        <translation>Elapsed time</translation>
    </message>
    <message>
        <location line="+1" />
        <source>移動時間</source>
        <translation>Moving time</translation>
    </message>
    <message>
        <location line="+2" />
        <source>移動平均速度</source>
        <translation>Moving speed</translation>
    </message>
    <message>
        <location line="+3" />
        <source>ペース</source>
        <translation>Pace</translation>
    </message>
    <message>
        <location line="+4" />
        <source>獲得標高</source>
        <translation>Ascent</translation>
    </message>
    <message>
        <location line="+1" />
        <source>下降標高</source>
        <translation>Descent</translation>
    </message>
    <message>
        <location line="+7" />
        <source>心拍</source>
        <translation>Heart rate</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ケイデンス</source>
        <translation>Cadence</translation>
    </message>
    <message>
        <location line="+1" />
        <source>パワー</source>
        <translation>Power</translation>
    </message>
    <message>
        <location line="+4" />
        <source>平均 %1、最大 %2</source>
        <translation>average %1, maximum %2</translation>
    </message>
    <message>
        <location line="+3" />
        <source>消費カロリー</source>
        <translation>Calories</translation>
    </message>
    <message>
        <location line="+5" />
        <source>心拍ゾーン</source>
        <translation>Heart-rate zones</translation>
    </message>
    <message>
        <location line="+3" />
        <source>ラップ (1 km ごと)</source>
        <translation>Splits (every km)</translation>
    </message>
    <message>
        <location line="+34" />
        <location line="+2" />
        <source>トラックを読めません: %1</source>
        <translation>Cannot read the track: %1</translation>
    </message>
    <message>
        <location line="+48" />
        <source>ファイル追加</source>
        <translation>Add files</translation>
    </message>
    <message>
        <location line="+13" />
        <location line="+215" />
        <location line="+14" />
        <source>ファイル[%1]が見つかりません</source>
        <translation>The file [%1] cannot be found</translation>
    </message>
    <message>
        <location line="-180" />
        <source>ファイル変更</source>
        <translation>Change file</translation>
    </message>
    <message>
        <location line="+18" />
        <location line="+29" />
        <source>人リスト選択</source>
        <translation>Choose persons</translation>
    </message>
    <message>
        <location line="-29" />
        <location line="+29" />
        <source>物リスト選択</source>
        <translation>Choose things</translation>
    </message>
    <message>
        <location line="+79" />
        <source>回転(&amp;R)</source>
        <translation>&amp;Rotate</translation>
    </message>
    <message>
        <location line="+2" />
        <source>0度(&amp;0)</source>
        <translation>0 degrees (&amp;0)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>90度(&amp;1)</source>
        <translation>90 degrees (&amp;1)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>180度(&amp;2)</source>
        <translation>180 degrees (&amp;2)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>270度(&amp;3)</source>
        <translation>270 degrees (&amp;3)</translation>
    </message>
    <message>
        <location line="+8" />
        <source>JPEGファイルの撮影時刻を取得(&amp;R)</source>
        <translation>Time taken from the JPEG file (&amp;R)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>JPEGファイルの緯度経度を取得(&amp;L)</source>
        <translation>&amp;Latitude and longitude from the JPEG file</translation>
    </message>
    <message>
        <location line="+2" />
        <source>JPEGファイルの撮影日時で並び替え(&amp;S)</source>
        <translation>&amp;Sort by the time the JPEG files were taken</translation>
    </message>
    <message>
        <location line="+2" />
        <source>地図ルート範囲設定(&amp;M)...</source>
        <translation>Route range on the &amp;map...</translation>
    </message>
    <message>
        <location line="+2" />
        <source>GPSファイルから距離を取得(&amp;D)</source>
        <translation>&amp;Distance from the GPS file</translation>
    </message>
    <message>
        <location line="+1" />
        <source>GPSファイルから時刻を取得(&amp;T)</source>
        <translation>&amp;Times from the GPS file</translation>
    </message>
    <message>
        <location line="+1" />
        <source>GPSファイルから緯度経度を取得(&amp;L)</source>
        <translation>&amp;Latitude and longitude from the GPS file</translation>
    </message>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="-246" />
        <source>アクション - </source>
        <translation>Action - </translation>
    </message>
</context>
<context>
    <name>TRecordsForm</name>
    <message>
        <location filename="../src/graph/records_form.cpp" line="+26" />
        <source>最長距離</source>
        <translation>Longest distance</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最長時間</source>
        <translation>Longest duration</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最高平均速度</source>
        <translation>Highest average speed</translation>
    </message>
    <message>
        <location line="+3" />
        <source>体重</source>
        <translation>weight</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最高血圧</source>
        <translation>systolic pressure</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最低血圧</source>
        <translation>diastolic pressure</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1の最低</source>
        <translation>Lowest %1</translation>
    </message>
    <message>
        <location line="+0" />
        <source>%1の最高</source>
        <translation>Highest %1</translation>
    </message>
    <message>
        <location line="+4" />
        <source>最速 1 km</source>
        <translation>Fastest 1 km</translation>
    </message>
    <message>
        <location line="+0" />
        <source>最速 5 km</source>
        <translation>Fastest 5 km</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最速 10 km</source>
        <translation>Fastest 10 km</translation>
    </message>
    <message>
        <location line="+0" />
        <source>最速ハーフマラソン</source>
        <translation>Fastest half marathon</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最速マラソン</source>
        <translation>Fastest marathon</translation>
    </message>
    <message>
        <location line="+3" />
        <source>1 時間の最長距離</source>
        <translation>Greatest distance in one hour</translation>
    </message>
    <message>
        <location line="+43" />
        <location line="+36" />
        <source>記録</source>
        <translation>Records</translation>
    </message>
    <message>
        <location line="-24" />
        <source>平均速度を数える最短距離(&amp;M):</source>
        <translation>&amp;Minimum distance for average speeds:</translation>
    </message>
    <message>
        <location line="+4" />
        <source>トラック %v / %m</source>
        <translation>Tracks %v / %m</translation>
    </message>
    <message>
        <location line="+2" />
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+18" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+0" />
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <location line="+0" />
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <location line="+101" />
        <source>新記録: %1</source>
        <translation>New record: %1</translation>
    </message>
    <message>
        <location line="+0" />
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TReplaceDialog</name>
    <message>
        <location filename="../src/links/replace_dialog.cpp" line="+18" />
        <source>置換</source>
        <translation>Replace</translation>
    </message>
    <message>
        <location line="+8" />
        <source>検索文字(&amp;S)</source>
        <translation>&amp;Search for</translation>
    </message>
    <message>
        <location line="+2" />
        <source>置換文字(&amp;D)</source>
        <translation>Replace &amp;with</translation>
    </message>
    <message>
        <location line="+10" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1" />
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TReplaceFileLinkDialog</name>
    <message>
        <location line="+18" />
        <source>ファイルリンクパス名置換</source>
        <translation>Replace in file link paths</translation>
    </message>
    <message>
        <location line="+4" />
        <source>検索パス選択</source>
        <translation>Choose the path to search for</translation>
    </message>
    <message>
        <location line="+4" />
        <source>置換パス選択</source>
        <translation>Choose the replacing path</translation>
    </message>
    <message>
        <location line="+9" />
        <source>パス選択</source>
        <translation>Choose a path</translation>
    </message>
</context>
<context>
    <name>TShoppingRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="+359" />
        <source>価格</source>
        <translation>Price</translation>
    </message>
</context>
<context>
    <name>TShownText</name>
    <message>
        <location filename="../src/model/shown_text.cpp" line="+19" />
        <source>ユーザー</source>
        <translation>User</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ジョギング</source>
        <translation>Jogging</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ウォーキング</source>
        <translation>Walking</translation>
    </message>
    <message>
        <location line="+1" />
        <source>水泳</source>
        <translation>Swimming</translation>
    </message>
    <message>
        <location line="+1" />
        <source>自転車</source>
        <translation>Bicycle</translation>
    </message>
    <message>
        <location line="+1" />
        <source>釣り</source>
        <translation>Fishing</translation>
    </message>
    <message>
        <location line="+1" />
        <source>買い物</source>
        <translation>Shopping</translation>
    </message>
    <message>
        <location line="+1" />
        <source>体重</source>
        <translation>Weight</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ファイル</source>
        <translation>Files</translation>
    </message>
    <message>
        <location line="+1" />
        <source>カロリー</source>
        <translation>Calories</translation>
    </message>
    <message>
        <location line="+1" />
        <source>交通機関</source>
        <translation>Transport</translation>
    </message>
    <message>
        <location line="+1" />
        <source>旅館・ホテル</source>
        <translation>Hotel</translation>
    </message>
    <message>
        <location line="+1" />
        <source>観光</source>
        <translation>Sightseeing</translation>
    </message>
    <message>
        <location line="+1" />
        <source>飲食店</source>
        <translation>Restaurant</translation>
    </message>
    <message>
        <location line="+1" />
        <source>スイーツ</source>
        <translation>Sweets</translation>
    </message>
    <message>
        <location line="+1" />
        <source>本</source>
        <translation>Book</translation>
    </message>
    <message>
        <location line="+1" />
        <source>血圧</source>
        <translation>Blood pressure</translation>
    </message>
    <message>
        <location line="+2" />
        <source>回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location line="+1" />
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <location line="+1" />
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="+1" />
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location line="+1" />
        <source>歩数</source>
        <translation>Steps</translation>
    </message>
    <message>
        <location line="+1" />
        <source>釣果</source>
        <translation>Catch</translation>
    </message>
    <message>
        <location line="+1" />
        <source>大きさ</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+1" />
        <source>水温</source>
        <translation>Water temperature</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最大血圧</source>
        <translation>Systolic</translation>
    </message>
    <message>
        <location line="+1" />
        <source>最低血圧</source>
        <translation>Diastolic</translation>
    </message>
    <message>
        <location line="+1" />
        <source>脈拍</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <location line="+2" />
        <source>回</source>
        <translation>times</translation>
    </message>
    <message>
        <location line="+1" />
        <source>歩</source>
        <translation>steps</translation>
    </message>
    <message>
        <location line="+1" />
        <source>匹</source>
        <translation>fish</translation>
    </message>
    <message>
        <location line="+1" />
        <source>軒</source>
        <translation>places</translation>
    </message>
    <message>
        <location line="+1" />
        <source>冊</source>
        <translation>books</translation>
    </message>
    <message>
        <location line="+1" />
        <source>円</source>
        <translation>yen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>個</source>
        <translation>pieces</translation>
    </message>
    <message>
        <location line="+1" />
        <source>回/分</source>
        <translation>bpm</translation>
    </message>
    <message>
        <location line="+2" />
        <source>北</source>
        <translation>N</translation>
    </message>
    <message>
        <location line="+1" />
        <source>北北東</source>
        <translation>NNE</translation>
    </message>
    <message>
        <location line="+1" />
        <source>北東</source>
        <translation>NE</translation>
    </message>
    <message>
        <location line="+1" />
        <source>東北東</source>
        <translation>ENE</translation>
    </message>
    <message>
        <location line="+1" />
        <source>東</source>
        <translation>E</translation>
    </message>
    <message>
        <location line="+1" />
        <source>東南東</source>
        <translation>ESE</translation>
    </message>
    <message>
        <location line="+1" />
        <source>南東</source>
        <translation>SE</translation>
    </message>
    <message>
        <location line="+1" />
        <source>南南東</source>
        <translation>SSE</translation>
    </message>
    <message>
        <location line="+1" />
        <source>南</source>
        <translation>S</translation>
    </message>
    <message>
        <location line="+1" />
        <source>南南西</source>
        <translation>SSW</translation>
    </message>
    <message>
        <location line="+1" />
        <source>南西</source>
        <translation>SW</translation>
    </message>
    <message>
        <location line="+1" />
        <source>西南西</source>
        <translation>WSW</translation>
    </message>
    <message>
        <location line="+1" />
        <source>西</source>
        <translation>W</translation>
    </message>
    <message>
        <location line="+1" />
        <source>西北西</source>
        <translation>WNW</translation>
    </message>
    <message>
        <location line="+1" />
        <source>北西</source>
        <translation>NW</translation>
    </message>
    <message>
        <location line="+1" />
        <source>北北西</source>
        <translation>NNW</translation>
    </message>
    <message>
        <location line="+2" />
        <source>その他</source>
        <translation>Other</translation>
    </message>
    <message>
        <location line="+1" />
        <source>物</source>
        <translation>Thing</translation>
    </message>
    <message>
        <location line="+1" />
        <source>人</source>
        <translation>Person</translation>
    </message>
    <message>
        <location line="+2" />
        <source>晴れ</source>
        <translation>Sunny</translation>
    </message>
    <message>
        <location line="+1" />
        <source>曇り</source>
        <translation>Cloudy</translation>
    </message>
    <message>
        <location line="+1" />
        <source>雨</source>
        <translation>Rain</translation>
    </message>
    <message>
        <location line="+1" />
        <source>雪</source>
        <translation>Snow</translation>
    </message>
    <message>
        <location line="+1" />
        <source>快晴</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+1" />
        <source>霧</source>
        <translation>Fog</translation>
    </message>
    <message>
        <location line="+2" />
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <location line="+1" />
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <location line="+1" />
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <location line="+1" />
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <location line="+1" />
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <location line="+1" />
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <location line="+1" />
        <source>日</source>
        <translation>Sun</translation>
    </message>
</context>
<context>
    <name>TSpeedForm</name>
    <message>
        <location filename="../src/map/speed_form.cpp" line="+85" />
        <source>速度グラフ</source>
        <translation>Speed graph</translation>
    </message>
    <message>
        <location line="+13" />
        <location line="+1" />
        <source>表示設定</source>
        <translation>Display</translation>
    </message>
    <message>
        <location line="-26" />
        <source>速度(km/h)</source>
        <translation>Speed (km/h)</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+433" />
        <source>高度(m)</source>
        <translation>Altitude (m)</translation>
    </message>
    <message>
        <location line="-446" />
        <location line="+76" />
        <source>高度</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <location line="-77" />
        <location line="+80" />
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location line="-78" />
        <source>心拍</source>
        <translation>Heart rate</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ケイデンス</source>
        <translation>Cadence</translation>
    </message>
    <message>
        <location line="+1" />
        <source>パワー</source>
        <translation>Power</translation>
    </message>
    <message>
        <location line="+1" />
        <source>気温</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <location line="+10" />
        <source>心拍(bpm)</source>
        <translation>Heart rate (bpm)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ケイデンス(rpm)</source>
        <translation>Cadence (rpm)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>パワー(W)</source>
        <translation>Power (W)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>気温(℃)</source>
        <translation>Temperature (°C)</translation>
    </message>
    <message>
        <location line="+34" />
        <source>線で描く値 (左の軸)</source>
        <translation>Value drawn as the line (left axis)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>面で描く値 (右の軸)</source>
        <translation>Value drawn as the area (right axis)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>線:</source>
        <translation>Line:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>面:</source>
        <translation>Area:</translation>
    </message>
    <message>
        <location line="+36" />
        <source>データをクリップボードにコピー(&amp;C)</source>
        <translation>&amp;Copy the data to the clipboard</translation>
    </message>
    <message>
        <location line="+3" />
        <source>画像をクリップボードにコピー(&amp;I)</source>
        <translation>Copy the &amp;picture to the clipboard</translation>
    </message>
    <message>
        <location line="+128" />
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+3" />
        <source>時間</source>
        <translation>Hours</translation>
    </message>
    <message>
        <location line="+1" />
        <source>分</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <location line="+1" />
        <source>距離(km)</source>
        <translation>Distance (km)</translation>
    </message>
    <message>
        <location line="+177" />
        <source>平均速度： </source>
        <translation>Average speed: </translation>
    </message>
    <message>
        <location line="+42" />
        <source>日</source>
        <translation>Day</translation>
    </message>
</context>
<context>
    <name>TTaniFixRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="+7" />
        <source>体重</source>
        <translation>Weight</translation>
    </message>
    <message>
        <location line="+2" />
        <source>カロリー</source>
        <translation>Calories</translation>
    </message>
</context>
<context>
    <name>TTcxFile</name>
    <message>
        <location filename="../src/media/tcx_file.cpp" line="+107" />
        <source>TCX ファイルとして読めません（%1 行目: %2）</source>
        <translation>cannot be read as a TCX file (line %1: %2)</translation>
    </message>
    <message>
        <location line="+5" />
        <source>TCX ファイルではありません（ルート要素が %1 です）</source>
        <translation>not a TCX file (its root element is %1)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ありません</source>
        <translation>none</translation>
    </message>
    <message>
        <location line="+20" />
        <source>位置の記録がありません（屋内の運動など、トラックのないファイルです）</source>
        <translation>no positions recorded (a file without a track, such as an indoor workout)</translation>
    </message>
</context>
<context>
    <name>TThingBaseDialog</name>
    <message>
        <location filename="../src/dialogs/thing_base_dialog.cpp" line="+31" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+4" />
        <location line="+79" />
        <source>写真ファイルを選択</source>
        <translation>Choose a photo</translation>
    </message>
    <message>
        <location line="+3" />
        <source>すべて (*.gif *.png *.jpg *.jpeg *.heic *.heif *.webp *.tif *.tiff *.bmp *.ico)</source>
        <translation>All (*.gif *.png *.jpg *.jpeg *.heic *.heif *.webp *.tif *.tiff *.bmp *.ico)</translation>
    </message>
    <message>
        <location line="+63" />
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TThingDialog</name>
    <message>
        <location filename="../src/dialogs/thing_dialog.cpp" line="+26" />
        <source>物設定</source>
        <translation>Thing</translation>
    </message>
    <message>
        <location line="+12" />
        <source>名称(&amp;N)</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <location line="+1" />
        <source>カテゴリ(&amp;C)</source>
        <translation>&amp;Kind</translation>
    </message>
    <message>
        <location line="+1" />
        <source>メモ(&amp;M)</source>
        <translation>&amp;Memo</translation>
    </message>
    <message>
        <location line="+4" />
        <source>写真ファイル名(&amp;F)</source>
        <translation>Photo &amp;file</translation>
    </message>
    <message>
        <location line="+13" />
        <source>日記を付ける前に使った距離</source>
        <translation>The distance used before the diary</translation>
    </message>
    <message>
        <location line="+2" />
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <location line="+1" />
        <source>この距離を超えると、使い終わりの印が付きます (例: 靴は 800 km)</source>
        <translation>Past this distance the thing is marked as worn out (for example shoes at 800 km)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>開始距離(&amp;S)</source>
        <translation>&amp;Starting distance</translation>
    </message>
    <message>
        <location line="+1" />
        <source>距離の上限(&amp;L)</source>
        <translation>Distance &amp;limit</translation>
    </message>
    <message>
        <location line="+43" />
        <source>使用 %1 回、距離 %2 km、時間 %3:%4</source>
        <translation>Used %1 times, %2 km, %3:%4 hours</translation>
    </message>
    <message>
        <location line="+6" />
        <source>、最初 %1、最後 %2</source>
        <translation>, first %1, last %2</translation>
    </message>
    <message>
        <location line="+4" />
        <source>上限 %1 km を超えました</source>
        <translation>Past the limit of %1 km</translation>
    </message>
    <message>
        <location line="+12" />
        <source>名称を入力してください</source>
        <translation>Enter a name</translation>
    </message>
</context>
<context>
    <name>TThingListSelectDialog</name>
    <message>
        <location filename="../src/dialogs/thing_list_select_dialog.cpp" line="+25" />
        <source>物リスト選択</source>
        <translation>Choose things</translation>
    </message>
    <message>
        <location line="+99" />
        <source>リストを選択してください</source>
        <translation>Choose a list entry</translation>
    </message>
</context>
<context>
    <name>TThingListSetDialog</name>
    <message>
        <location filename="../src/dialogs/thing_list_set_dialog.cpp" line="-110" />
        <source>物リスト設定</source>
        <translation>Things</translation>
    </message>
</context>
<context>
    <name>TTimeCategorySetDialog</name>
    <message>
        <location filename="../src/dialogs/category_set_dialog.cpp" line="-56" />
        <source>距離を入力する(&amp;R)</source>
        <translation>Record the &amp;distance</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+2" />
        <source>回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location line="-2" />
        <location line="+2" />
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="-2" />
        <location line="+2" />
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location line="-1" />
        <source>積算</source>
        <translation>Total</translation>
    </message>
    <message>
        <location line="+0" />
        <source>平均</source>
        <translation>Average</translation>
    </message>
    <message>
        <location line="+0" />
        <source>加重平均</source>
        <translation>Weighted average</translation>
    </message>
</context>
<context>
    <name>TTimePlaceRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="-163" />
        <source>出発時刻</source>
        <translation>Departure</translation>
    </message>
    <message>
        <location line="+1" />
        <source>到着時刻</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <location line="+4" />
        <source>出発地</source>
        <translation>From</translation>
    </message>
    <message>
        <location line="+1" />
        <source>到着地</source>
        <translation>To</translation>
    </message>
</context>
<context>
    <name>TTimeRecordDialog</name>
    <message>
        <location line="-159" />
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="+3" />
        <source>開始時刻</source>
        <translation>Start time</translation>
    </message>
    <message>
        <location line="+2" />
        <source>終了時刻</source>
        <translation>End time</translation>
    </message>
    <message>
        <location line="+26" />
        <source>[終了時刻]が正しくありません</source>
        <translation>[End time] is not valid</translation>
    </message>
</context>
<context>
    <name>TTotalsForm</name>
    <message>
        <location filename="../src/graph/totals_form.cpp" line="+44" />
        <source>集計</source>
        <translation>Totals</translation>
    </message>
    <message>
        <location line="+8" />
        <source>週</source>
        <translation>Wk</translation>
    </message>
    <message>
        <location line="+1" />
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <location line="+1" />
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <location line="+4" />
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location line="+2" />
        <source>データをクリップボードにコピー</source>
        <translation>Copy the data to the clipboard</translation>
    </message>
    <message>
        <location line="+1" />
        <source>期間(&amp;P):</source>
        <translation>&amp;Period:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>カテゴリ(&amp;K):</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <location line="+14" />
        <source>データをクリップボードにコピー(&amp;C)</source>
        <translation>&amp;Copy the Data to the Clipboard</translation>
    </message>
    <message>
        <location line="+44" />
        <source>km</source>
        <translation>km</translation>
    </message>
    <message>
        <location line="+12" />
        <source>期間</source>
        <translation>Period</translation>
    </message>
    <message>
        <location line="+0" />
        <source>回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location line="+0" />
        <source>距離 (%1)</source>
        <translation>Distance (%1)</translation>
    </message>
    <message>
        <location line="+0" />
        <source>時間</source>
        <translation>Duration</translation>
    </message>
    <message>
        <location line="+0" />
        <source>カロリー (kcal)</source>
        <translation>Calories (kcal)</translation>
    </message>
    <message>
        <location line="+3" />
        <source>前年の回数</source>
        <translation>Count a year before</translation>
    </message>
    <message>
        <location line="+0" />
        <source>前年の距離</source>
        <translation>Distance a year before</translation>
    </message>
    <message>
        <location line="+0" />
        <source>前年比 (距離)</source>
        <translation>Change (distance)</translation>
    </message>
    <message>
        <location line="+32" />
        <source>今の期間</source>
        <translation>The current period</translation>
    </message>
</context>
<context>
    <name>TUserCategoryRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="-68" />
        <source>カテゴリ</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location line="+28" />
        <source>カテゴリ[</source>
        <translation>The kind [</translation>
    </message>
    <message>
        <location line="+0" />
        <source>]はすでに登録されています</source>
        <translation>] exists already</translation>
    </message>
    <message>
        <location line="+1" />
        <source>カテゴリを変更してください</source>
        <translation>Choose another kind</translation>
    </message>
</context>
<context>
    <name>TViewFile</name>
    <message>
        <location filename="../src/media/view_file.cpp" line="+188" />
        <source>%1 を保存できません。%2</source>
        <translation>Cannot save %1. %2</translation>
    </message>
</context>
<context>
    <name>TWalkingCategorySetDialog</name>
    <message>
        <location filename="../src/dialogs/category_set_dialog.cpp" line="+29" />
        <source>歩数を入力する</source>
        <translation>Record the steps</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <source>回数</source>
        <translation>Count</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>距離</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>体重</source>
        <translation>Weight</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>カロリー</source>
        <translation>Calories</translation>
    </message>
    <message>
        <location line="-1" />
        <location line="+1" />
        <source>歩数</source>
        <translation>Steps</translation>
    </message>
</context>
<context>
    <name>TWalkingRecordDialog</name>
    <message>
        <location filename="../src/dialogs/record_dialogs.cpp" line="+119" />
        <source>歩数</source>
        <translation>Steps</translation>
    </message>
    <message>
        <location line="+32" />
        <source>[歩数]が数値ではありません</source>
        <translation>[Steps] is not a number</translation>
    </message>
    <message>
        <location line="+2" />
        <source>[歩数]に0未満の値は入力できません</source>
        <translation>[Steps] cannot be below zero</translation>
    </message>
</context>
<context>
    <name>TWeatherCommand</name>
    <message>
        <location filename="../src/edit/diary_editor.cpp" line="-642" />
        <source>天気入力</source>
        <translation>Typing the weather</translation>
    </message>
</context>
<context>
    <name>TWebBrowser</name>
    <message>
        <location filename="../src/map/web_browser.cpp" line="+57" />
        <source>ヌビクは root として実行されています</source>
        <translation>Nuvik is running as root</translation>
    </message>
    <message>
        <location line="+2" />
        <source>この環境ではサンドボックスに必要な名前空間を作れません</source>
        <translation>this system does not let programs make the namespaces the sandbox needs</translation>
    </message>
    <message>
        <location line="+3" />
        <source>nuvik: %1。地図の Web エンジンはサンドボックスなしで動きます。</source>
        <translation>nuvik: %1; the map's web engine runs without its sandbox.</translation>
    </message>
    <message>
        <location line="+52" />
        <source>地図を表示できません: %1</source>
        <translation>Cannot show the map: %1</translation>
    </message>
</context>
<context>
    <name>TYearGraphForm</name>
    <message>
        <location filename="../src/graph/year_graph_form.cpp" line="+12" />
        <source>年グラフ</source>
        <translation>Year graph</translation>
    </message>
</context>
<context>
    <name>TYearbook</name>
    <message>
        <location filename="../src/report/yearbook.cpp" line="+249" />
        <source>平均 %1 %2</source>
        <translation>mean %1 %2</translation>
    </message>
    <message>
        <location line="+0" />
        <source>合計 %1 %2</source>
        <translation>total %1 %2</translation>
    </message>
    <message>
        <location line="+29" />
        <source>%1 (見つかりません)</source>
        <translation>%1 (not found)</translation>
    </message>
    <message>
        <location line="+28" />
        <source>%1 から %2 までの日記はありません。</source>
        <translation>The diary has no days from %1 to %2.</translation>
    </message>
    <message>
        <location filename="../src/report/yearbook_html.cpp" line="+119" />
        <source>%1 の経路</source>
        <translation>Route of %1</translation>
    </message>
    <message>
        <location line="+7" />
        <location filename="../src/report/yearbook_pages.cpp" line="+253" />
        <source>%1の合計</source>
        <translation>Totals of %1</translation>
    </message>
    <message>
        <location line="+3" />
        <location filename="../src/report/yearbook_pages.cpp" line="+6" />
        <source>%1 回</source>
        <translation>%1 times</translation>
    </message>
    <message>
        <location line="+16" />
        <source>%1 はフォルダではありません。</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <location line="+7" />
        <source>%1 は空でないフォルダです。空のフォルダか新しいフォルダの名前を選んでください。</source>
        <translation>%1 is a folder that is not empty. Choose an empty folder or the name of a new one.</translation>
    </message>
    <message>
        <location line="+6" />
        <source>%1 を作れません。</source>
        <translation>Cannot create %1.</translation>
    </message>
    <message>
        <location line="+4" />
        <location line="+18" />
        <location line="+7" />
        <location filename="../src/report/yearbook_pages.cpp" line="+135" />
        <location line="+15" />
        <source>%1 に書き込めません。%2</source>
        <translation>Cannot write %1. %2</translation>
    </message>
    <message>
        <location line="+14" />
        <location line="+6" />
        <source>%1 に書き込めません。</source>
        <translation>Cannot write %1.</translation>
    </message>
    <message>
        <location filename="../src/report/yearbook_pages.cpp" line="-61" />
        <source>%1 / %2 ページ</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <location line="+18" />
        <source>ページを描けません。</source>
        <translation>Cannot draw the pages.</translation>
    </message>
</context>
<context>
    <name>TYearbookDialog</name>
    <message>
        <location filename="../src/dialogs/yearbook_dialog.cpp" line="+15" />
        <source>月(&amp;M)</source>
        <translation>&amp;Month</translation>
    </message>
    <message>
        <location line="+0" />
        <source>年(&amp;Y)</source>
        <translation>&amp;Year</translation>
    </message>
    <message>
        <location line="+1" />
        <source>期間(&amp;P)</source>
        <translation>&amp;Period</translation>
    </message>
    <message>
        <location line="+25" />
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <location line="+1" />
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <location line="+1" />
        <source>期間の始め</source>
        <translation>Start of the period</translation>
    </message>
    <message>
        <location line="+1" />
        <source>期間の終わり</source>
        <translation>End of the period</translation>
    </message>
    <message>
        <location line="+54" />
        <source>期間の始めが終わりより後です。</source>
        <translation>The start of the period is after its end.</translation>
    </message>
</context>
<context>
    <name>TYearbookExport</name>
    <message>
        <location filename="../src/dialogs/yearbook_export.cpp" line="+24" />
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <location line="+1" />
        <source>PDF に書き出し</source>
        <translation>Export as PDF</translation>
    </message>
    <message>
        <location line="+1" />
        <source>HTML に書き出し</source>
        <translation>Export as HTML</translation>
    </message>
    <message>
        <location line="+69" />
        <source>PDF ファイル (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <location line="+5" />
        <source>HTML に書き出し (フォルダ名)</source>
        <translation>Export as HTML (folder name)</translation>
    </message>
</context>
<context>
    <name>ToolsTr</name>
    <message>
        <location filename="../src/dialogs/dialog_tools.cpp" line="+24" />
        <source>エラー</source>
        <translation>Error</translation>
    </message>
    <message>
        <location line="+0" />
        <source>情報</source>
        <translation>Information</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+9" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3" />
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>nuvik</name>
    <message>
        <location filename="../src/main.cpp" line="+69" />
        <source>使い方: nuvik [-APPDATAFOLDER] [--lang ja|en] [日記ファイル]

ヌビクを起動して日記ファイルを開きます。省略すると、前回終了したときに開いていた日記を開きます。

  -APPDATAFOLDER  設定をホームの ~/.local/share/Velkarin/Nuvik に置く
  --lang ja|en    ロケールや設定にかかわらず、日本語か英語で表示する
  --help          この説明を表示して終了する
  --version       バージョンを表示して終了する

使い方の詳しい説明は、ヌビクのヘルプ（F1）にあります。
</source>
        <translation>Usage: nuvik [-APPDATAFOLDER] [--lang ja|en] [DIARY]

Starts Nuvik and opens the diary file DIARY; without it, the diary open when Nuvik was last closed.

  -APPDATAFOLDER  keep the settings in the home folder, ~/.local/share/Velkarin/Nuvik
  --lang ja|en    speak Japanese or English, whatever the locale and the setting say
  --help          show this description and exit
  --version       show the version and exit

The user's guide (F1 in Nuvik) tells more.
</translation>
    </message>
</context>
</TS>