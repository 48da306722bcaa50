#include "day_data_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/graph_info.h"
#include "model/link_data.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Writing

// Collects the output of pugixml into a device, remembering the first write failure.
class TDeviceWriter : public pugi::xml_writer
{
public:
    explicit TDeviceWriter(QIODevice &device) : FDevice(device) {}
    void write(const void *data, size_t size) override
    {
        if (FFailed)
            return;
        const char *p = static_cast<const char *>(data);
        while (size > 0) {
            const qint64 n = FDevice.write(p, static_cast<qint64>(size));
            if (n <= 0) {
                FFailed = true;
                return;
            }
            p += n;
            size -= static_cast<size_t>(n);
        }
    }
    bool Failed() const { return FFailed; }

private:
    QIODevice &FDevice;
    bool FFailed = false;
};

class TDocumentWriter
{
public:
    explicit TDocumentWriter(const TDayDataFile &file) : F(file) {}

    // Writes the whole document. The day list, by far the largest part, is built and printed
    // one day at a time, so the tree never holds the whole diary; the output is the same as
    // printing one complete tree.
    void Write(pugi::xml_writer &out)
    {
        const auto put = [&out](const char *text) { out.write(text, std::strlen(text)); };
        constexpr unsigned flags = pugi::format_raw;
        put("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nuvik Ver=\"0.1\">");
        if (!F.DayDataList() || F.DayDataList()->IsEmpty()) {
            put("<日リスト/>");
        } else {
            put("<日リスト>");
            Days(out);
            put("</日リスト>");
        }
        pugi::xml_document rest;
        pugi::xml_node categories = rest.append_child("カテゴリリスト");
        if (F.CategoryInfoList())
            for (const TCategoryInfo *info : *F.CategoryInfoList())
                Category(categories, info);
        FileList(rest.append_child("ファイルリスト"));
        ThingList(rest.append_child("物リスト"));
        PersonList(rest.append_child("人リスト"));
        Graph(rest.append_child("グラフ"));
        pugi::xml_node window = rest.append_child("ウインドウ").append_child("Window");
        W.Int(window, "Left", F.Left());
        W.Int(window, "Top", F.Top());
        W.Int(window, "Width", F.Width());
        W.Int(window, "Height", F.Height());
        ChildWindow(rest.append_child("子ウインドウ"));
        for (pugi::xml_node section : rest.children())
            section.print(out, "", flags, pugi::encoding_utf8);
        put("</nuvik>");
    }

private:
    // Prints the days one at a time.
    void Days(pugi::xml_writer &out)
    {
        pugi::xml_document part;
        for (const TDayData *day : *F.DayDataList()) {
            Day(part, day);
            part.first_child().print(out, "", pugi::format_raw, pugi::encoding_utf8);
            part.remove_child(part.first_child());
        }
    }

    void Day(pugi::xml_node parent, const TDayData *day)
    {
        pugi::xml_node node = parent.append_child("日データ");
        W.Float(node, "日付", day->DateData());
        W.Text(node, "天気", day->Weather());
        W.Lines(node, "メモ", day->Memo());
        for (const TActData *act : *day->ActDataList())
            Act(node, act);
    }

    void Act(pugi::xml_node parent, const TActData *act)
    {
        pugi::xml_node node = parent.append_child("行動");
        W.Int(node, "カテゴリ", act->Category());
        W.Text(node, "ユーザーカテゴリ", act->UserCategory());
        W.Text(node, "タイトル", act->Title());
        W.Text(node, "タグ", act->Tag());
        W.Lines(node, "メモ", act->Memo());
        W.Text(node, "天気", act->Weather());
        W.Float(node, "気温", act->Temperature());
        W.Int(node, "風向", act->WindDirection());
        W.Float(node, "風速", act->WindSpeed());

        const TPlace *place = act->Place();
        pugi::xml_node p = node.append_child("場所");
        W.Text(p, "名称", place->Title());
        W.Text(p, "住所", place->Address());
        W.Float(p, "緯度", place->Latitude());
        W.Float(p, "経度", place->Longitude());

        Record(node.append_child("記録"), act->RecordData());

        pugi::xml_node links = node.append_child("リンク");
        for (const TLinkData *link : *act->LinkDataList()) {
            // A person is also a thing: the more particular class decides the name.
            const char *name = nullptr;
            if (dynamic_cast<const TPersonLink *>(link))
                name = "人";
            else if (dynamic_cast<const TThingLink *>(link))
                name = "物";
            else if (dynamic_cast<const TFileLink *>(link))
                name = "ファイル";
            else
                continue;
            W.Text(links.append_child(name), "コード", static_cast<const TGuidLink *>(link)->GuidCode());
        }

        if (auto *fishing = dynamic_cast<const TFishingAct *>(act)) {
            W.Text(node, "釣り-魚種", fishing->FishSpecies());
        } else if (auto *timePlace = dynamic_cast<const TTimePlaceAct *>(act)) {
            W.Text(node, "出発地", timePlace->DeparturePlace());
            W.Text(node, "到着地", timePlace->ArrivalPlace());
        } else if (auto *evaluation = dynamic_cast<const TEvaluationAct *>(act)) {
            W.Text(node, "URL", evaluation->Url());
            if (auto *book = dynamic_cast<const TBookAct *>(act))
                W.Text(node, "著者", book->Author());
        }
    }

    void Record(pugi::xml_node node, const TRecordData *rec)
    {
        W.Int(node, "種類", rec->IndicationKind());
        W.Float(node, "データ", rec->Data());
        W.Float(node, "時刻", rec->StartTime());
        W.TextFamily(node.append_child("単位"), "単位", rec->Tani);
        if (auto *time = dynamic_cast<const TTimeRecord *>(rec)) {
            W.Float(node, "時刻-終了時刻", time->EndTime());
            if (auto *energy = dynamic_cast<const TEnergyConsumptionRecord *>(rec)) {
                W.Float(node, "体重", energy->Weight());
                if (auto *walking = dynamic_cast<const TWalkingRecord *>(rec))
                    W.Int(node, "歩数", walking->Pedometer());
            }
        } else if (auto *fishing = dynamic_cast<const TFishingRecord *>(rec)) {
            W.Float(node, "大きさ", fishing->Dimension());
            W.Float(node, "水温", fishing->WaterTemperature());
        } else if (auto *pressure = dynamic_cast<const TBloodPressureRecord *>(rec)) {
            W.Float(node, "最低血圧", pressure->MinBloodPressure());
            W.Float(node, "脈拍", pressure->Pulse());
        }
    }

