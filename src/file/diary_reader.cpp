#include "diary_reader.h"

#include <QSet>
#include <algorithm>
#include <QString>
#include <memory>

#include "file/code_table.h"
#include "file/day_data_file.h"
#include "file/diary_xml.h"
#include "model/act_code.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/category_info.h"
#include "model/child_window_info.h"
#include "model/day_data.h"
#include "model/graph_info.h"
#include "model/link_data.h"
#include "model/shown_text.h"
#include <QCoreApplication>

namespace {

class TDiaryReader
{
public:
    TDiaryReader(TDayDataFile &file, const TDiaryXmlReader &reader) : F(file), R(reader) {}
    TDiaryReader(const TDiaryReader &) = delete;
    TDiaryReader &operator=(const TDiaryReader &) = delete;

    // Ends a load, also an aborted one: the code indexes exist only while reading, and links
    // that a reread list dropped are removed from the actions that still refer to them before
    // they are freed.
    ~TDiaryReader()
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
        // The earlier versions belong to this file: none when it names none. Only what can be
        // a version code is taken, so that the text is written back as it is.
        QStringList ancestors;
        for (const QString &code : QString::fromLatin1(root.attribute("前版").value()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (code.size() == 32 && std::all_of(code.begin(), code.end(), [](QChar c) {
                    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
                }))
                ancestors.append(code);
        F.SetAncestors(ancestors);
        ReadList(root.child("ファイルリスト"), dlFiles, F.FileList(), FFileCodes, &TDiaryReader::FileEntry);
        ReadList(root.child("物リスト"), dlThings, F.ThingList(), FThingCodes, &TDiaryReader::Thing);
        ReadList(root.child("人リスト"), dlPersons, F.PersonList(), FPersonCodes, &TDiaryReader::Person);
        if (pugi::xml_node n = root.child("日リスト"); n && F.DayDataList()) {
            F.SetListLoaded(dlDays);
            F.DayDataList()->FreeAll();
            DayList(n);
        }
        if (pugi::xml_node n = root.child("カテゴリリスト"); n && F.CategoryInfoList())
            for (TCategoryInfo *info : *F.CategoryInfoList())
                Tolerate([&] { Category(n, info); });
        if (pugi::xml_node n = root.child("グラフ"))
            Tolerate([&] { Graph(n); });
        if (pugi::xml_node n = root.child("ウインドウ").child("Window"))
            Tolerate([&] {
                F.SetLeft(R.Int(n, "Left"));
                F.SetTop(R.Int(n, "Top"));
                F.SetWidth(R.Int(n, "Width"));
                F.SetHeight(R.Int(n, "Height"));
            });
        if (pugi::xml_node n = root.child("子ウインドウ"); n && F.ChildWindowInfo())
            Tolerate([&] { ChildWindow(n, *F.ChildWindowInfo()); });
    }

private:
    // Runs one step of reading. Without a problem handler its error ends the load. With one
    // (a file being checked) the error is told and reading goes on after the step, so that one
    // load finds every problem; returns whether the step succeeded.
    template <typename TStep>
    bool Tolerate(TStep &&step)
    {
        if (!F.ProblemHandler()) {
            step();
            return true;
        }
        try {
            step();
            return true;
        } catch (const EDiaryFileError &e) {
            F.ProblemHandler()(WithWhere(e));
            return false;
        }
    }

    // A problem inside a day or an action also names the day and the action, so that a person
    // finds it in the program too; the line stays last.
    EDiaryFileError WithWhere(const EDiaryFileError &e) const
    {
        const QString where = FActWhere.isEmpty() ? FDayWhere : FActWhere;
        if (where.isEmpty())
            return e;
        QString message = e.Message();
        const QString line = DiaryLineSuffix(e.Line());
        const qsizetype at = !line.isEmpty() && message.endsWith(line) ? message.size() - line.size() : message.size();
        message.insert(at, QStringLiteral(" [%1]").arg(where));
        return EDiaryFileError(message, e.FileName(), e.Element(), e.Attribute(), e.Line());
    }

    // Tells the problem handler of something a load accepts but that is most likely a mistake,
    // in the words of the reader's errors: file, element, what is wrong, line.
    void Tell(pugi::xml_node node, const char *attribute, const QString &what)
    {
        const QString element = QString::fromUtf8(node.name());
        const int line = R.LineOf(node);
        const QString message = QCoreApplication::translate("TDiaryReader", "%1: 要素 \"%2\" %3").arg(R.FileName(), element, what) + DiaryLineSuffix(line);
        F.ProblemHandler()(WithWhere(EDiaryFileError(message, R.FileName(), element, QString::fromUtf8(attribute), line)));
    }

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
                Tolerate([&] { Day(c); });
        // Actions of a file from before they had codes, or with a code twice, get theirs now.
        GiveActionCodes(*F.DayDataList());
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
                  void (TDiaryReader::*entry)(pugi::xml_node))
    {
        if (!section || !list)
            return;
        F.SetListLoaded(which);
        Drop(*list);
        for (pugi::xml_node c : section.children())
            if (c.type() == pugi::node_element)
                Tolerate([&] { (this->*entry)(c); });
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
        // Written only when the user gave them: older files have neither.
        Extended distance = 0;
        if (R.TryFloat(node, "開始距離", distance))
            thing->SetStartDistance(distance);
        if (R.TryFloat(node, "距離上限", distance))
            thing->SetDistanceLimit(distance);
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

    // Sets a text for the time it lives and puts the old one back.
    class TWhere
    {
    public:
        TWhere(QString &target, const QString &value) : FTarget(target), FOld(target) { FTarget = value; }
        ~TWhere() { FTarget = FOld; }
        TWhere(const TWhere &) = delete;
        TWhere &operator=(const TWhere &) = delete;

    private:
        QString &FTarget;
        QString FOld;
    };

    // "2024/05/01 ジョギング「朝ラン」": the day and the action as the program shows them.
    QString ActWhere(int code, const QString &userCategory, const char *title) const
    {
        const QString kind = code == ctUserCategory && !userCategory.isEmpty() ? userCategory : ShownCategoryName(code);
        QString where = FDayWhere.isEmpty() ? kind : FDayWhere + QLatin1Char(' ') + kind;
        return where + QCoreApplication::translate("TDiaryReader", "「%1」").arg(QString::fromUtf8(title ? title : ""));
    }

    // Attribute names of the elements of the day list, which are read in great numbers.
    enum { dDate, dWeather, dMemo };
    enum {
        aCategory, aUserCategory, aTitle, aTag, aMemo, aWeather, aTemperature, aWindDirection, aWindSpeed,
        aFishSpecies, aDeparture, aArrival, aUrl, aAuthor, aWaterTemperature, aCode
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
                                           "URL", "著者", "釣り-水温", "コード"};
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
        // A day whose own values cannot be read is left out; while checking, its actions are
        // still read for their problems.
        const bool read = Tolerate([&] {
            day->SetDateData(R.DateTime(a, dDate));
            day->SetWeather(R.TextRef(a, dWeather));
            day->Memo() = R.Lines(a, dMemo);
        });
        {
            // While checking, the problems of the day's actions name the day.
            const TWhere dayWhere(FDayWhere, read && F.ProblemHandler() ? DateTimeToStr(day->DateData()) : QString());
            // Every child is an action, whatever its name.
            for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
                if (c.type() == pugi::node_element)
                    Tolerate([&] {
                        std::unique_ptr<TActData> act = Act(c);
                        day->ActDataList()->Add(act.release());
                    });
        }
        if (!read)
            return;
        // Two days of one date load, but the program keeps one day a date.
        if (F.ProblemHandler()) {
            const TDateTime date = day->DateData();
            if (FDates.contains(date))
                Tell(node, "日付", QCoreApplication::translate("TDiaryReader", "の日付 %1 の日はすでにあります").arg(DateTimeToStr(date)));
            FDates.insert(date);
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
            R.Malformed(node, "カテゴリ", a.Value(aCategory), QCoreApplication::translate("TDiaryReader", "カテゴリ番号"));
        const QString userCategory = R.Text(a, aUserCategory);
        // While checking, the problems of the action name it.
        const TWhere actWhere(FActWhere, F.ProblemHandler() ? ActWhere(code, userCategory, a.Value(aTitle)) : QString());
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
        // An action without a readable code gets one when the day list has been read.
        act->SetGuidCode(a.Has(aCode) ? QUuid::fromString(QLatin1StringView(a.Value(aCode))) : QUuid());
        // Once the kind is known, the action's parts are read one by one: while checking, a
        // part that cannot be read keeps its defaults and the others are still read.
        Tolerate([&] {
            act->SetTitle(R.TextRef(a, aTitle));
            act->SetTag(R.TextRef(a, aTag));
            act->Memo() = R.Lines(a, aMemo);
            act->SetWeather(R.TextRef(a, aWeather));
            act->SetTemperature(R.Float(a, aTemperature));
            act->SetWindDirection(R.Int(a, aWindDirection));
            act->SetWindSpeed(R.Float(a, aWindSpeed));
        });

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
        if (place)
            Tolerate([&] {
                const TElementAttributes p(place, PlaceNames());
                TPlace *to = act->Place();
                to->SetTitle(R.TextRef(p, pTitle));
                to->SetAddress(R.TextRef(p, pAddress));
                to->SetLatitude(R.Float(p, pLatitude));
                to->SetLongitude(R.Float(p, pLongitude));
            });
        if (record)
            Tolerate([&] { Record(record, a, act.get()); });
        if (links)
            Links(links, *act->LinkDataList());

        Tolerate([&] {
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
        });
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
        for (pugi::xml_node c : node.children())
            if (c.type() == pugi::node_element)
                Tolerate([&] { Link(c, links); });
    }

    // One link of an action. A code that names no entry is passed over.
    void Link(pugi::xml_node c, TLinkDataList &links)
    {
        const char *name = c.name();
        TLinkData *link = nullptr;
        const char *code = nullptr;
        const char *listName = nullptr;
        if (SameName(name, "ファイル")) {
            if (!F.FileList())
                return;
            const TElementAttributes a(c, LinkNames());
            if (a.Has(lCode)) {
                code = a.Value(lCode);
                listName = "ファイルリスト";
                link = FindCode(*F.FileList(), FFileCodes, code);
            } else {
                // A link by path: looked up among the codes (which a path never matches), so
                // each one becomes a new file entry.
                QString path;
                R.TryText(a, lPath, path);
                link = FindInIndex(*F.FileList(), FFileCodes, path);
                if (!link && !path.isEmpty()) {
                    link = NewFileLinkOfKind(path);
                    F.FileList()->Add(link);
                }
            }
        } else if (SameName(name, "人")) {
            if (!F.PersonList())
                return;
            code = Code(c);
            listName = "人リスト";
            link = FindCode(*F.PersonList(), FPersonCodes, code);
        } else if (SameName(name, "物")) {
            if (!F.ThingList())
                return;
            code = Code(c);
            listName = "物リスト";
            link = FindCode(*F.ThingList(), FThingCodes, code);
        }
        if (link)
            links.Add(link);
        else if (code && F.ProblemHandler())
            Tell(c, "コード", QCoreApplication::translate("TDiaryReader", "のコード %1 は%2にありません")
                                 .arg(QString::fromUtf8(code), QString::fromUtf8(listName)));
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
        if (pugi::xml_node limits = node.child("妥当範囲")) {
            Extended lo = 0;
            Extended hi = 0;
            if (R.TryFloat(limits, "最低速度", lo) && R.TryFloat(limits, "最高速度", hi))
                info->SetSpeedLimits(lo, hi);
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
    // Where the problems being read lie, while checking: the day and the action.
    QString FDayWhere;
    QString FActWhere;
    QSet<TLinkData *> FDropped;
    // The dates of the days read so far, while checking.
    QSet<TDateTime> FDates;
    // Code look-ups of the three lists, built with their indexes.
    TCodes FFileCodes;
    TCodes FThingCodes;
    TCodes FPersonCodes;
};

// Whether a document is a diary at all: its root is "nuvik", or it holds at least one of the
// diary's sections. Any other XML file would otherwise read as a diary with every section
// absent, which keeps the open diary's days under the other file's name.
bool IsDiary(pugi::xml_node root)
{
    if (SameName(root.name(), "nuvik"))
        return true;
    for (const char *section : {"日リスト", "カテゴリリスト", "ファイルリスト", "物リスト", "人リスト", "グラフ",
                                "ウインドウ", "子ウインドウ"})
        if (root.child(section))
            return true;
    return false;
}

} // namespace

void ReadDiary(TDayDataFile &file, pugi::xml_node root, const TDiaryXmlReader &reader)
{
    if (!IsDiary(root)) {
        const QString element = QString::fromUtf8(root.name());
        const int line = reader.LineOf(root);
        throw EDiaryFileError(QCoreApplication::translate("TDiaryReader", "%1 は日記ファイルではありません: 要素 \"%2\" に日記の項目がひとつもありません")
                                  .arg(reader.FileName(), element),
                              reader.FileName(), element, QString(), line);
    }
    TDiaryReader(file, reader).Read(root);
}
