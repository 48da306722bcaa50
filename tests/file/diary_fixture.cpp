/*
 * Builds a diary, window values and child-window layout with a non-default value in nearly every
 * field, and turns each of these objects into a list of "Name=value" strings so that two objects
 * can be compared by plain QStringList equality. FillFullDiary creates the file, image, GPS, thing
 * and person links first, adds them to the diary's lists, then hands the same pointers to every
 * act, so each act's link list repeats them. SetAct, SetCategory and SetGraph toggle flags and
 * shift numbers by a seed, which keeps the values of different acts, categories and graphs apart.
 * The Describe overloads nest: the one for Diary calls the ones for acts, categories, links and
 * graphs, so a difference anywhere shows up as a differing line.
 */
#include "diary_fixture.h"

#include "model/num_text.h"

namespace {
// Every numeric field is printed through FloatToStr, so bools, enums, colours and integers are
// turned into Extended by the call and written one way; a field that changes type between save and
// load still compares equal if its value does.
QString N(Extended v)
{
    return FloatToStr(v);
}

// Flips each flag from whatever it holds, so the result differs from the defaults without this
// code knowing them, and offsets the numbers by seed so that graphs filled from different seeds
// hold different values. For seed 301: colour 0x123456 + 301, line width 306, bar width 308, axis
// term 391, start date 42301, end date 42401, record axis max 424.5.
void SetGraph(TGraphInfo &g, int seed)
{
    g.SetIsYAxisDate(!g.IsYAxisDate());
    g.SetIsBarSeries(!g.IsBarSeries());
    g.SetSeriesColor(0x123456 + seed);
    g.SetLineSeriesWidth(5 + seed);
    g.SetBarSeriesWidth(7 + seed);
    g.SetDayAxisKind(daDate);
    g.SetAxisTerm(90 + seed);
    g.SetStartDate(42000.0 + seed);
    g.SetEndDate(42100.0 + seed);
    g.SetIsAutoRecordAxis(false);
    g.SetRecordAxisMax(123.5L + seed);
    g.SetRecordAxisMin(-4.25L);
    // One title per slot the graph already has; the loop sets none when RecordAxisTitle is empty.
    // Titles carry seed and index, so "軸301-0" and "軸302-0" catch the two multi graphs being
    // swapped.
    for (int i = 0; i < g.RecordAxisTitle.size(); ++i)
        g.RecordAxisTitle[i] = QStringLiteral("軸%1-%2").arg(seed).arg(i);
}

void SetCategory(TCategoryInfo &info)
{
    // The category code is read once up front and feeds the unit names and the graph seeds below;
    // category 2 gets graph seeds 2, 102 and 202.
    const int code = info.Category();
    // Swaps 0 and 1; any other value becomes 0.
    info.SetIndicationKind(info.IndicationKind() == 0 ? 1 : 0);
    info.SetIsRecordData(!info.IsRecordData());
    info.SetIsTime(!info.IsTime());
    info.SetIsWeather(!info.IsWeather());
    info.SetIsTemperature(!info.IsTemperature());
    info.SetIsWindDirection(!info.IsWindDirection());
    info.SetIsWindSpeed(!info.IsWindSpeed());
    // Each cast adds the flags only the matching category subclass has; for other categories the
    // cast yields null and the block is skipped.
    if (auto *f = dynamic_cast<TFishingCategoryInfo *>(&info)) {
        f->SetIsDimension(!f->IsDimension());
        f->SetIsWaterTemperature(!f->IsWaterTemperature());
    }
    if (auto *e = dynamic_cast<TEnergyConsumptionCategoryInfo *>(&info))
        e->SetIsWeight(!e->IsWeight());
    if (auto *w = dynamic_cast<TWalkingCategoryInfo *>(&info))
        w->SetIsPedometer(!w->IsPedometer());
    if (auto *e = dynamic_cast<TEvaluationCategoryInfo *>(&info))
        e->SetIsUrl(!e->IsUrl());
    if (auto *b = dynamic_cast<TBookCategoryInfo *>(&info))
        b->SetIsAuthor(!b->IsAuthor());
    if (auto *p = dynamic_cast<TBloodPressureCategoryInfo *>(&info)) {
        p->SetIsMinBloodPressure(!p->IsMinBloodPressure());
        p->SetIsPulse(!p->IsPulse());
    }
    // Unit names carry code and slot, as in "単位3-1", so units moved between categories or slots
    // give a different description.
    for (int i = 0; i < info.Tani.size(); ++i)
        info.Tani[i] = QStringLiteral("単位%1-%2").arg(code).arg(i);
    // Swaps ckAverage and ckWeightedAverage; any other kind becomes ckAverage, so every slot ends
    // up as one of the two.
    for (size_t i = 0; i < info.CalcKind.size(); ++i)
        info.CalcKind[i] = info.CalcKind[i] == ckAverage ? ckWeightedAverage : ckAverage;
    SetGraph(*info.GraphInfo(), code);
    SetGraph(*info.MonthGraphInfo(), code + 100);
    SetGraph(*info.YearGraphInfo(), code + 200);
    // The speed graph and map settings take the same values for every category; only the map line
    // colour below depends on the code.
    TSpeedGraphInfo &s = *info.SpeedGraphInfo();
    s.SetIsSpeedSeries(false);
    s.SetSpeedSeriesColor(0x00AA00);
    s.SetSpeedLineSeriesWidth(3);
    s.SetIsAltitudeSeries(false);
    s.SetAltitudeSeriesColor(0x0000AA);
    s.SetAltitudeTransparency(55);
    s.SetSpeedMovingAverage(4);
    s.SetAltitudeMovingAverage(6);
    s.SetLimitSpeed(45.5L);
    s.SetIsLeftAutoAxis(false);
    s.SetLeftAxisMax(30);
    s.SetLeftAxisMin(1.5L);
    s.SetIsRightAutoAxis(false);
    s.SetRightAxisMax(2000);
    s.SetRightAxisMin(-10);
    s.SetBottomAxisKind(baTermMin);
    s.SetIsAverageSpeed(false);
    TMapInfo &m = *info.MapInfo();
    // A system colour (highest byte set) must survive as well.
    m.SetLineColor(code == 1 ? static_cast<TColor>(0xFF000005u) : 0x334455);
    m.SetLineWidth(9);
    m.SetLineOpacity(0.625L);
    m.SetLimitSpeed(80.5L);
}

// Fills one act with text and numbers tied to its category code and adds every link in links to
// the act's own link list.
void SetAct(TActData &act, int code, const QList<TLinkData *> &links)
{
    // Only the act of code 0 gets a user category, so both an act with one and acts without one
    // are exercised.
    if (code == 0)
        act.SetUserCategory(QStringLiteral("散歩"));
    act.SetTitle(QStringLiteral("タイトル%1").arg(code));
    act.SetTag(QStringLiteral("タグ %1").arg(code));
    // The blank middle line and the characters <&>"' check that empty memo lines and characters
    // that need escaping in markup come back unchanged.
    act.Memo() = QStringList{QStringLiteral("一行目"), QString(), QStringLiteral("三行目 <&>\"'")};
    act.SetWeather(QStringLiteral("くもり"));
    act.SetTemperature(12.5L + code);
    // Taking the code modulo 16 keeps the direction in 0 to 15 however many categories there are.
    act.SetWindDirection(code % 16);
    act.SetWindSpeed(3.25L);
    act.Place()->SetTitle(QStringLiteral("公園%1").arg(code));
    act.Place()->SetAddress(QStringLiteral("東京都千代田区1-%1").arg(code));
    // Latitude with nine decimals checks that long double precision is kept, not just a few
    // places.
    act.Place()->SetLatitude(35.123456789L);
    act.Place()->SetLongitude(-139.5L);
    TRecordData &rec = *act.RecordData();
    rec.SetIndicationKind(0);
    rec.SetData(10.5L + code);
    rec.SetStartTime(0.375);
    for (int i = 0; i < rec.Tani.size(); ++i)
        rec.Tani[i] = QStringLiteral("u%1-%2").arg(code).arg(i);
    // The record subclass is picked by the act class CreateActData returned, so each cast fills
    // only the fields that subclass has.
    if (auto *t = dynamic_cast<TTimeRecord *>(&rec))
        t->SetEndTime(0.4375);
    if (auto *e = dynamic_cast<TEnergyConsumptionRecord *>(&rec))
        e->SetWeight(65.5L);
    if (auto *w = dynamic_cast<TWalkingRecord *>(&rec))
        w->SetPedometer(12345);
    if (auto *f = dynamic_cast<TFishingRecord *>(&rec)) {
        f->SetDimension(30.5L);
        f->SetWaterTemperature(18.25L);
    }
    if (auto *p = dynamic_cast<TBloodPressureRecord *>(&rec)) {
        p->SetMinBloodPressure(80);
        p->SetPulse(65);
    }
    // Text fields of act subclasses, filled only when the act is of that class; the URL holds &
    // and = so query strings must survive as written.
    if (auto *f = dynamic_cast<TFishingAct *>(&act))
        f->SetFishSpecies(QStringLiteral("アジ"));
    if (auto *t = dynamic_cast<TTimePlaceAct *>(&act)) {
        t->SetDeparturePlace(QStringLiteral("東京駅"));
        t->SetArrivalPlace(QStringLiteral("新大阪駅"));
    }
    if (auto *e = dynamic_cast<TEvaluationAct *>(&act))
        e->SetUrl(QStringLiteral("https://example.com/?a=1&b=2"));
    if (auto *b = dynamic_cast<TBookAct *>(&act))
        b->SetAuthor(QStringLiteral("夏目漱石"));
    // The same link objects already sit in the diary's file, thing and person lists; here each act
    // gets them again in that order.
    for (TLinkData *link : links)
        act.LinkDataList()->Add(link);
}
}