    void Category(pugi::xml_node parent, const TCategoryInfo *info)
    {
        const QByteArray name = "カテゴリ" + QByteArray::number(static_cast<int>(info->Category()));
        pugi::xml_node node = parent.append_child(name.constData());
        W.Int(node, "表示", info->IndicationKind());
        W.Bool(node, "記録", info->IsRecordData());
        W.Bool(node, "時刻", info->IsTime());
        W.Bool(node, "天気", info->IsWeather());
        W.Bool(node, "気温", info->IsTemperature());
        W.Bool(node, "風向", info->IsWindDirection());
        W.Bool(node, "風速", info->IsWindSpeed());
        if (auto *fishing = dynamic_cast<const TFishingCategoryInfo *>(info)) {
            W.Bool(node, "釣り-大きさ", fishing->IsDimension());
            W.Bool(node, "釣り-水温", fishing->IsWaterTemperature());
        } else if (auto *energy = dynamic_cast<const TEnergyConsumptionCategoryInfo *>(info)) {
            W.Bool(node, "エネルギー消費量-体重", energy->IsWeight());
            if (auto *walking = dynamic_cast<const TWalkingCategoryInfo *>(info))
                W.Bool(node, "ウォーキング-歩数", walking->IsPedometer());
        } else if (auto *evaluation = dynamic_cast<const TEvaluationCategoryInfo *>(info)) {
            W.Bool(node, "評価-URL", evaluation->IsUrl());
            if (auto *book = dynamic_cast<const TBookCategoryInfo *>(info))
                W.Bool(node, "本-著者", book->IsAuthor());
        } else if (auto *pressure = dynamic_cast<const TBloodPressureCategoryInfo *>(info)) {
            W.Bool(node, "血圧-最低血圧", pressure->IsMinBloodPressure());
            W.Bool(node, "血圧-脈拍", pressure->IsPulse());
        }
        W.TextFamily(node.append_child("単位"), "単位", info->Tani);
        QList<int> calc;
        for (TRecordCalcKind kind : info->CalcKind)
            calc.append(kind);
        W.IntFamily(node.append_child("計算"), "計算", calc);
        GraphInfo(node.append_child("日グラフ"), info->GraphInfo());
        GraphInfo(node.append_child("月グラフ"), info->MonthGraphInfo());
        GraphInfo(node.append_child("年グラフ"), info->YearGraphInfo());
        SpeedGraphInfo(node.append_child("速度グラフ"), info->SpeedGraphInfo());
        const TMapInfo *map = info->MapInfo();
        pugi::xml_node m = node.append_child("地図");
        W.Int(m, "ライン色", map->LineColor());
        W.Int(m, "ライン幅", map->LineWidth());
        W.Float(m, "ライン透明度", map->LineOpacity());
        W.Float(m, "限界速度", map->LimitSpeed());
    }

    void GraphInfo(pugi::xml_node node, const TGraphInfo *g)
    {
        W.Bool(node, "Y軸時間", g->IsYAxisDate());
        W.Bool(node, "棒グラフ", g->IsBarSeries());
        W.Int(node, "色", g->SeriesColor());
        W.Int(node, "線幅", g->LineSeriesWidth());
        W.Int(node, "棒幅", g->BarSeriesWidth());
        W.Int(node, "時間軸", g->DayAxisKind());
        W.Int(node, "期間", g->AxisTerm());
        W.Float(node, "開始日", g->StartDate());
        W.Float(node, "終了日", g->EndDate());
        W.Bool(node, "記録軸自動", g->IsAutoRecordAxis());
        W.Float(node, "記録軸最大値", g->RecordAxisMax());
        W.Float(node, "記録軸最小値", g->RecordAxisMin());
        W.TextFamily(node.append_child("記録軸タイトル"), "軸", g->RecordAxisTitle);
    }

    void SpeedGraphInfo(pugi::xml_node node, const TSpeedGraphInfo *s)
    {
        W.Bool(node, "速度グラフ表示", s->IsSpeedSeries());
        W.Int(node, "速度グラフ色", s->SpeedSeriesColor());
        W.Int(node, "速度グラフ幅", s->SpeedLineSeriesWidth());
        W.Bool(node, "高度グラフ表示", s->IsAltitudeSeries());
        W.Int(node, "高度グラフ色", s->AltitudeSeriesColor());
        W.Int(node, "高度グラフ透明度", s->AltitudeTransparency());
        W.Bool(node, "速度軸自動", s->IsLeftAutoAxis());
        W.Float(node, "速度軸最大", s->LeftAxisMax());
        W.Float(node, "速度軸最小", s->LeftAxisMin());
        W.Bool(node, "高度軸自動", s->IsRightAutoAxis());
        W.Float(node, "高度軸最大", s->RightAxisMax());
        W.Float(node, "高度軸最小", s->RightAxisMin());
        W.Int(node, "速度移動平均", s->SpeedMovingAverage());
        W.Int(node, "高度移動平均", s->AltitudeMovingAverage());
        W.Float(node, "限界速度", s->LimitSpeed());
        W.Int(node, "X軸種類", s->BottomAxisKind());
        W.Bool(node, "平均速度", s->IsAverageSpeed());
    }

    void FileList(pugi::xml_node parent)
    {
        if (!F.FileList())
            return;
        for (const TLinkData *link : *F.FileList()) {
            auto *file = dynamic_cast<const TFileLink *>(link);
            if (!file)
                continue;
            pugi::xml_node node = parent.append_child("ファイル");
            W.Text(node, "ファイル名", file->FileName());
            W.Text(node, "コード", file->GuidCode());
            if (auto *image = dynamic_cast<const TImageFileLink *>(file)) {
                W.Text(node, "種類", QStringLiteral("Image"));
                W.Int(node, "回転", image->RotateAngle());
                W.Text(node, "縮小", image->ViewFileName());
            } else if (auto *gps = dynamic_cast<const TGpsFileLink *>(file)) {
                W.Text(node, "種類", QStringLiteral("GPS"));
                W.Text(node, "縮小", gps->ViewFileName());
                W.Float(node, "開始", gps->StartPos());
                W.Float(node, "終了", gps->EndPos());
            } else {
                W.Text(node, "種類", QString());
            }
        }
    }

    void ThingList(pugi::xml_node parent)
    {
        if (!F.ThingList())
            return;
        for (const TLinkData *link : *F.ThingList()) {
            auto *thing = dynamic_cast<const TThingLink *>(link);
            if (!thing)
                continue;
            pugi::xml_node node = parent.append_child("物");
            W.Text(node, "名称", thing->Name());
            W.Text(node, "コード", thing->GuidCode());
            W.Text(node, "カテゴリ", thing->Category());
            W.Text(node, "写真ファイル名", thing->PhotoFileName());
            W.Text(node, "縮小", thing->ViewFileName());
            W.Int(node, "写真回転", thing->PhotoRotate());
            W.Lines(node, "メモ", thing->Memo());
        }
    }

