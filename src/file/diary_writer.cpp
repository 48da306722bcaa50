/*
 * Turns a TDayDataFile into the text of a diary file. TDiaryWriter writes the root tag and the
 * wrappers of the day and file lists by hand, and builds each day, each file entry and each other
 * section as a small pugixml tree that is printed raw and then dropped, so only one part is held
 * at a time. WriteDiary runs every step at once; TDiaryPartWriter runs the same steps in parts
 * under a deadline, keeping its place in TState, and can tell whether the lists changed between
 * parts. The order of the sections here is the order of the file.
 */
#include "diary_writer.h"

#include <QByteArray>
#include <QList>
#include <cstring>

#include "file/day_data_file.h"
#include "file/diary_xml.h"
#include "model/act_data.h"
#include "model/category_info.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/graph_info.h"
#include "model/link_data.h"

namespace {

class TDiaryWriter
{
public:
    // Holds a reference, so the file must outlive the writer.
    explicit TDiaryWriter(const TDayDataFile &file) : F(file) {}

    // Writes the whole document. The day list, by far the largest part, is built and printed
    // one day at a time, so the tree never holds the whole diary; the output is the same as
    // printing one complete tree.
    void Write(pugi::xml_writer &out)
    {
        Begin(out);
        if (F.DayDataList())
            for (const TDayData *day : *F.DayDataList())
                PrintDay(out, day);
        End(out);
    }

    // The document up to the first day.
    void Begin(pugi::xml_writer &out)
    {
        // An empty day list is closed at once, and EndSome then writes no closing tag for it.
        FHasDays = F.DayDataList() && !F.DayDataList()->IsEmpty();
        // The root tag is left open so that the optional ancestors attribute can follow it.
        Put(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nuvik Ver=\"0.1\"");
        // The earlier versions: version codes are hexadecimal, so the text needs no escaping.
        if (!F.Ancestors().isEmpty()) {
            Put(out, " 前版=\"");
            // The codes are joined with single spaces, such as "AB12 CD34".
            Put(out, F.Ancestors().join(QLatin1Char(' ')).toLatin1().constData());
            Put(out, "\"");
        }
        Put(out, ">");
        Put(out, FHasDays ? "<日リスト>" : "<日リスト/>");
    }

    // One day, built and printed on its own, so the tree never holds the whole diary.
    void PrintDay(pugi::xml_writer &out, const TDayData *day)
    {
        // Day appends one node to FPart, which lives as long as the writer; it is printed raw and
        // removed, leaving FPart empty for the next part.
        Day(FPart, day);
        FPart.first_child().print(out, "", pugi::format_raw, pugi::encoding_utf8);
        FPart.remove_child(FPart.first_child());
    }

    // The document after the last day.
    void End(pugi::xml_writer &out)
    {
        // A deadline that never expires lets EndSome finish in a single call.
        while (!EndSome(out, QDeadlineTimer(QDeadlineTimer::Forever)))
            ;
    }