// Fills diary with three file links, one thing, one person, one day and act per category code, and
// altered settings for every category and both multi graphs. It only adds to what diary already
// holds, so an empty Diary gives exactly this content.
void FillFullDiary(Diary &diary)
{
    // A plain file, an image with rotation and view file, and a GPS track whose start and end
    // positions fall inside day 42095.
    auto *file = new TFileLink;
    file->SetFileName(QStringLiteral("/home/user/文書/メモ.txt"));
    auto *image = new TImageFileLink;
    image->SetFileName(QStringLiteral("/photos/富士山.jpg"));
    image->SetRotateAngle(90);
    image->SetViewFileName(QStringLiteral("/thumb/a.jpg"));
    auto *gps = new TGpsFileLink;
    gps->SetFileName(QStringLiteral("/gps/track.gpx"));
    gps->SetViewFileName(QStringLiteral("/thumb/b.gps"));
    gps->SetStartPos(42095.25);
    gps->SetEndPos(42095.75);
    diary.FileList().Add(file);
    diary.FileList().Add(image);
    diary.FileList().Add(gps);

    auto *thing = new TThingLink;
    thing->SetName(QStringLiteral("自転車"));
    // A category value with a semicolon checks that a list stored as one string keeps its
    // separator.
    thing->SetCategory(QStringLiteral("自転車;ジョギング"));
    thing->SetPhotoFileName(QStringLiteral("/photos/bike.jpg"));
    thing->SetViewFileName(QStringLiteral("/thumb/bike.jpg"));
    thing->SetPhotoRotate(180);
    thing->Memo() = QStringList{QStringLiteral("買った日"), QStringLiteral("2015年")};
    thing->SetStartDistance(120.5);
    thing->SetDistanceLimit(800);
    diary.ThingList().Add(thing);

    // The person gets no SetName call; its name fields are LastName and FirstName.
    auto *person = new TPersonLink;
    person->SetCategory(QStringLiteral("飲食店"));
    person->SetPhotoFileName(QStringLiteral("/photos/p.jpg"));
    person->SetViewFileName(QStringLiteral("/thumb/p.jpg"));
    person->SetPhotoRotate(270);
    person->Memo() = QStringList{QStringLiteral("友人")};
    person->SetLastName(QStringLiteral("山田"));
    person->SetFirstName(QStringLiteral("太郎"));
    person->SetMailAddress(QStringLiteral("taro@example.com"));
    person->SetMailAddress2(QStringLiteral("taro2@example.com"));
    person->SetAddress(QStringLiteral("大阪府"));
    person->SetLatitude(34.5L);
    person->SetLongitude(135.25L);
    person->SetPostCode(QStringLiteral("530-0001"));
    person->SetTel(QStringLiteral("06-1111-2222"));
    person->SetFax(QStringLiteral("06-1111-3333"));
    person->SetCellPhoneNumber(QStringLiteral("090-1111-2222"));
    person->SetCompanyName(QStringLiteral("株式会社例"));
    person->SetCompanyDepartment(QStringLiteral("開発部"));
    person->SetCompanyMailAddress(QStringLiteral("yamada@example.co.jp"));
    person->SetCompanyAddress(QStringLiteral("京都府"));
    person->SetCompanyLatitude(35.0L);
    person->SetCompanyLongitude(135.75L);
    person->SetCompanyPostCode(QStringLiteral("600-0001"));
    person->SetCompanyTel(QStringLiteral("075-111-2222"));
    person->SetCompanyFax(QStringLiteral("075-111-3333"));
    person->SetCompanyCellPhoneNumber(QStringLiteral("080-1111-2222"));
    diary.PersonList().Add(person);

    // Order matters: the act link lists are compared in this order by Describe.
    const QList<TLinkData *> links{file, image, gps, thing, person};
    // Day dates start at 42095 and go up by one per code, so code 5 lives on day 42100 and each
    // day holds exactly one act of that code's class.
    for (int code = 0; code < CategoryCount; ++code) {
        auto *day = new TDayData(42095.0 + code);
        day->SetWeather(QStringLiteral("晴れ"));
        day->Memo() = QStringList{QStringLiteral("日のメモ"), QStringLiteral("二行目")};
        TActData *act = CreateActData(code);
        SetAct(*act, code, links);
        day->ActDataList()->Add(act);
        diary.DayDataList().Add(day);
    }
    // Category settings are changed after the days are added, on whatever info objects the diary's
    // CategoryInfoList holds.
    for (TCategoryInfo *info : diary.CategoryInfoList())
        SetCategory(*info);
    // Seeds 301 and 302 give the two multi graphs values unlike each other and unlike the low
    // seeds of categories with small codes.
    SetGraph(*diary.MultiGraphInfo1(), 301);
    SetGraph(*diary.MultiGraphInfo2(), 302);
}