    void PersonList(pugi::xml_node parent)
    {
        if (!F.PersonList())
            return;
        for (const TLinkData *link : *F.PersonList()) {
            auto *p = dynamic_cast<const TPersonLink *>(link);
            if (!p)
                continue;
            pugi::xml_node node = parent.append_child("人");
            W.Text(node, "コード", p->GuidCode());
            W.Text(node, "カテゴリ", p->Category());
            W.Text(node, "写真ファイル名", p->PhotoFileName());
            W.Text(node, "縮小", p->ViewFileName());
            W.Int(node, "写真回転", p->PhotoRotate());
            W.Lines(node, "メモ", p->Memo());
            W.Text(node, "姓", p->LastName());
            W.Text(node, "名", p->FirstName());
            W.Text(node, "メール", p->MailAddress());
            W.Text(node, "メール2", p->MailAddress2());
            W.Text(node, "住所", p->Address());
            W.Float(node, "緯度", p->Latitude());
            W.Float(node, "経度", p->Longitude());
            W.Text(node, "郵便番号", p->PostCode());
            W.Text(node, "電話", p->Tel());
            W.Text(node, "FAX", p->Fax());
            W.Text(node, "携帯", p->CellPhoneNumber());
            W.Text(node, "会社名", p->CompanyName());
            W.Text(node, "部署名", p->CompanyDepartment());
            W.Text(node, "会社メール", p->CompanyMailAddress());
            W.Text(node, "会社住所", p->CompanyAddress());
            W.Float(node, "会社緯度", p->CompanyLatitude());
            W.Float(node, "会社経度", p->CompanyLongitude());
            W.Text(node, "会社郵便番号", p->CompanyPostCode());
            W.Text(node, "会社電話番号", p->CompanyTel());
            W.Text(node, "会社FAX", p->CompanyFax());
            W.Text(node, "会社携帯", p->CompanyCellPhoneNumber());
        }
    }

    void Graph(pugi::xml_node node)
    {
        W.Text(node, "カテゴリ", F.ComboCategory());
        W.Text(node, "日カテゴリ", F.DayGraphCategory());
        W.Text(node, "月カテゴリ", F.MonthGraphCategory());
        W.Text(node, "年カテゴリ", F.YearGraphCategory());
        pugi::xml_node channel = node.append_child("Channel2");
        W.Text(channel, "カテゴリ1", F.MultiDayGraphCategory());
        W.Text(channel, "カテゴリ2", F.MultiDayGraphCategory2());
        W.Int(channel, "記録1", F.MultiDayGraphRecordKind());
        W.Int(channel, "記録2", F.MultiDayGraphRecordKind2());
        const TGraphInfo defaults;
        GraphInfo(channel.append_child("グラフ1"), F.MultiDayGraphInfo() ? F.MultiDayGraphInfo() : &defaults);
        GraphInfo(channel.append_child("グラフ2"), F.MultiDayGraphInfo2() ? F.MultiDayGraphInfo2() : &defaults);
    }

    void ChildWindow(pugi::xml_node parent)
    {
        const TChildWindowInfo defaults;
        const TChildWindowInfo &c = F.ChildWindowInfo() ? *F.ChildWindowInfo() : defaults;

        pugi::xml_node n = parent.append_child("RecordDialog");
        W.Int(n, "Left", c.RecordDialogLeft);
        W.Int(n, "Top", c.RecordDialogTop);
        W.Int(n, "Width", c.RecordDialogWidth);
        W.Int(n, "Height", c.RecordDialogHeight);
        W.Bool(n, "LinkPanel", c.RecordDialogLinkPanelVisible);
        W.Int(n, "LinkPanelWidth", c.RecordDialogLinkPanelWidth);
        W.Int(n, "LinkPreviewPanelHeight", c.RecordDialogLinkPreviewPanelHeight);

        n = parent.append_child("ActForm");
        W.Int(n, "Left", c.ActFormLeft);
        W.Int(n, "Top", c.ActFormTop);
        W.Int(n, "Width", c.ActFormWidth);
        W.Int(n, "Height", c.ActFormHeight);

        n = parent.append_child("ActList");
        W.Int(n, "Title", c.ActListTitle);
        W.Int(n, "Data", c.ActListData);
        W.Int(n, "Time", c.ActListTime);
        W.Int(n, "Category", c.ActListCategory);
        W.Int(n, "Tani", c.ActListTani);

        n = parent.append_child("LinkList");
        W.Int(n, "Title", c.LinkListTitle);
        W.Int(n, "Link", c.LinkListLink);
        W.Int(n, "Note", c.LinkListNote);

        n = parent.append_child("Panel");
        W.Int(n, "Left", c.LeftPanelWidth);
        W.Int(n, "Right", c.RightPanelWidth);
        W.Int(n, "Bottom", c.BottomPanelHeight);
        W.Int(n, "Memo", c.MemoPanelHeight);

        n = parent.append_child("Docking");
        W.Bytes(n, "RightPanelDockInfo", c.RightPanelDockInfo);
        W.Bytes(n, "BottomPanelDockInfo", c.BottomPanelDockInfo);
        W.TextFamily(n.append_child("RightPanelDock"), "RightPanelDock", c.RightPanelDockClientList);
        W.TextFamily(n.append_child("RightTabDock"), "RightTabDock", c.RightTabDockClientList);
        W.TextFamily(n.append_child("BottomPanelDock"), "BottomPanelDock", c.BottomPanelDockClientList);
        W.TextFamily(n.append_child("BottomTabDock"), "BottomTabDock", c.BottomTabDockClientList);
        W.TextFamily(n.append_child("Floating"), "Floating", c.FloatingList);

        n = parent.append_child("MapInfo");
        W.Text(n, "MapType", c.MapDefaultInfo.MapType());
        W.Int(n, "Zoom", c.MapDefaultInfo.Zoom());
        W.Float(n, "Latitude", c.MapDefaultInfo.Latitude());
        W.Float(n, "Longitude", c.MapDefaultInfo.Longitude());

        n = parent.append_child("LinkViewInfo");
        W.Int(n, "ViewStyle", c.LinkViewInfo.ViewStyle());
        W.Int(n, "Width", c.LinkViewInfo.ThumbnailWidth());
        W.Int(n, "Height", c.LinkViewInfo.ThumbnailHeight());
        W.Int(n, "WidthBlank", c.LinkViewInfo.WidthBlank());
        W.Int(n, "HeightBlank", c.LinkViewInfo.HeightBlank());

        n = parent.append_child("DropFileDialog");
        W.Int(n, "Destination", c.DropFileDialogDestination);
        W.Bool(n, "Jpeg", c.DropFileDialogJpeg);
        W.Bool(n, "Gps", c.DropFileDialogGps);
        W.Float(n, "Date", c.DropFileDialogDate);
        W.Text(n, "Category", c.DropFileDialogCategory);
        W.Text(n, "UserCategory", c.DropFileDialogUserCategory);
        W.Bool(n, "OneAct", c.DropFileDialogOneAct);

        n = parent.append_child("FileLinkSearch");
        W.Bool(n, "SubFolder", c.IsFileLinkSearchSubFolder);
        W.Bool(n, "OneAct", c.IsFileLinkSearchOneAct);
        W.TextFamily(n.append_child("FolderList"), "FolderList", c.FileLinkSearchFolderList);
        W.TextFamily(n.append_child("FileNameList"), "FileNameList", c.FileLinkSearchFileNameList);
    }

    const TDayDataFile &F;
    TDiaryXmlWriter W;
};

// ---------------------------------------------------------------------------------------------
// Reading

// Link codes by their UTF-8 bytes in one flat table: a look-up touches one slot and the key's
// bytes rather than a chain of nodes, and needs no copy of the code it looks for.
class TCodeTable
{
public:
    // Sets the link of a key; a later equal key replaces it, as in a hash map.
    void Set(const QByteArray &key, TLinkData *link)
    {
        if ((FCount + 1) * 2 > FSlots.size())
            Grow();
        const size_t length = static_cast<size_t>(key.size());
        TSlot &slot = FSlots[Probe(HashUpper(key.constData(), length), key.constData(), length)];
        if (slot.Link) {
            slot.Link = link;
            return;
        }
        slot.Offset = FKeys.size();
        slot.Length = length;
        slot.Hash = HashUpper(key.constData(), length);
        slot.Link = link;
        FKeys.append(key.constData(), length);
        ++FCount;
    }

