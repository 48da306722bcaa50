// nuvik-cli track: a GPS track read by the program's readers, written as GPX, GeoJSON or CSV.
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <pugixml.hpp>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_error.h"
#include "cli/cli_output.h"
#include "cli/track_export.h"
#include "media/fit_file.h"
#include "media/gps_file.h"
#include "media/track_summary.h"

namespace {
class TTrackCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("track"); }
    QString Summary() const override { return CliTr::tr("GPS ファイル (NMEA、GPX、KML、FIT、TCX) を GPX、GeoJSON、CSV に変換する"); }
    QString Help() const override
    {
        return CliTr::tr("使い方: nuvik-cli track FILE --format gpx|geojson|csv [-o FILE]\n"
                     "       nuvik-cli track FILE --summary [--max-hr BPM] [-o FILE]\n"
                     "\n"
                     "GPS ファイル FILE (.nma .nmea .log の NMEA、.gpx、.kml、.fit、.tcx) をプログラムと同じ読み方で読み、\n"
                     "その点を書き出します。時刻は現地時刻に時差を付けて書きます (例 2015-03-14T10:02:03+09:00)。\n"
                     "時刻のない点は時刻なしで書きます。心拍、ケイデンス、パワー、気温はファイルにあるものだけ書きます。\n"
                     "\n"
                     "  --format gpx|geojson|csv  GPX 1.1 (TrackPointExtension)、GeoJSON (LineString と coordTimes)、\n"
                     "                            CSV (日時,緯度,経度,高度 と心拍などの列)\n"
                     "  --summary                 点ではなく要約 (距離、移動時間、獲得標高、心拍など) を JSON で書く\n"
                     "  --max-hr BPM              心拍ゾーンの基準にする最大心拍 (既定 190)\n"
                     "  -o, --output FILE         標準出力でなくファイルに書く (書き終えてから置き換えます)\n");
    }
    QList<TCliOption> Options() const override
    {
        return {{QStringLiteral("format"), QString(), true},
                {QStringLiteral("summary"), QString(), false},
                {QStringLiteral("max-hr"), QString(), true},
                {QStringLiteral("output"), QStringLiteral("o"), true}};
    }
    int Run(const TCliArgs &args) override;
};

// Why a GPX file that is there could not be read: not XML (with the line), or XML whose
// root is no "gpx" element. Empty when neither is the case (or the file is no GPX file).
QString GpxProblem(const QString &fileName)
{
    // Only files ending in .gpx, in any letter case, are examined. Any other file gives an empty
    // reason, so the reader's own error is kept.
    if (!fileName.endsWith(QLatin1String(".gpx"), Qt::CaseInsensitive))
        return QString();
    QFile file(fileName);
    // A file that cannot be opened also gives an empty reason, and the caller then rethrows the
    // original error.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.constData(), size_t(bytes.size()));
    if (!parsed) {
        const int line = 1 + int(bytes.left(int(parsed.offset)).count('\n'));
        return CliTr::tr("%1: XML として読めません (%2 行目): %3")
            .arg(fileName)
            .arg(line)
            .arg(QString::fromUtf8(parsed.description()));
    }
    const pugi::xml_node root = document.document_element();
    // A document with no root element, or with a root not named "gpx", gets its own message naming
    // what the root was.
    if (!root || std::strcmp(root.name(), "gpx") != 0)
        return CliTr::tr("%1: GPX ファイルではありません (ルート要素が gpx ではなく %2 です)")
            .arg(fileName, root ? QString::fromUtf8(root.name()) : CliTr::tr("なし"));
    // A well-formed file with a gpx root explains nothing here, so the reader's own error stands.
    return QString();
}