// Window values with every category field set to a different name and a negative Left, so signed
// coordinates are checked.
TDiaryFileValues FullValues()
{
    TDiaryFileValues v;
    v.ComboCategory = QStringLiteral("ジョギング");
    v.DayGraphCategory = QStringLiteral("ウォーキング");
    v.MonthGraphCategory = QStringLiteral("散歩");
    v.YearGraphCategory = QStringLiteral("体重");
    v.MultiDayGraphCategory = QStringLiteral("血圧");
    v.MultiDayGraphCategory2 = QStringLiteral("釣り");
    v.MultiDayGraphRecordKind = 2;
    v.MultiDayGraphRecordKind2 = 3;
    v.Left = -8;
    v.Top = 20;
    v.Width = 1024;
    v.Height = 768;
    return v;
}

// A child-window layout with distinct numbers in each size field, so two fields swapped on load
// give a different description.
TChildWindowInfo FullChildWindowInfo()
{
    TChildWindowInfo c;
    // Dock client entries are single strings with tab-separated fields; they are compared as whole
    // strings joined with '|'.
    c.RightPanelDockClientList = {QStringLiteral("DayGraphForm\t300\t200"), QStringLiteral("MapForm\t300\t400")};
    c.RightTabDockClientList = {QStringLiteral("LinkForm\t250\t100")};
    c.BottomPanelDockClientList = {QStringLiteral("SpeedGraphForm\t600\t150")};
    c.BottomTabDockClientList = {QStringLiteral("MonthGraphForm\t600\t150"), QStringLiteral("YearGraphForm\t600\t150")};
    c.FloatingList = {QStringLiteral("MultiDayGraphForm\t10\t20\t300\t200")};
    // The length 5 is given because the bytes contain a zero, where the pointer-only constructor
    // would stop; bytes 0x7f, 0x80 and 0xff check that binary data is not treated as text.
    c.RightPanelDockInfo = QByteArray("\x00\x01\x7f\x80\xff", 5);
    // No zero byte here, so the pointer-only constructor keeps both bytes.
    c.BottomPanelDockInfo = QByteArray("\xab\xcd");
    c.LeftPanelWidth = 201;
    c.RightPanelWidth = 302;
    c.BottomPanelHeight = 103;
    c.MemoPanelHeight = 84;
    c.MapDefaultInfo.SetMapType(QStringLiteral("SATELLITE"));
    c.MapDefaultInfo.SetZoom(9);
    c.MapDefaultInfo.SetLatitude(34.7L);
    c.MapDefaultInfo.SetLongitude(135.5L);
    c.LinkViewInfo.SetViewStyle(vsSmallIcon);
    c.LinkViewInfo.SetThumbnailWidth(160);
    c.LinkViewInfo.SetThumbnailHeight(90);
    c.LinkViewInfo.SetWidthBlank(5);
    c.LinkViewInfo.SetHeightBlank(6);
    c.RecordDialogLeft = 11;
    c.RecordDialogTop = 12;
    c.RecordDialogWidth = 613;
    c.RecordDialogHeight = 414;
    c.RecordDialogLinkPanelVisible = true;
    c.RecordDialogLinkPanelWidth = 215;
    c.RecordDialogLinkPreviewPanelHeight = 116;
    c.ActFormLeft = 21;
    c.ActFormTop = 22;
    c.ActFormWidth = 523;
    c.ActFormHeight = 324;
    c.ActListTitle = 131;
    c.ActListData = 32;
    c.ActListTime = 33;
    c.ActListCategory = 34;
    c.ActListTani = 35;
    c.LinkListTitle = 141;
    c.LinkListLink = 42;
    c.LinkListNote = 243;
    c.DropFileDialogDestination = 2;
    c.DropFileDialogJpeg = true;
    c.DropFileDialogGps = true;
    c.DropFileDialogDate = 42095.5;
    c.DropFileDialogCategory = QStringLiteral("ファイル");
    c.DropFileDialogUserCategory = QStringLiteral("写真");
    c.DropFileDialogOneAct = true;
    c.FileLinkSearchFolderList = {QStringLiteral("/photos"), QStringLiteral("/gps")};
    c.FileLinkSearchFileNameList = {QStringLiteral("*.jpg"), QStringLiteral("*.gpx")};
    c.IsFileLinkSearchSubFolder = true;
    c.IsFileLinkSearchOneAct = true;
    return c;
}