    // The link whose key equals code with its ASCII letters upper-cased; nullptr when none.
    TLinkData *FindUpper(const char *code) const
    {
        if (FSlots.empty())
            return nullptr;
        const size_t length = std::strlen(code);
        return FSlots[Probe(HashUpper(code, length), code, length)].Link;
    }

private:
    struct TSlot
    {
        quint64 Hash = 0;
        size_t Offset = 0;
        size_t Length = 0;
        TLinkData *Link = nullptr;
    };

    static char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

    static quint64 HashUpper(const char *text, size_t length)
    {
        quint64 h = 14695981039346656037ull;
        for (size_t i = 0; i < length; ++i)
            h = (h ^ static_cast<unsigned char>(Upper(text[i]))) * 1099511628211ull;
        return h;
    }

    // The slot of text (compared upper-cased): its own, or the free one where it would go.
    size_t Probe(quint64 hash, const char *text, size_t length) const
    {
        const size_t mask = FSlots.size() - 1;
        for (size_t i = static_cast<size_t>(hash ^ (hash >> 29)) & mask;; i = (i + 1) & mask) {
            const TSlot &slot = FSlots[i];
            if (!slot.Link)
                return i;
            if (slot.Hash == hash && slot.Length == length) {
                const char *key = FKeys.data() + slot.Offset;
                size_t k = 0;
                while (k < length && key[k] == Upper(text[k]))
                    ++k;
                if (k == length)
                    return i;
            }
        }
    }

    void Grow()
    {
        std::vector<TSlot> old;
        old.swap(FSlots);
        FSlots.resize(old.empty() ? 64 : old.size() * 2);
        for (const TSlot &slot : old)
            if (slot.Link) {
                const size_t mask = FSlots.size() - 1;
                size_t i = static_cast<size_t>(slot.Hash ^ (slot.Hash >> 29)) & mask;
                while (FSlots[i].Link)
                    i = (i + 1) & mask;
                FSlots[i] = slot;
            }
    }

    std::vector<TSlot> FSlots;
    std::string FKeys;
    size_t FCount = 0;
};

class TDocumentReader
{
public:
    TDocumentReader(TDayDataFile &file, const TDiaryXmlReader &reader) : F(file), R(reader) {}
    TDocumentReader(const TDocumentReader &) = delete;
    TDocumentReader &operator=(const TDocumentReader &) = delete;

    // Ends a load, also an aborted one: the code indexes exist only while reading, and links
    // that a reread list dropped are removed from the actions that still refer to them before
    // they are freed.
    ~TDocumentReader()
    {
        for (TLinkDataList *list : {F.FileList(), F.ThingList(), F.PersonList()})
            if (list)
                list->ClearFindList();
        if (FDropped.isEmpty())
            return;
        if (F.DayDataList())
            for (TDayData *day : *F.DayDataList())
                for (TActData *act : *day->ActDataList()) {
                    TLinkDataList *links = act->LinkDataList();
                    for (int i = links->Count() - 1; i >= 0; --i)
                        if (FDropped.contains(links->Get(i)))
                            links->Delete(i);
                }
        qDeleteAll(FDropped);
    }

    // Reads the document whose root is root. The link lists come before the days, so that the
    // actions' links find their entries by code.
    void Read(pugi::xml_node root)
    {
        ReadList(root.child("ファイルリスト"), dlFiles, F.FileList(), FFileCodes, &TDocumentReader::FileEntry);
        ReadList(root.child("物リスト"), dlThings, F.ThingList(), FThingCodes, &TDocumentReader::Thing);
        ReadList(root.child("人リスト"), dlPersons, F.PersonList(), FPersonCodes, &TDocumentReader::Person);
        if (pugi::xml_node n = root.child("日リスト"); n && F.DayDataList()) {
            F.SetListLoaded(dlDays);
            F.DayDataList()->FreeAll();
            DayList(n);
        }
        if (pugi::xml_node n = root.child("カテゴリリスト"); n && F.CategoryInfoList())
            for (TCategoryInfo *info : *F.CategoryInfoList())
                Category(n, info);
        if (pugi::xml_node n = root.child("グラフ"))
            Graph(n);
        if (pugi::xml_node n = root.child("ウインドウ").child("Window")) {
            F.SetLeft(R.Int(n, "Left"));
            F.SetTop(R.Int(n, "Top"));
            F.SetWidth(R.Int(n, "Width"));
            F.SetHeight(R.Int(n, "Height"));
        }
        if (pugi::xml_node n = root.child("子ウインドウ"); n && F.ChildWindowInfo())
            ChildWindow(n, *F.ChildWindowInfo());
    }

private:
    // Every child of the day list is a day, in the stored order; a day is added only once all
    // its actions were read, so a failing day leaves the days before it.
    void DayList(pugi::xml_node list)
    {
        int count = 0;
        for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling())
            ++count;
        F.DayDataList()->Items().reserve(count);
        for (pugi::xml_node c = list.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                Day(c);
    }

    // Code look-ups of one master list, built with its index.
    struct TCodes
    {
        // The codes upper-cased as UTF-8, so that a code in the file is found without making a
        // text of it first.
        TCodeTable Bytes;
        // The list was reread, so its own index is due; it is sorted when first asked, which
        // with the table finding nearly every code is mostly never. Nothing is added to the
        // list before that first question, so the index is the one built right after reading.
        bool Reread = false;
        bool Indexed = false;
    };

    // Rereads a master list from its section.
    void ReadList(pugi::xml_node section, TDiaryFileList which, TLinkDataList *list, TCodes &codes,
                  void (TDocumentReader::*entry)(pugi::xml_node))
    {
        if (!section || !list)
            return;
        F.SetListLoaded(which);
        Drop(*list);
        for (pugi::xml_node c : section.children())
            if (c.type() == pugi::node_element)
                (this->*entry)(c);
        BuildCodes(*list, codes);
    }

    TLinkData *FindInIndex(TLinkDataList &list, TCodes &codes, const QString &text)
    {
        if (codes.Reread && !codes.Indexed) {
            list.SetFindList();
            codes.Indexed = true;
        }
        return list.FindLinkData(text);
    }

    // Finds a link by code. The list's own index compares ignoring case by bisection; codes
    // are plain ASCII, so an exact look-up of the upper-cased code in the table finds nearly
    // all of them at once, and the index answers the rest.
    TLinkData *FindCode(TLinkDataList &list, TCodes &codes, const char *code)
    {
        if (TLinkData *link = codes.Bytes.FindUpper(code))
            return link;
        return FindInIndex(list, codes, QString::fromUtf8(code));
    }

    // The code of a thing or person link.
    const char *Code(pugi::xml_node node) const
    {
        const TElementAttributes a(node, LinkNames());
        if (!a.Has(lCode))
            R.Missing(node, "コード");
        return a.Value(lCode);
    }