    // The document after the last day a step at a time, each until the deadline: the
    // categories, the file list (the longest list, a link at a time), then the rest. False
    // while steps remain. The output is the same as printing the sections whole.
    bool EndSome(pugi::xml_writer &out, const QDeadlineTimer &deadline)
    {
        constexpr unsigned flags = pugi::format_raw;
        // Step 0 closes the day list, only when it was opened, and prints the categories whole.
        if (FEndStep == 0) {
            if (FHasDays)
                Put(out, "</日リスト>");
            pugi::xml_document part;
            pugi::xml_node categories = part.append_child("カテゴリリスト");
            if (F.CategoryInfoList())
                for (const TCategoryInfo *info : *F.CategoryInfoList())
                    Category(categories, info);
            categories.print(out, "", flags, pugi::encoding_utf8);
            // Resetting FNextLink makes step 1 begin with the file list's opening tag.
            FEndStep = 1;
            FNextLink = 0;
            // The deadline is read only between steps and every 64 file entries, so a step may run
            // past it until its next check.
            if (deadline.hasExpired())
                return false;
        }
        if (FEndStep == 1) {
            const int count = F.FileList() ? F.FileList()->Count() : 0;
            // FNextLink is zero only on the first entry into step 1. Entries that are not
            // TFileLink are skipped below, so the list is opened only when one of them is a file
            // link: a list of three other links gives "<ファイルリスト/>" and no closing tag.
            if (FNextLink == 0) {
                bool any = false;
                for (int i = 0; i < count && !any; ++i)
                    any = dynamic_cast<const TFileLink *>(F.FileList()->Get(i)) != nullptr;
                Put(out, any ? "<ファイルリスト>" : "<ファイルリスト/>");
                FHasFiles = any;
            }
            while (FNextLink < count) {
                if (auto *file = dynamic_cast<const TFileLink *>(F.FileList()->Get(FNextLink))) {
                    FileNode(FPart, file);
                    FPart.first_child().print(out, "", flags, pugi::encoding_utf8);
                    FPart.remove_child(FPart.first_child());
                }
                // The clock is read after every 64th entry, at 64, 128 and so on; a later call
                // carries on from FNextLink.
                if (++FNextLink % 64 == 0 && deadline.hasExpired())
                    return false;
            }
            if (FHasFiles)
                Put(out, "</ファイルリスト>");
            FEndStep = 2;
            if (deadline.hasExpired())
                return false;
        }
        // The remaining sections are small and are built and printed in one go, ending the
        // document.
        pugi::xml_document rest;
        ThingList(rest.append_child("物リスト"));
        PersonList(rest.append_child("人リスト"));
        Graph(rest.append_child("グラフ"));
        // The window bounds go inside "ウインドウ" in a child named "Window".
        pugi::xml_node window = rest.append_child("ウインドウ").append_child("Window");
        W.Int(window, "Left", F.Left());
        W.Int(window, "Top", F.Top());
        W.Int(window, "Width", F.Width());
        W.Int(window, "Height", F.Height());
        ChildWindow(rest.append_child("子ウインドウ"));
        // Printed in the order they were appended, which is the order the file keeps.
        for (pugi::xml_node section : rest.children())
            section.print(out, "", flags, pugi::encoding_utf8);
        Put(out, "</nuvik>");
        return true;
    }

private:
    static void Put(pugi::xml_writer &out, const char *text) { out.write(text, std::strlen(text)); }

    void Day(pugi::xml_node parent, const TDayData *day)
    {
        // The date, the weather and the memo come before the day's acts, in list order.
        pugi::xml_node node = parent.append_child("日データ");
        W.Float(node, "日付", day->DateData());
        W.Text(node, "天気", day->Weather());
        W.Lines(node, "メモ", day->Memo());
        for (const TActData *act : *day->ActDataList())
            Act(node, act);
    }

    void Act(pugi::xml_node parent, const TActData *act)
    {
        // Common fields first, then the place, the record, the links and the fields of the act's
        // own class.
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

        // Links of any other class are skipped, so an act's "リンク" may be empty.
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

        // One branch only: an evaluation act may add an author when it is also a book act.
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
        // Last, so that a reader that does not know it loses no time over it.
        if (!act->GuidCode().isNull()) {
            // The GUID is written upper case and in braces, like "{0A1B...}"; a null GUID writes
            // no attribute.
            const QByteArray code = act->GuidCode().toByteArray(QUuid::WithBraces).toUpper();
            node.append_attribute("コード").set_value(code.constData());
        }
    }

    void Record(pugi::xml_node node, const TRecordData *rec)
    {
        // The common fields come first; then the chain follows the class: a time record adds its
        // end, an energy record the weight, and a walking record the steps.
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
        // The element's name carries the category number: category 3 gives "カテゴリ3".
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
        // The calculation kinds are turned into plain ints for the list writer.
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
        // Only limits a user set: a diary with the defaults is written as it always was.
        if (info->HasOwnSpeedLimits()) {
            pugi::xml_node limits = node.append_child("妥当範囲");
            W.Float(limits, "最低速度", info->MinSpeed());
            W.Float(limits, "最高速度", info->MaxSpeed());
        }
    }

    // Used for the day, month and year graphs of each category and for both graphs of the
    // multi-day graph.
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

    void FileNode(pugi::xml_node parent, const TFileLink *file)
    {
        // The kind is "Image" or "GPS" and decides which other fields follow; any other file link
        // gets an empty kind.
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

    void ThingList(pugi::xml_node parent)
    {
        // A missing list writes an empty "物リスト"; entries that are not thing links are skipped.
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
            // Only when given, so that a diary without them is written as before.
            if (thing->StartDistance() != 0)
                W.Float(node, "開始距離", thing->StartDistance());
            if (thing->DistanceLimit() != 0)
                W.Float(node, "距離上限", thing->DistanceLimit());
        }
    }