// One line per graph field in a fixed order; the list comparison therefore also checks field
// order, which matches since both sides come from this function.
QStringList Describe(const TGraphInfo &g)
{
    return {"IsYAxisDate=" + N(g.IsYAxisDate()),
            "IsBarSeries=" + N(g.IsBarSeries()),
            "SeriesColor=" + N(g.SeriesColor()),
            "LineSeriesWidth=" + N(g.LineSeriesWidth()),
            "BarSeriesWidth=" + N(g.BarSeriesWidth()),
            "DayAxisKind=" + N(g.DayAxisKind()),
            "AxisTerm=" + N(g.AxisTerm()),
            "StartDate=" + N(g.StartDate()),
            "EndDate=" + N(g.EndDate()),
            "IsAutoRecordAxis=" + N(g.IsAutoRecordAxis()),
            "RecordAxisMax=" + N(g.RecordAxisMax()),
            "RecordAxisMin=" + N(g.RecordAxisMin()),
            "RecordAxisTitle=" + g.RecordAxisTitle.join('|')};
}

// Common category fields first, then the subclass flags found by cast, then the three graphs, the
// speed graph and the map settings, in that order.
QStringList Describe(const TCategoryInfo &info)
{
    QStringList d{"Category=" + N(info.Category()),
                  "IndicationKind=" + N(info.IndicationKind()),
                  "IsRecordData=" + N(info.IsRecordData()),
                  "IsTime=" + N(info.IsTime()),
                  "IsWeather=" + N(info.IsWeather()),
                  "IsTemperature=" + N(info.IsTemperature()),
                  "IsWindDirection=" + N(info.IsWindDirection()),
                  "IsWindSpeed=" + N(info.IsWindSpeed()),
                  "Tani=" + info.Tani.join('|')};
    // Each CalcKind slot is printed by number and the slots are joined, so both slot count and
    // order count.
    QStringList calc;
    for (TRecordCalcKind k : info.CalcKind)
        calc.append(N(k));
    d.append("CalcKind=" + calc.join('|'));
    if (auto *f = dynamic_cast<const TFishingCategoryInfo *>(&info))
        d << "IsDimension=" + N(f->IsDimension()) << "IsWaterTemperature=" + N(f->IsWaterTemperature());
    if (auto *e = dynamic_cast<const TEnergyConsumptionCategoryInfo *>(&info))
        d << "IsWeight=" + N(e->IsWeight());
    if (auto *w = dynamic_cast<const TWalkingCategoryInfo *>(&info))
        d << "IsPedometer=" + N(w->IsPedometer());
    if (auto *e = dynamic_cast<const TEvaluationCategoryInfo *>(&info))
        d << "IsUrl=" + N(e->IsUrl());
    if (auto *b = dynamic_cast<const TBookCategoryInfo *>(&info))
        d << "IsAuthor=" + N(b->IsAuthor());
    if (auto *p = dynamic_cast<const TBloodPressureCategoryInfo *>(&info))
        d << "IsMinBloodPressure=" + N(p->IsMinBloodPressure()) << "IsPulse=" + N(p->IsPulse());
    for (const TGraphInfo *g : {info.GraphInfo(), info.MonthGraphInfo(), info.YearGraphInfo()})
        d << Describe(*g);
    const TSpeedGraphInfo &s = *info.SpeedGraphInfo();
    // The speed graph's limit is labelled SpeedLimitSpeed and the map's MapLimitSpeed, so the two
    // limits cannot be mistaken for each other when a line differs.
    d << "IsSpeedSeries=" + N(s.IsSpeedSeries()) << "SpeedSeriesColor=" + N(s.SpeedSeriesColor())
      << "SpeedLineSeriesWidth=" + N(s.SpeedLineSeriesWidth()) << "IsAltitudeSeries=" + N(s.IsAltitudeSeries())
      << "AltitudeSeriesColor=" + N(s.AltitudeSeriesColor())
      << "AltitudeTransparency=" + N(s.AltitudeTransparency())
      << "SpeedMovingAverage=" + N(s.SpeedMovingAverage())
      << "AltitudeMovingAverage=" + N(s.AltitudeMovingAverage()) << "SpeedLimitSpeed=" + N(s.LimitSpeed())
      << "IsLeftAutoAxis=" + N(s.IsLeftAutoAxis()) << "LeftAxisMax=" + N(s.LeftAxisMax())
      << "LeftAxisMin=" + N(s.LeftAxisMin()) << "IsRightAutoAxis=" + N(s.IsRightAutoAxis())
      << "RightAxisMax=" + N(s.RightAxisMax()) << "RightAxisMin=" + N(s.RightAxisMin())
      << "BottomAxisKind=" + N(s.BottomAxisKind()) << "IsAverageSpeed=" + N(s.IsAverageSpeed());
    const TMapInfo &m = *info.MapInfo();
    d << "LineColor=" + N(m.LineColor()) << "LineWidth=" + N(m.LineWidth())
      << "LineOpacity=" + N(m.LineOpacity()) << "MapLimitSpeed=" + N(m.LimitSpeed());
    return d;
}