    static void BuildCodes(const TLinkDataList &list, TCodes &codes)
    {
        codes.Reread = true;
        for (TLinkData *link : list) {
            const QString key = link->FindData().toUpper();
            const QByteArray utf8 = key.toUtf8();
            // Only keys that come back unchanged from their bytes; the rest are found by the
            // list's index.
            if (QString::fromUtf8(utf8) == key)
                codes.Bytes.Set(utf8, link);
        }
    }

    // Takes the links out of a master list that is about to be reread; they are freed when
    // the load ends.
    void Drop(TLinkDataList &list)
    {
        for (TLinkData *link : list)
            FDropped.insert(link);
        list.Clear();
        list.ClearFindList();
    }

    // ---- links ----

    void FileEntry(pugi::xml_node node)
    {
        QString kind;
        R.TryText(node, "種類", kind);
        std::unique_ptr<TFileLink> link;
        if (kind == QLatin1String("Image")) {
            auto image = std::make_unique<TImageFileLink>(TGuidLink::TNoCode());
            image->SetRotateAngle(R.Int(node, "回転"));
            image->SetViewFileName(R.Text(node, "縮小"));
            link = std::move(image);
        } else if (kind == QLatin1String("GPS")) {
            auto gps = std::make_unique<TGpsFileLink>(TGuidLink::TNoCode());
            gps->SetViewFileName(R.Text(node, "縮小"));
            gps->SetStartPos(R.DateTime(node, "開始"));
            gps->SetEndPos(R.DateTime(node, "終了"));
            link = std::move(gps);
        } else {
            link = std::make_unique<TFileLink>(TGuidLink::TNoCode());
        }
        link->SetFileName(R.Text(node, "ファイル名"));
        QString code;
        // An entry without a code gets a fresh one, as any new link does.
        link->SetGuidCode(R.TryText(node, "コード", code) ? code : TGuidLink::NewCode());
        F.FileList()->Add(link.release());
    }

    void ThingFields(pugi::xml_node node, TThingLink &thing)
    {
        thing.SetCategory(R.Text(node, "カテゴリ"));
        thing.SetPhotoFileName(R.Text(node, "写真ファイル名"));
        QString view;
        if (R.TryText(node, "縮小", view))
            thing.SetViewFileName(view);
        thing.SetPhotoRotate(R.Int(node, "写真回転"));
        thing.Memo() = R.Lines(node, "メモ");
    }

    void Thing(pugi::xml_node node)
    {
        auto thing = std::make_unique<TThingLink>(TGuidLink::TNoCode());
        thing->SetName(R.Text(node, "名称"));
        thing->SetGuidCode(R.Text(node, "コード"));
        ThingFields(node, *thing);
        F.ThingList()->Add(thing.release());
    }

    void Person(pugi::xml_node node)
    {
        auto p = std::make_unique<TPersonLink>(TGuidLink::TNoCode());
        p->SetGuidCode(R.Text(node, "コード"));
        ThingFields(node, *p);
        p->SetLastName(R.Text(node, "姓"));
        p->SetFirstName(R.Text(node, "名"));
        p->SetMailAddress(R.Text(node, "メール"));
        p->SetMailAddress2(R.Text(node, "メール2"));
        p->SetAddress(R.Text(node, "住所"));
        p->SetLatitude(R.Float(node, "緯度"));
        p->SetLongitude(R.Float(node, "経度"));
        p->SetPostCode(R.Text(node, "郵便番号"));
        p->SetTel(R.Text(node, "電話"));
        p->SetFax(R.Text(node, "FAX"));
        p->SetCellPhoneNumber(R.Text(node, "携帯"));
        p->SetCompanyName(R.Text(node, "会社名"));
        p->SetCompanyDepartment(R.Text(node, "部署名"));
        p->SetCompanyMailAddress(R.Text(node, "会社メール"));
        p->SetCompanyAddress(R.Text(node, "会社住所"));
        p->SetCompanyLatitude(R.Float(node, "会社緯度"));
        p->SetCompanyLongitude(R.Float(node, "会社経度"));
        p->SetCompanyPostCode(R.Text(node, "会社郵便番号"));
        p->SetCompanyTel(R.Text(node, "会社電話番号"));
        p->SetCompanyFax(R.Text(node, "会社FAX"));
        p->SetCompanyCellPhoneNumber(R.Text(node, "会社携帯"));
        F.PersonList()->Add(p.release());
    }

    // ---- days and actions ----

    // Attribute names of the elements of the day list, which are read in great numbers.
    enum { dDate, dWeather, dMemo };
    enum {
        aCategory, aUserCategory, aTitle, aTag, aMemo, aWeather, aTemperature, aWindDirection, aWindSpeed,
        aFishSpecies, aDeparture, aArrival, aUrl, aAuthor, aWaterTemperature
    };
    enum { pTitle, pAddress, pLatitude, pLongitude };
    enum { rKind, rData, rStart, rEnd, rWeight, rSteps, rDimension, rWaterTemperature, rMinPressure, rPulse };
    enum { lCode, lPath };

    static const TAttributeNames &DayNames()
    {
        static const TAttributeNames names{"日付", "天気", "メモ"};
        return names;
    }
    static const TAttributeNames &ActNames()
    {
        static const TAttributeNames names{"カテゴリ", "ユーザーカテゴリ", "タイトル", "タグ", "メモ",
                                           "天気", "気温", "風向", "風速", "釣り-魚種", "出発地", "到着地",
                                           "URL", "著者", "釣り-水温"};
        return names;
    }
    static const TAttributeNames &PlaceNames()
    {
        static const TAttributeNames names{"名称", "住所", "緯度", "経度"};
        return names;
    }
    static const TAttributeNames &RecordNames()
    {
        static const TAttributeNames names{"種類", "データ", "時刻", "時刻-終了時刻", "体重",
                                           "歩数", "大きさ", "水温", "最低血圧", "脈拍"};
        return names;
    }
    static const TAttributeNames &LinkNames()
    {
        static const TAttributeNames names{"コード", "パス"};
        return names;
    }