int TTrackCommand::Run(const TCliArgs &args)
{
    RequirePositional(args, 1);
    const bool summary = args.IsSet(QStringLiteral("summary"));
    // --summary and --format cannot be combined. --format is needed only when --summary is absent.
    if (summary && args.IsSet(QStringLiteral("format")))
        throw ECliUsageError(CliTr::tr("--summary と --format は一緒に使えません"));
    const QString format = summary ? QString()
                                   : ChoiceOption(args, QStringLiteral("format"),
                                                  {QStringLiteral("gpx"), QStringLiteral("geojson"), QStringLiteral("csv")});
    // The default comes from TTrackSummary. A given value must be an integer from 100 to 250
    // inclusive, otherwise it is a usage error.
    int maxHeartRate = TTrackSummary::DefaultMaxHeartRate;
    if (args.IsSet(QStringLiteral("max-hr"))) {
        bool ok = false;
        maxHeartRate = args.Value(QStringLiteral("max-hr")).toInt(&ok);
        if (!ok || maxHeartRate < 100 || maxHeartRate > 250)
            throw ECliUsageError(CliTr::tr("--max-hr は 100 から 250 の整数です: %1").arg(args.Value(QStringLiteral("max-hr"))));
    }
    const QString fileName = args.Positional().first();
    // CreateGpsFile returns null for a file it has no reader for. That is raised as ENuvikError, a
    // file error, and not as a usage error.
    std::unique_ptr<TGpsFile> track = CreateGpsFile(fileName);
    if (!track)
        throw ENuvikError(CliTr::tr("%1: GPS ファイルではありません (拡張子 .nma .nmea .log .gpx .kml .fit .tcx のファイルを読みます)")
                              .arg(fileName));
    try {
        // Only an ENuvikError from reading is examined. A better reason from GpxProblem replaces
        // it, and otherwise it is rethrown unchanged.
        track->SetFileName(fileName);
    } catch (const ENuvikError &e) {
        // The GPX reader tells any failure as a file not found; on the command line the
        // reason and its line are worth more.
        const QString reason = GpxProblem(fileName);
        if (reason.isEmpty())
            throw;
        throw ENuvikError(reason);
    }
    // A device file cut short, or one without positions, says so; its points still go out.
    // An indoor workout has a summary though no positions: nothing to warn about there.
    const auto *fit = dynamic_cast<const TFitFile *>(track.get());
    const bool indoorSummary = summary && fit && fit->IsIndoor();
    // A reader's warning takes priority. The "no points" message is printed only when there is no
    // warning, and neither is printed for an indoor summary.
    if (!track->Warning().isEmpty() && !indoorSummary)
        PrintErr(CliTr::tr("nuvik-cli: %1: %2\n").arg(fileName, track->Warning()));
    else if (track->GpsList.Count() == 0 && !indoorSummary)
        PrintErr(CliTr::tr("nuvik-cli: %1: 点がありません\n").arg(fileName));

    if (summary) {
        TCliOutput output(args.Value(QStringLiteral("output")));
        output.Write(CalcTrackSummary(*track, maxHeartRate).ToJson());
        output.Commit();
        return ceDone;
    }

    // The exporter gets the points, the program's UTC offset in days, and the file name without
    // its last extension as the track name. For example, "run.2020.gpx" gives "run.2020".
    const TTrackExport exporter(track->GpsList, TGpsFile::UtcOffsetDays(), QFileInfo(fileName).completeBaseName());
    TCliOutput output(args.Value(QStringLiteral("output")));
    // fromRawData wraps the exporter's buffer without copying it, and the exporter clears that
    // buffer once the sink returns.
    const TTrackExport::TSink sink = [&output](const char *Data, std::size_t Size) {
        output.Write(QByteArray::fromRawData(Data, static_cast<qsizetype>(Size)));
    };
    // CSV is the remaining case, because ChoiceOption accepts only gpx, geojson and csv.
    if (format == QLatin1String("gpx"))
        exporter.WriteGpx(sink);
    else if (format == QLatin1String("geojson"))
        exporter.WriteGeoJson(sink);
    else
        exporter.WriteCsv(sink);
    // Commit is called only after the writer has flushed its last piece through the sink.
    output.Commit();
    return ceDone;
}
}

std::unique_ptr<TCliCommand> CreateTrackCommand()
{
    return std::make_unique<TTrackCommand>();
}