// Each cast that succeeds adds its fields, so a link whose class passes several casts lists the
// fields of each in the order of the checks.
QStringList Describe(const TLinkData &link)
{
    QStringList d{"LinkType=" + N(link.LinkType())};
    if (auto *g = dynamic_cast<const TGuidLink *>(&link))
        d << "GuidCode=" + g->GuidCode();
    if (auto *f = dynamic_cast<const TFileLink *>(&link))
        d << "FileName=" + f->FileName();
    if (auto *v = dynamic_cast<const TViewFileLink *>(&link))
        d << "ViewFileName=" + v->ViewFileName();
    if (auto *i = dynamic_cast<const TImageFileLink *>(&link))
        d << "RotateAngle=" + N(i->RotateAngle());
    if (auto *g = dynamic_cast<const TGpsFileLink *>(&link))
        d << "StartPos=" + N(g->StartPos()) << "EndPos=" + N(g->EndPos());
    // A person link that also passes the TThingLink cast gets the shared photo and memo fields
    // here, but not the distance fields.
    if (auto *t = dynamic_cast<const TThingLink *>(&link)) {
        if (!dynamic_cast<const TPersonLink *>(&link))
            d << "Name=" + t->Name(); // a person's name is not stored
        d << "Category=" + t->Category() << "PhotoFileName=" + t->PhotoFileName()
          << "ViewFileName=" + t->ViewFileName() << "PhotoRotate=" + N(t->PhotoRotate())
          << "Memo=" + t->Memo().join('|');
        if (!dynamic_cast<const TPersonLink *>(&link))
            d << "StartDistance=" + N(t->StartDistance()) << "DistanceLimit=" + N(t->DistanceLimit());
    }
    // The person fields include both coordinate pairs, printed through FloatToStr like other
    // numbers.
    if (auto *p = dynamic_cast<const TPersonLink *>(&link))
        d << "LastName=" + p->LastName() << "FirstName=" + p->FirstName() << "PostCode=" + p->PostCode()
          << "Address=" + p->Address() << "Tel=" + p->Tel() << "Fax=" + p->Fax()
          << "CellPhoneNumber=" + p->CellPhoneNumber() << "MailAddress=" + p->MailAddress()
          << "MailAddress2=" + p->MailAddress2() << "CompanyName=" + p->CompanyName()
          << "CompanyDepartment=" + p->CompanyDepartment() << "CompanyPostCode=" + p->CompanyPostCode()
          << "CompanyAddress=" + p->CompanyAddress() << "CompanyTel=" + p->CompanyTel()
          << "CompanyFax=" + p->CompanyFax() << "CompanyCellPhoneNumber=" + p->CompanyCellPhoneNumber()
          << "CompanyMailAddress=" + p->CompanyMailAddress() << "Latitude=" + N(p->Latitude())
          << "Longitude=" + N(p->Longitude()) << "CompanyLatitude=" + N(p->CompanyLatitude())
          << "CompanyLongitude=" + N(p->CompanyLongitude());
    return d;
}