    void PersonList(pugi::xml_node parent)
    {
        // As with things: a missing list leaves the section empty, and non-person entries are
        // skipped.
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
        // A missing graph setting is written from a default TGraphInfo, so both "グラフ1" and "グラフ2"
        // are always present.
        const TGraphInfo defaults;
        GraphInfo(channel.append_child("グラフ1"), F.MultiDayGraphInfo() ? F.MultiDayGraphInfo() : &defaults);
        GraphInfo(channel.append_child("グラフ2"), F.MultiDayGraphInfo2() ? F.MultiDayGraphInfo2() : &defaults);
    }

    void ChildWindow(pugi::xml_node parent)
    {
        // Without child-window settings the defaults are written, so every part of this section is
        // always present.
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
        // The dock states are written as raw bytes; the client lists follow them as families of
        // text.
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

    // The file being written; everything is read from it as the steps go.
    const TDayDataFile &F;
    TDiaryXmlWriter W;
    // Holds one day or one file entry between building and printing; it is empty between parts.
    pugi::xml_document FPart;
    bool FHasDays = false;
    // Where EndSome goes on.
    int FEndStep = 0;
    // The next index in the file list for step 1.
    int FNextLink = 0;
    // Whether step 1 opened the file list, so that it is closed only then.
    bool FHasFiles = false;
};

} // namespace

// Prints the whole document in one call.
void WriteDiary(const TDayDataFile &file, pugi::xml_writer &out)
{
    TDiaryWriter(file).Write(out);
}

struct TDiaryPartWriter::TState
{
    explicit TState(const TDayDataFile &file) : Writer(file) {}
    TDiaryWriter Writer;
    // Set to 0 by the first PrintSome and then counts the days printed.
    int NextDay = -1;  // -1: nothing printed yet
    bool Done = false;
    // The shape of the lists when the first part ran, and the last day printed (compared,
    // never followed: it may be gone).
    QList<int> Counts;
    const TDayData *LastDay = nullptr;
};

namespace {
// The counts of five lists in a fixed order, with an absent list counting 0; adding one thing
// changes the third entry.
QList<int> DiaryListCounts(const TDayDataFile &file)
{
    return {file.DayDataList() ? file.DayDataList()->Count() : 0, file.FileList() ? file.FileList()->Count() : 0,
            file.ThingList() ? file.ThingList()->Count() : 0, file.PersonList() ? file.PersonList()->Count() : 0,
            file.CategoryInfoList() ? file.CategoryInfoList()->Count() : 0};
}
}

bool TDiaryPartWriter::IsShapeChanged() const
{
    const TState &s = *FState;
    // Nothing is half printed before the first part or after the last one, so nothing can be out
    // of step.
    if (s.NextDay < 0 || s.Done)
        return false;
    if (DiaryListCounts(FFile) != s.Counts)
        return true;
    // Catches a day replaced while the counts stay equal, compared by pointer only. With NextDay
    // 5, Get(4) must still be LastDay. Equal counts and NextDay above 0 mean the day list has
    // entries, so it exists here.
    return s.NextDay > 0 && FFile.DayDataList()->Get(s.NextDay - 1) != s.LastDay;
}

// Holds references to the file and to out; both must outlive this object.
TDiaryPartWriter::TDiaryPartWriter(const TDayDataFile &file, pugi::xml_writer &out)
    : FFile(file), FOut(out), FState(std::make_unique<TState>(file))
{
}

TDiaryPartWriter::~TDiaryPartWriter() = default;

bool TDiaryPartWriter::PrintSome(const QDeadlineTimer &deadline)
{
    TState &s = *FState;
    // Once done, every later call returns true without writing.
    if (s.Done)
        return true;
    // The first call records the shape of the lists and writes the document's start.
    if (s.NextDay < 0) {
        s.Counts = DiaryListCounts(FFile);
        s.Writer.Begin(FOut);
        s.NextDay = 0;
    }
    const TDayDataList *days = FFile.DayDataList();
    const int count = days ? days->Count() : 0;
    // The clock is read every few days: a day takes some microseconds to print.
    while (s.NextDay < count) {
        // Recorded before printing so that IsShapeChanged can compare it later.
        s.LastDay = days->Get(s.NextDay++);
        s.Writer.PrintDay(FOut, s.LastDay);
        // Checked after each 16th day, so a call prints days up to the next multiple of 16 before
        // it can stop.
        if (s.NextDay % 16 == 0 && deadline.hasExpired())
            return false;
    }
    // EndSome keeps its own place between calls; the day loop does nothing again once NextDay
    // reaches the count.
    if (!s.Writer.EndSome(FOut, deadline))
        return false;
    s.Done = true;
    return true;
}