    void Day(pugi::xml_node node)
    {
        auto day = std::make_unique<TDayData>();
        const TElementAttributes a(node, DayNames());
        day->SetDateData(R.DateTime(a, dDate));
        day->SetWeather(R.TextRef(a, dWeather));
        day->Memo() = R.Lines(a, dMemo);
        // Every child is an action, whatever its name.
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element) {
                std::unique_ptr<TActData> act = Act(c);
                day->ActDataList()->Add(act.release());
            }
        F.DayDataList()->Add(day.release());
    }

    std::unique_ptr<TActData> Act(pugi::xml_node node)
    {
        const TElementAttributes a(node, ActNames());
        const int code = R.Int(a, aCategory);
        // A code outside the known kinds has no settings object; such an action could not
        // be shown or totalled.
        if (code < 0 || code >= CategoryCount)
            R.Malformed(node, "カテゴリ", a.Value(aCategory), QStringLiteral("カテゴリ番号"));
        const QString userCategory = R.Text(a, aUserCategory);
        std::unique_ptr<TActData> act;
        if (!userCategory.isEmpty() && IsCategoryName(userCategory)) {
            // A user category named like a kind is that kind ("ユーザー" is the plain user
            // category); the name itself is not kept.
            const TCategoryType kind = GetCategoryType(userCategory);
            act.reset(CreateActData(kind));
            act->SetCategory(kind);
        } else {
            act.reset(CreateActData(code));
            act->SetCategory(static_cast<TCategoryType>(code));
            act->SetUserCategory(userCategory);
        }
        act->SetTitle(R.TextRef(a, aTitle));
        act->SetTag(R.TextRef(a, aTag));
        act->Memo() = R.Lines(a, aMemo);
        act->SetWeather(R.TextRef(a, aWeather));
        act->SetTemperature(R.Float(a, aTemperature));
        act->SetWindDirection(R.Int(a, aWindDirection));
        act->SetWindSpeed(R.Float(a, aWindSpeed));

        pugi::xml_node place;
        pugi::xml_node record;
        pugi::xml_node links;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            const char *name = c.name();
            if (!place && SameName(name, "場所"))
                place = c;
            else if (!record && SameName(name, "記録"))
                record = c;
            else if (!links && SameName(name, "リンク"))
                links = c;
        }
        if (place) {
            const TElementAttributes p(place, PlaceNames());
            TPlace *to = act->Place();
            to->SetTitle(R.TextRef(p, pTitle));
            to->SetAddress(R.TextRef(p, pAddress));
            to->SetLatitude(R.Float(p, pLatitude));
            to->SetLongitude(R.Float(p, pLongitude));
        }
        if (record)
            Record(record, a, act.get());
        if (links)
            Links(links, *act->LinkDataList());

        if (auto *fishing = dynamic_cast<TFishingAct *>(act.get())) {
            fishing->SetFishSpecies(R.TextRef(a, aFishSpecies));
        } else if (auto *timePlace = dynamic_cast<TTimePlaceAct *>(act.get())) {
            timePlace->SetDeparturePlace(R.TextRef(a, aDeparture));
            timePlace->SetArrivalPlace(R.TextRef(a, aArrival));
        } else if (auto *evaluation = dynamic_cast<TEvaluationAct *>(act.get())) {
            evaluation->SetUrl(R.TextRef(a, aUrl));
            if (auto *book = dynamic_cast<TBookAct *>(act.get()))
                book->SetAuthor(R.TextRef(a, aAuthor));
        }
        return act;
    }

    void Record(pugi::xml_node node, const TElementAttributes &actAttributes, TActData *act)
    {
        TRecordData *rec = act->RecordData();
        const TElementAttributes a(node, RecordNames());
        rec->SetIndicationKind(R.Int(a, rKind));
        rec->SetData(R.Float(a, rData));
        rec->SetStartTime(R.DateTime(a, rStart));
        // The record has room for its own number of units; surplus ones are ignored.
        R.TextFamilyInto(ChildNamed(node, "単位"), "単位", rec->Tani);
        RecordExtras(a, actAttributes, rec);
    }

    // The class's extra values in writing order. A missing one (other than the optional ones)
    // ends the step: the rest keep their defaults. Files written before a value existed lack it.
    void RecordExtras(const TElementAttributes &a, const TElementAttributes &act, TRecordData *rec)
    {
        Extended v = 0;
        if (auto *time = dynamic_cast<TTimeRecord *>(rec)) {
            TDateTime end = 0;
            if (!R.TryDateTime(a, rEnd, end))
                return;
            time->SetEndTime(end);
            if (auto *energy = dynamic_cast<TEnergyConsumptionRecord *>(rec)) {
                if (R.TryFloat(a, rWeight, v))
                    energy->SetWeight(v);
                if (auto *walking = dynamic_cast<TWalkingRecord *>(rec)) {
                    int steps = 0;
                    if (!R.TryInt(a, rSteps, steps))
                        return;
                    walking->SetPedometer(steps);
                }
            }
        } else if (auto *fishing = dynamic_cast<TFishingRecord *>(rec)) {
            if (!R.TryFloat(a, rDimension, v))
                return;
            fishing->SetDimension(v);
            // Older files kept the water temperature on the action.
            if (a.Has(rWaterTemperature)) {
                if (R.LenientFloat(a, rWaterTemperature, v))
                    fishing->SetWaterTemperature(v);
            } else if (R.LenientFloat(act, aWaterTemperature, v)) {
                fishing->SetWaterTemperature(v);
            }
        } else if (auto *pressure = dynamic_cast<TBloodPressureRecord *>(rec)) {
            if (!R.TryFloat(a, rMinPressure, v))
                return;
            pressure->SetMinBloodPressure(v);
            if (R.LenientFloat(a, rPulse, v))
                pressure->SetPulse(v);
        }
    }

    void Links(pugi::xml_node node, TLinkDataList &links)
    {
        for (pugi::xml_node c : node.children()) {
            if (c.type() != pugi::node_element)
                continue;
            const char *name = c.name();
            TLinkData *link = nullptr;
            if (SameName(name, "ファイル")) {
                if (!F.FileList())
                    continue;
                const TElementAttributes a(c, LinkNames());
                if (a.Has(lCode)) {
                    link = FindCode(*F.FileList(), FFileCodes, a.Value(lCode));
                } else {
                    // A link by path: looked up among the codes (which a path never matches),
                    // so each one becomes a new file entry.
                    QString path;
                    R.TryText(a, lPath, path);
                    link = FindInIndex(*F.FileList(), FFileCodes, path);
                    if (!link && !path.isEmpty()) {
                        link = CreateFileLink(path);
                        F.FileList()->Add(link);
                    }
                }
            } else if (SameName(name, "人")) {
                if (F.PersonList())
                    link = FindCode(*F.PersonList(), FPersonCodes, Code(c));
            } else if (SameName(name, "物")) {
                if (F.ThingList())
                    link = FindCode(*F.ThingList(), FThingCodes, Code(c));
            }
            if (link)
                links.Add(link);
        }
    }

    // ---- category settings ----

    void Category(pugi::xml_node list, TCategoryInfo *info)
    {
        const QByteArray name = "カテゴリ" + QByteArray::number(static_cast<int>(info->Category()));
        pugi::xml_node node = list.child(name.constData());
        if (!node || !node.attribute("表示"))
            return;
        info->SetIndicationKind(R.Int(node, "表示"));
        info->SetIsRecordData(R.Bool(node, "記録"));
        info->SetIsTime(R.Bool(node, "時刻"));
        info->SetIsWeather(R.Bool(node, "天気"));
        info->SetIsTemperature(R.Bool(node, "気温"));
        info->SetIsWindDirection(R.Bool(node, "風向"));
        info->SetIsWindSpeed(R.Bool(node, "風速"));
        if (auto *fishing = dynamic_cast<TFishingCategoryInfo *>(info)) {
            fishing->SetIsDimension(R.Bool(node, "釣り-大きさ"));
            fishing->SetIsWaterTemperature(R.Bool(node, "釣り-水温"));
        } else if (auto *energy = dynamic_cast<TEnergyConsumptionCategoryInfo *>(info)) {
            bool weight = false;
            if (R.TryBool(node, "エネルギー消費量-体重", weight))
                energy->SetIsWeight(weight);
            if (auto *walking = dynamic_cast<TWalkingCategoryInfo *>(info))
                walking->SetIsPedometer(R.Bool(node, "ウォーキング-歩数"));
        } else if (auto *evaluation = dynamic_cast<TEvaluationCategoryInfo *>(info)) {
            evaluation->SetIsUrl(R.Bool(node, "評価-URL"));
            if (auto *book = dynamic_cast<TBookCategoryInfo *>(info))
                book->SetIsAuthor(R.Bool(node, "本-著者"));
        } else if (auto *pressure = dynamic_cast<TBloodPressureCategoryInfo *>(info)) {
            pressure->SetIsMinBloodPressure(R.Bool(node, "血圧-最低血圧"));
            pressure->SetIsPulse(R.Bool(node, "血圧-脈拍"));
        }
        // The units read replace the kind's fixed ones; SetCategory is not called.
        R.TextFamilyInto(node.child("単位"), "単位", info->Tani);
        const QList<int> calc =
            R.EnumFamily(node.child("計算"), "計算", static_cast<int>(info->CalcKind.size()), ckWeightedAverage);
        for (int i = 0; i < calc.size(); ++i)
            info->CalcKind[static_cast<size_t>(i)] = static_cast<TRecordCalcKind>(calc[i]);
        GraphInfo(node, "日グラフ", info->GraphInfo());
        GraphInfo(node, "月グラフ", info->MonthGraphInfo());
        GraphInfo(node, "年グラフ", info->YearGraphInfo());
        if (pugi::xml_node s = node.child("速度グラフ"))
            SpeedGraphInfo(s, info->SpeedGraphInfo());
        if (pugi::xml_node m = node.child("地図")) {
            TMapInfo *map = info->MapInfo();
            map->SetLineColor(R.Color(m, "ライン色"));
            map->SetLineWidth(R.Int(m, "ライン幅"));
            map->SetLineOpacity(R.Float(m, "ライン透明度"));
            Extended limit = 0;
            if (R.TryFloat(m, "限界速度", limit))
                map->SetLimitSpeed(limit);
        }
    }

    void GraphInfo(pugi::xml_node parent, const char *name, TGraphInfo *g)
    {
        pugi::xml_node node = parent.child(name);
        if (!node)
            R.MissingChild(parent, name);
        g->SetIsYAxisDate(R.Bool(node, "Y軸時間"));
        g->SetIsBarSeries(R.Bool(node, "棒グラフ"));
        g->SetSeriesColor(R.Color(node, "色"));
        g->SetLineSeriesWidth(R.Int(node, "線幅"));
        g->SetBarSeriesWidth(R.Int(node, "棒幅"));
        g->SetDayAxisKind(static_cast<TDayAxisType>(R.Enum(node, "時間軸", daAll)));
        g->SetAxisTerm(R.Int(node, "期間"));
        g->SetStartDate(R.DateTime(node, "開始日"));
        g->SetEndDate(R.DateTime(node, "終了日"));
        g->SetIsAutoRecordAxis(R.Bool(node, "記録軸自動"));
        g->SetRecordAxisMax(R.Float(node, "記録軸最大値"));
        g->SetRecordAxisMin(R.Float(node, "記録軸最小値"));
        R.TextFamilyInto(node.child("記録軸タイトル"), "軸", g->RecordAxisTitle);
    }

    void SpeedGraphInfo(pugi::xml_node node, TSpeedGraphInfo *s)
    {
        s->SetIsSpeedSeries(R.Bool(node, "速度グラフ表示"));
        s->SetSpeedSeriesColor(R.Color(node, "速度グラフ色"));
        s->SetSpeedLineSeriesWidth(R.Int(node, "速度グラフ幅"));
        s->SetIsAltitudeSeries(R.Bool(node, "高度グラフ表示"));
        s->SetAltitudeSeriesColor(R.Color(node, "高度グラフ色"));
        s->SetAltitudeTransparency(R.Int(node, "高度グラフ透明度"));
        s->SetIsLeftAutoAxis(R.Bool(node, "速度軸自動"));
        s->SetLeftAxisMax(R.Float(node, "速度軸最大"));
        s->SetLeftAxisMin(R.Float(node, "速度軸最小"));
        s->SetIsRightAutoAxis(R.Bool(node, "高度軸自動"));
        s->SetRightAxisMax(R.Float(node, "高度軸最大"));
        s->SetRightAxisMin(R.Float(node, "高度軸最小"));
        s->SetSpeedMovingAverage(R.Int(node, "速度移動平均"));
        s->SetAltitudeMovingAverage(R.Int(node, "高度移動平均"));
        s->SetLimitSpeed(R.Float(node, "限界速度"));
        s->SetBottomAxisKind(static_cast<TBottomAxisType>(R.Enum(node, "X軸種類", baTermMin)));
        s->SetIsAverageSpeed(R.Bool(node, "平均速度"));
    }

    // ---- graph selections and windows ----

    void Graph(pugi::xml_node node)
    {
        F.SetComboCategory(R.Text(node, "カテゴリ"));
        F.SetDayGraphCategory(R.Text(node, "日カテゴリ"));
        F.SetMonthGraphCategory(R.Text(node, "月カテゴリ"));
        F.SetYearGraphCategory(R.Text(node, "年カテゴリ"));
        pugi::xml_node channel = node.child("Channel2");
        if (!channel)
            return;
        F.SetMultiDayGraphCategory(R.Text(channel, "カテゴリ1"));
        F.SetMultiDayGraphCategory2(R.Text(channel, "カテゴリ2"));
        F.SetMultiDayGraphRecordKind(R.Int(channel, "記録1"));
        F.SetMultiDayGraphRecordKind2(R.Int(channel, "記録2"));
        TGraphInfo scratch;
        GraphInfo(channel, "グラフ1", F.MultiDayGraphInfo() ? F.MultiDayGraphInfo() : &scratch);
        GraphInfo(channel, "グラフ2", F.MultiDayGraphInfo2() ? F.MultiDayGraphInfo2() : &scratch);
    }

    void ReadFamily(pugi::xml_node parent, const char *name, QStringList &list)
    {
        if (pugi::xml_node n = parent.child(name))
            list = R.TextFamily(n, name);
    }

    void ChildWindow(pugi::xml_node parent, TChildWindowInfo &c)
    {
        if (pugi::xml_node n = parent.child("RecordDialog")) {
            c.RecordDialogLeft = R.Int(n, "Left");
            c.RecordDialogTop = R.Int(n, "Top");
            c.RecordDialogWidth = R.Int(n, "Width");
            c.RecordDialogHeight = R.Int(n, "Height");
            c.RecordDialogLinkPanelVisible = R.Bool(n, "LinkPanel");
            c.RecordDialogLinkPanelWidth = R.Int(n, "LinkPanelWidth");
            c.RecordDialogLinkPreviewPanelHeight = R.Int(n, "LinkPreviewPanelHeight");
        }
        if (pugi::xml_node n = parent.child("ActForm")) {
            c.ActFormLeft = R.Int(n, "Left");
            c.ActFormTop = R.Int(n, "Top");
            c.ActFormWidth = R.Int(n, "Width");
            c.ActFormHeight = R.Int(n, "Height");
        }
        if (pugi::xml_node n = parent.child("ActList")) {
            c.ActListTitle = R.Int(n, "Title");
            c.ActListData = R.Int(n, "Data");
            c.ActListTime = R.Int(n, "Time");
            // Files from before the category and unit columns lack both widths.
            if (n.attribute("Category")) {
                c.ActListCategory = R.Int(n, "Category");
                c.ActListTani = R.Int(n, "Tani");
            }
        }
        if (pugi::xml_node n = parent.child("LinkList")) {
            c.LinkListTitle = R.Int(n, "Title");
            c.LinkListLink = R.Int(n, "Link");
            c.LinkListNote = R.Int(n, "Note");
        }
        if (pugi::xml_node n = parent.child("Panel")) {
            c.LeftPanelWidth = R.Int(n, "Left");
            c.RightPanelWidth = R.Int(n, "Right");
            c.BottomPanelHeight = R.Int(n, "Bottom");
            c.MemoPanelHeight = R.Int(n, "Memo");
        }
        if (pugi::xml_node n = parent.child("Docking")) {
            ReadFamily(n, "RightPanelDock", c.RightPanelDockClientList);
            ReadFamily(n, "RightTabDock", c.RightTabDockClientList);
            ReadFamily(n, "BottomPanelDock", c.BottomPanelDockClientList);
            ReadFamily(n, "BottomTabDock", c.BottomTabDockClientList);
            ReadFamily(n, "Floating", c.FloatingList);
            // An empty layout keeps the one the settings file gave.
            const QByteArray right = R.Bytes(n, "RightPanelDockInfo");
            const QByteArray bottom = R.Bytes(n, "BottomPanelDockInfo");
            if (!right.isEmpty())
                c.RightPanelDockInfo = right;
            if (!bottom.isEmpty())
                c.BottomPanelDockInfo = bottom;
        }
        if (pugi::xml_node n = parent.child("MapInfo")) {
            c.MapDefaultInfo.SetMapType(R.Text(n, "MapType"));
            c.MapDefaultInfo.SetZoom(R.Int(n, "Zoom"));
            c.MapDefaultInfo.SetLatitude(R.Float(n, "Latitude"));
            c.MapDefaultInfo.SetLongitude(R.Float(n, "Longitude"));
        }
        if (pugi::xml_node n = parent.child("LinkViewInfo")) {
            c.LinkViewInfo.SetViewStyle(static_cast<TViewStyle>(R.Enum(n, "ViewStyle", vsReport)));
            c.LinkViewInfo.SetThumbnailWidth(R.Int(n, "Width"));
            c.LinkViewInfo.SetThumbnailHeight(R.Int(n, "Height"));
            c.LinkViewInfo.SetWidthBlank(R.Int(n, "WidthBlank"));
            c.LinkViewInfo.SetHeightBlank(R.Int(n, "HeightBlank"));
        }
        if (pugi::xml_node n = parent.child("DropFileDialog")) {
            c.DropFileDialogDestination = R.Int(n, "Destination");
            c.DropFileDialogJpeg = R.Bool(n, "Jpeg");
            c.DropFileDialogGps = R.Bool(n, "Gps");
            c.DropFileDialogDate = R.DateTime(n, "Date");
            c.DropFileDialogCategory = R.Text(n, "Category");
            c.DropFileDialogUserCategory = R.Text(n, "UserCategory");
            c.DropFileDialogOneAct = R.Bool(n, "OneAct");
        }
        if (pugi::xml_node n = parent.child("FileLinkSearch")) {
            ReadFamily(n, "FolderList", c.FileLinkSearchFolderList);
            ReadFamily(n, "FileNameList", c.FileLinkSearchFileNameList);
            c.IsFileLinkSearchSubFolder = R.Bool(n, "SubFolder");
            c.IsFileLinkSearchOneAct = R.Bool(n, "OneAct");
        }
    }

    TDayDataFile &F;
    const TDiaryXmlReader &R;
    QSet<TLinkData *> FDropped;
    // Code look-ups of the three lists, built with their indexes.
    TCodes FFileCodes;
    TCodes FThingCodes;
    TCodes FPersonCodes;
};