// Begins with the runtime class name of the act and later of its record, so loading that builds a
// different subclass gives a different description even when shared fields match. The names come
// from typeid and are only compared within one run.
QStringList Describe(const TActData &act)
{
    QStringList d{"Class=" + QString::fromLatin1(typeid(act).name()),
                  "Category=" + N(act.Category()),
                  "UserCategory=" + act.UserCategory(),
                  "Title=" + act.Title(),
                  "Tag=" + act.Tag(),
                  "Memo=" + act.Memo().join('|'),
                  "Weather=" + act.Weather(),
                  "Temperature=" + N(act.Temperature()),
                  "WindDirection=" + N(act.WindDirection()),
                  "WindSpeed=" + N(act.WindSpeed()),
                  "PlaceTitle=" + act.Place()->Title(),
                  "PlaceAddress=" + act.Place()->Address(),
                  "PlaceLatitude=" + N(act.Place()->Latitude()),
                  "PlaceLongitude=" + N(act.Place()->Longitude())};
    const TRecordData &rec = *act.RecordData();
    d << "RecordClass=" + QString::fromLatin1(typeid(rec).name()) << "IndicationKind=" + N(rec.IndicationKind())
      << "Data=" + N(rec.Data()) << "StartTime=" + N(rec.StartTime()) << "Tani=" + rec.Tani.join('|');
    if (auto *t = dynamic_cast<const TTimeRecord *>(&rec))
        d << "EndTime=" + N(t->EndTime());
    if (auto *e = dynamic_cast<const TEnergyConsumptionRecord *>(&rec))
        d << "Weight=" + N(e->Weight());
    if (auto *w = dynamic_cast<const TWalkingRecord *>(&rec))
        d << "Pedometer=" + N(w->Pedometer());
    if (auto *f = dynamic_cast<const TFishingRecord *>(&rec))
        d << "Dimension=" + N(f->Dimension()) << "WaterTemperature=" + N(f->WaterTemperature());
    if (auto *p = dynamic_cast<const TBloodPressureRecord *>(&rec))
        d << "MinBloodPressure=" + N(p->MinBloodPressure()) << "Pulse=" + N(p->Pulse());
    if (auto *f = dynamic_cast<const TFishingAct *>(&act))
        d << "FishSpecies=" + f->FishSpecies();
    if (auto *t = dynamic_cast<const TTimePlaceAct *>(&act))
        d << "DeparturePlace=" + t->DeparturePlace() << "ArrivalPlace=" + t->ArrivalPlace();
    if (auto *e = dynamic_cast<const TEvaluationAct *>(&act))
        d << "Url=" + e->Url();
    if (auto *b = dynamic_cast<const TBookAct *>(&act))
        d << "Author=" + b->Author();
    // Each link is described on one line, its fields joined with ';', so the act's description has
    // one line per link in list order.
    for (const TLinkData *link : *act.LinkDataList())
        d << "Link=" + Describe(*link).join(';');
    return d;
}

// Binary dock data is printed as hex so it can be compared as text; all other fields are printed
// as strings or through FloatToStr.
QStringList Describe(const TChildWindowInfo &c)
{
    return {"RightPanelDockClientList=" + c.RightPanelDockClientList.join('|'),
            "RightTabDockClientList=" + c.RightTabDockClientList.join('|'),
            "BottomPanelDockClientList=" + c.BottomPanelDockClientList.join('|'),
            "BottomTabDockClientList=" + c.BottomTabDockClientList.join('|'),
            "FloatingList=" + c.FloatingList.join('|'),
            "RightPanelDockInfo=" + QString::fromLatin1(c.RightPanelDockInfo.toHex()),
            "BottomPanelDockInfo=" + QString::fromLatin1(c.BottomPanelDockInfo.toHex()),
            "LeftPanelWidth=" + N(c.LeftPanelWidth),
            "RightPanelWidth=" + N(c.RightPanelWidth),
            "BottomPanelHeight=" + N(c.BottomPanelHeight),
            "MemoPanelHeight=" + N(c.MemoPanelHeight),
            "MapType=" + c.MapDefaultInfo.MapType(),
            "Zoom=" + N(c.MapDefaultInfo.Zoom()),
            "MapLatitude=" + N(c.MapDefaultInfo.Latitude()),
            "MapLongitude=" + N(c.MapDefaultInfo.Longitude()),
            "ViewStyle=" + N(c.LinkViewInfo.ViewStyle()),
            "ThumbnailWidth=" + N(c.LinkViewInfo.ThumbnailWidth()),
            "ThumbnailHeight=" + N(c.LinkViewInfo.ThumbnailHeight()),
            "WidthBlank=" + N(c.LinkViewInfo.WidthBlank()),
            "HeightBlank=" + N(c.LinkViewInfo.HeightBlank()),
            "RecordDialogLeft=" + N(c.RecordDialogLeft),
            "RecordDialogTop=" + N(c.RecordDialogTop),
            "RecordDialogWidth=" + N(c.RecordDialogWidth),
            "RecordDialogHeight=" + N(c.RecordDialogHeight),
            "RecordDialogLinkPanelVisible=" + N(c.RecordDialogLinkPanelVisible),
            "RecordDialogLinkPanelWidth=" + N(c.RecordDialogLinkPanelWidth),
            "RecordDialogLinkPreviewPanelHeight=" + N(c.RecordDialogLinkPreviewPanelHeight),
            "ActFormLeft=" + N(c.ActFormLeft),
            "ActFormTop=" + N(c.ActFormTop),
            "ActFormWidth=" + N(c.ActFormWidth),
            "ActFormHeight=" + N(c.ActFormHeight),
            "ActListTitle=" + N(c.ActListTitle),
            "ActListData=" + N(c.ActListData),
            "ActListTime=" + N(c.ActListTime),
            "ActListCategory=" + N(c.ActListCategory),
            "ActListTani=" + N(c.ActListTani),
            "LinkListTitle=" + N(c.LinkListTitle),
            "LinkListLink=" + N(c.LinkListLink),
            "LinkListNote=" + N(c.LinkListNote),
            "DropFileDialogDestination=" + N(c.DropFileDialogDestination),
            "DropFileDialogJpeg=" + N(c.DropFileDialogJpeg),
            "DropFileDialogGps=" + N(c.DropFileDialogGps),
            "DropFileDialogDate=" + N(c.DropFileDialogDate),
            "DropFileDialogCategory=" + c.DropFileDialogCategory,
            "DropFileDialogUserCategory=" + c.DropFileDialogUserCategory,
            "DropFileDialogOneAct=" + N(c.DropFileDialogOneAct),
            "FileLinkSearchFolderList=" + c.FileLinkSearchFolderList.join('|'),
            "FileLinkSearchFileNameList=" + c.FileLinkSearchFileNameList.join('|'),
            "IsFileLinkSearchSubFolder=" + N(c.IsFileLinkSearchSubFolder),
            "IsFileLinkSearchOneAct=" + N(c.IsFileLinkSearchOneAct)};
}