// The whole content of a file, or raises naming it.
QByteArray ReadWholeFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDiaryFileError(QStringLiteral("%1 を開けません: %2").arg(fileName, file.errorString()), fileName);
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EDiaryFileError(QStringLiteral("%1 を読めません: %2").arg(fileName, file.errorString()), fileName);
    return data;
}

} // namespace

TDayDataFile::TDayDataFile() = default;

void TDayDataFile::Save(QIODevice &device)
{
    TDeviceWriter out(device);
    TDocumentWriter(*this).Write(out);
    if (out.Failed())
        throw EDiaryFileError(QStringLiteral("%1 に書き込めません: %2").arg(FFileName, device.errorString()), FFileName);
}

QByteArray TDayDataFile::SaveToBytes()
{
    struct : pugi::xml_writer
    {
        QByteArray bytes;
        void write(const void *data, size_t size) override
        {
            bytes.append(static_cast<const char *>(data), static_cast<qsizetype>(size));
        }
    } out;
    TDocumentWriter(*this).Write(out);
    return out.bytes;
}

void TDayDataFile::Save()
{
    const auto fail = [this](const QString &reason) {
        throw EDiaryFileError(QStringLiteral("%1 に保存できません: %2").arg(FFileName, reason), FFileName);
    };
    if (FFileName.isEmpty())
        fail(QStringLiteral("ファイル名がありません"));
    // The file is replaced by renaming, which a read-only file would not stop; it is refused
    // here so that a file the user protected is never overwritten.
    // A file without any write permission counts as read-only for the superuser too.
    const QFileInfo info(FFileName);
    const QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (info.exists() && info.isFile() &&
        (!(info.permissions() & QFileDevice::WriteUser) || !(info.permissions() & anyWrite)))
        fail(QStringLiteral("ファイルは読み取り専用です"));
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    try {
        Save(file);
    } catch (const EDiaryFileError &) {
        file.cancelWriting();
        fail(file.errorString());
    }
    if (!file.commit())
        fail(file.errorString());
}

void TDayDataFile::LoadBuffer(QByteArray &data, TDiaryXmlReader &reader)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer_inplace(data.data(), static_cast<size_t>(data.size()),
                                                                  pugi::parse_default, pugi::encoding_auto);
    if (!result)
        reader.ParseFailed(result);
    TDocumentReader(*this, reader).Read(doc.document_element());
}

void TDayDataFile::Load()
{
    FLoadedLists = 0;
    const QString fileName = FFileName;
    // The parser works in place, so the line of an error is counted in a fresh copy.
    TDiaryXmlReader reader(fileName, [fileName] {
        try {
            return ReadWholeFile(fileName);
        } catch (const EDiaryFileError &) {
            return QByteArray();
        }
    });
    QByteArray data = ReadWholeFile(fileName);
    LoadBuffer(data, reader);
}

void TDayDataFile::Load(const QByteArray &data)
{
    FLoadedLists = 0;
    TDiaryXmlReader reader(FFileName, [data] { return data; });
    QByteArray copy = data;
    copy.detach();
    LoadBuffer(copy, reader);
}