// All twelve window values in the order FullValues sets them.
QStringList Describe(const TDiaryFileValues &v)
{
    return {"ComboCategory=" + v.ComboCategory,
            "DayGraphCategory=" + v.DayGraphCategory,
            "MonthGraphCategory=" + v.MonthGraphCategory,
            "YearGraphCategory=" + v.YearGraphCategory,
            "MultiDayGraphCategory=" + v.MultiDayGraphCategory,
            "MultiDayGraphCategory2=" + v.MultiDayGraphCategory2,
            "MultiDayGraphRecordKind=" + N(v.MultiDayGraphRecordKind),
            "MultiDayGraphRecordKind2=" + N(v.MultiDayGraphRecordKind2),
            "Left=" + N(v.Left),
            "Top=" + N(v.Top),
            "Width=" + N(v.Width),
            "Height=" + N(v.Height)};
}

// Days come first, each followed by its acts, then the category settings, then the three link
// lists, then both multi graphs. Changing this order changes every description, but both sides of
// a comparison go through this function.
QStringList Describe(const Diary &diary)
{
    QStringList d;
    for (const TDayData *day : diary.DayDataList()) {
        d << "Day=" + N(day->DateData()) << "Weather=" + day->Weather() << "Memo=" + day->Memo().join('|');
        for (const TActData *act : *day->ActDataList())
            d << Describe(*act);
    }
    for (const TCategoryInfo *info : diary.CategoryInfoList())
        d << Describe(*info);
    // The "--list" marker before each list keeps the three lists apart, so a link that lands in
    // the wrong list, or an empty list, gives different output.
    for (const TLinkDataList *list : {&diary.FileList(), &diary.ThingList(), &diary.PersonList()}) {
        d << QStringLiteral("--list");
        for (const TLinkData *link : *list)
            d << Describe(*link);
    }
    d << Describe(*diary.MultiGraphInfo1()) << Describe(*diary.MultiGraphInfo2());
    return d;
}
