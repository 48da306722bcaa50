/*
 * Implements the action model: memo and wind-direction text helpers, the base action with its GUID
 * code, hint text, copying and keyword search, and the subclasses that add fields of their own.
 * Each subclass's Assign first calls its parent's Assign and then copies its own fields, but only
 * when the source has the same class. Each Find first asks its parent and then tests its own
 * texts, stopping at the first match. TActDataList's FreeAll and CopyList delete the actions the
 * list holds, and CopyList then fills it with plain TActData copies.
 */
#include "act_data.h"

#include "model/category_info.h"
#include "model/half_width.h"
#include "model/link_data.h"
#include "model/num_text.h"
#include "model/shown_text.h"

#include <QCoreApplication>
#include <QRandomGenerator>

namespace {
// Ends every memo line and every hint line, so hints and memo texts use CR LF breaks throughout.
const QString CrLf = QStringLiteral("\r\n");
}

const char16_t *const WindDirectionNames[16] = {
    u"北", u"北北東", u"北東", u"東北東", u"東", u"東南東", u"南東", u"南南東",
    u"南", u"南南西", u"南西", u"西南西", u"西", u"西北西", u"北西", u"北北西",
};

QString WindDirectionName(int direction)
{
    // Any index outside 0..15 gives an empty string, including 255, the "none" value. GetHint
    // skips the wind line for 255 before it gets here.
    return direction >= 0 && direction < 16 ? QString::fromUtf16(WindDirectionNames[direction]) : QString();
}

// Every line gets its own CR LF, the last one included, so ["a","b"] gives "a\r\nb\r\n" and an
// empty list gives an empty string.
QString MemoText(const QStringList &lines)
{
    QString s;
    for (const QString &line : lines)
        s += line + CrLf;
    return s;
}

QStringList MemoLines(const QString &text)
{
    // An empty text gives an empty list rather than one empty line, which is what splitting ""
    // would give.
    if (text.isEmpty())
        return {};
    QString t = text;
    // CR LF must become LF before lone CRs do. In the other order each CR LF would turn into two
    // LFs and add an empty line.
    t.replace(CrLf, QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one trailing break is dropped, undoing the one MemoText adds after its last line. For
    // example "a\r\n\r\n" gives ["a",""].
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

bool ContainsKeyword(const QString &text, const QString &keyword)
{
    return ContainsText(text, keyword);
}

// --- TPlace --------------------------------------------------------------------------------

void TPlace::Assign(const TPlace &source)
{
    FTitle = source.FTitle;
    FAddress = source.FAddress;
    FLatitude = source.FLatitude;
    FLongitude = source.FLongitude;
}

// --- TActData ------------------------------------------------------------------------------

TActData::TActData() : TActData(std::make_unique<TRecordData>()) {}

// Every construction draws a fresh code. Assign overwrites it with the source's code when an
// action is copied.
TActData::TActData(std::unique_ptr<TRecordData> record)
    : FGuidCode(NewCode()), FRecordData(std::move(record))
{
}

QUuid TActData::NewCode()
{
    // A random (version 4) GUID from the process's seeded generator: a reader makes tens of
    // thousands of actions, and asking the system for each would cost more than reading them.
    quint32 words[4];
    // Four random words fill the GUID: words[1] is split into data2 and data3, and the bytes of
    // words[2] and words[3] fill data4.
    QRandomGenerator::global()->fillRange(words);
    QUuid code(words[0], static_cast<quint16>(words[1]), static_cast<quint16>(words[1] >> 16),
               static_cast<uchar>(words[2]), static_cast<uchar>(words[2] >> 8), static_cast<uchar>(words[2] >> 16),
               static_cast<uchar>(words[2] >> 24), static_cast<uchar>(words[3]), static_cast<uchar>(words[3] >> 8),
               static_cast<uchar>(words[3] >> 16), static_cast<uchar>(words[3] >> 24));
    // Forces the version nibble to 4 and the top two bits of data4[0] to 10, giving an RFC 4122
    // variant, version 4 GUID.
    code.data3 = static_cast<quint16>((code.data3 & 0x0FFF) | 0x4000);
    code.data4[0] = static_cast<uchar>((code.data4[0] & 0x3F) | 0x80);
    return code;
}

TActData::~TActData() = default;

QString TActData::CategoryStr() const
{
    // A user category shows the name the user gave it instead of a built-in name.
    return FCategory == ctUserCategory ? FUserCategory : CategoryName(FCategory);
}

QString TActData::GetRecordHint(const TCategoryInfo &info) const
{
    return FRecordData->GetHint(info);
}

// The hint's lines come in this order: title, place, record hint, then weather, temperature and
// wind as the category info switches them on, then the memo. Temperature and wind speed are shown
// when switched on even if they are 0.
QString TActData::GetHint(const TCategoryInfo &info) const
{
    QString s;
    if (!FTitle.isEmpty())
        s += FTitle + CrLf;
    if (!FPlace.Title().isEmpty())
        s += FPlace.Title() + CrLf;
    s += GetRecordHint(info);
    if (info.IsWeather() && !FWeather.isEmpty())
        s += ShownText(FWeather) + CrLf;
    if (info.IsTemperature())
        s += QCoreApplication::translate("TActData", "気温： ") + FloatToStr(FTemperature) + QStringLiteral(" ℃") + CrLf;
    if (info.IsWindDirection() && FWindDirection != 255)
        s += QCoreApplication::translate("TActData", "風向： ") + ShownText(WindDirectionName(FWindDirection)) + CrLf;
    if (info.IsWindSpeed())
        s += QCoreApplication::translate("TActData", "風速： ") + FloatToStr(FWindSpeed) + QStringLiteral(" m/s") + CrLf;
    s += MemoText(FMemo);
    return s;
}

void TActData::Assign(const TActData &source)
{
    // Without this guard, copying an action onto itself would have its record and link list assign
    // from themselves.
    if (&source == this)
        return;
    // The code is copied too, so an action copied back from an edited copy keeps its identity.
    FGuidCode = source.FGuidCode;
    FCategory = source.FCategory;
    FUserCategory = source.FUserCategory;
    FTitle = source.FTitle;
    FTag = source.FTag;
    FMemo = source.FMemo;
    FWeather = source.FWeather;
    FTemperature = source.FTemperature;
    FWindDirection = source.FWindDirection;
    FWindSpeed = source.FWindSpeed;
    FPlace.Assign(source.FPlace);
    FRecordData->Assign(*source.FRecordData);
    FLinkDataList.CopyList(source.FLinkDataList);
}

// A match in any one text is enough. Tests stop at the first hit, and linkIndex stays -1 in every
// case.
bool TActData::Find(const QString &keyword, int &linkIndex) const
{
    linkIndex = -1;
    if (keyword.isEmpty())
        return false;
    // The built-in category name is tested for every action, user-category actions included.
    if (ContainsKeyword(CategoryName(FCategory), keyword))
        return true;
    if (FCategory == ctUserCategory && ContainsKeyword(FUserCategory, keyword))
        return true;
    // Memo lines are joined with no separator, so a keyword can match across a line break: lines
    // "ab" and "cd" match "bc".
    return ContainsKeyword(FTitle, keyword) || ContainsKeyword(FTag, keyword) ||
           ContainsKeyword(FMemo.join(QString()), keyword) || ContainsKeyword(FWeather, keyword) ||
           ContainsKeyword(FPlace.Title(), keyword) || ContainsKeyword(FPlace.Address(), keyword);
}

void TActData::Delete()
{
    // Only the generated view files are removed; the action, its record and its links stay
    // untouched.
    FLinkDataList.DeleteViewFiles();
}

// --- the kinds -----------------------------------------------------------------------------

TJoggingAct::TJoggingAct() : TEnergyConsumptionAct(std::make_unique<TJoggingRecord>()) { SetCategory(ctJogging); }
TBicycleAct::TBicycleAct() : TEnergyConsumptionAct(std::make_unique<TBicycleRecord>()) { SetCategory(ctBicycle); }
TWalkingAct::TWalkingAct() : TTimeAct(std::make_unique<TWalkingRecord>()) { SetCategory(ctWalking); }
TSwimmingAct::TSwimmingAct() : TTimeAct(std::make_unique<TSwimmingRecord>()) { SetCategory(ctSwimming); }
// Kinds whose constructor passes no record get their parent's default record. Vehicle gets a
// TTimeRecord through TTimeAct, and the quantity kinds get a plain TRecordData.
TVehicleAct::TVehicleAct() { SetCategory(ctVehicle); }
TFishingAct::TFishingAct() : TQuantityAct(std::make_unique<TFishingRecord>()) { SetCategory(ctFishing); }
TShoppingAct::TShoppingAct() { SetCategory(ctShopping); }
TWeightAct::TWeightAct() { SetCategory(ctWeight); }
TFileAct::TFileAct() { SetCategory(ctFile); }
TCalorieAct::TCalorieAct() { SetCategory(ctCalorie); }
TBloodPressureAct::TBloodPressureAct() : TQuantityAct(std::make_unique<TBloodPressureRecord>()) { SetCategory(ctBloodPressure); }
THotelAct::THotelAct() { SetCategory(ctHotel); }
TRestaurantAct::TRestaurantAct() { SetCategory(ctRestaurant); }
TSweetsAct::TSweetsAct() { SetCategory(ctSweets); }
TBookAct::TBookAct() { SetCategory(ctBook); }
TSightseeingAct::TSightseeingAct() { SetCategory(ctSightseeing); }

QString TTimePlaceAct::GetRecordHint(const TCategoryInfo &info) const
{
    QString s;
    // The static cast in TimeRecord holds because every TTimeAct constructor installs a
    // TTimeRecord or one of its subclasses.
    const TTimeRecord *r = TimeRecord();
    if (info.IsTime())
        s += r->TimeStr() + QLatin1Char(' ') + FDeparturePlace + CrLf + r->EndTimeStr() + QLatin1Char(' ') + FArrivalPlace + CrLf;
    if (info.IsRecordData())
        s += ShownText(r->ViewTitle()) + QCoreApplication::translate("TActData", "： ") + r->ViewDataStr() + QLatin1Char(' ') + ShownText(r->ViewTani()) + CrLf;
    return s;
}

void TTimePlaceAct::Assign(const TActData &source)
{
    TTimeAct::Assign(source);
    // A source of another class adds nothing here, so only the fields its parents share are
    // copied.
    if (auto src = dynamic_cast<const TTimePlaceAct *>(&source)) {
        FDeparturePlace = src->FDeparturePlace;
        FArrivalPlace = src->FArrivalPlace;
    }
}

bool TTimePlaceAct::Find(const QString &keyword, int &linkIndex) const
{
    return TTimeAct::Find(keyword, linkIndex) || ContainsKeyword(FDeparturePlace, keyword) ||
           ContainsKeyword(FArrivalPlace, keyword);
}

void TFishingAct::Assign(const TActData &source)
{
    TQuantityAct::Assign(source);
    if (auto src = dynamic_cast<const TFishingAct *>(&source))
        FFishSpecies = src->FFishSpecies;
}

bool TFishingAct::Find(const QString &keyword, int &linkIndex) const
{
    return TQuantityAct::Find(keyword, linkIndex) || ContainsKeyword(FFishSpecies, keyword);
}

void TEvaluationAct::Assign(const TActData &source)
{
    TActData::Assign(source);
    if (auto src = dynamic_cast<const TEvaluationAct *>(&source))
        FUrl = src->FUrl;
}

bool TEvaluationAct::Find(const QString &keyword, int &linkIndex) const
{
    return TActData::Find(keyword, linkIndex) || ContainsKeyword(FUrl, keyword);
}

void TBookAct::Assign(const TActData &source)
{
    TEvaluationAct::Assign(source);
    if (auto src = dynamic_cast<const TBookAct *>(&source))
        FAuthor = src->FAuthor;
}

bool TBookAct::Find(const QString &keyword, int &linkIndex) const
{
    return TEvaluationAct::Find(keyword, linkIndex) || ContainsKeyword(FAuthor, keyword);
}

// --- TActDataList --------------------------------------------------------------------------

void TActDataList::FreeAll()
{
    // The pointers are cleared after deleting so the list keeps no dangling entries.
    qDeleteAll(FItems);
    FItems.clear();
}

void TActDataList::CopyList(const TActDataList &source)
{
    // The guard matters because FreeAll would delete the source's actions before they were copied.
    if (&source == this)
        return;
    FreeAll();
    for (const TActData *src : source) {
        // Every copy is a plain TActData, whatever the source's class. Assign therefore copies
        // only the base fields, and the copy's record object stays a plain TRecordData.
        auto act = std::make_unique<TActData>();
        act->Assign(*src);
        Add(act.release());
    }
}

void TActDataList::DateSort()
{
    // std::sort is not stable, so actions with equal start times may change their relative order.
    std::sort(FItems.begin(), FItems.end(), [](const TActData *a, const TActData *b) {
        return a->RecordData()->StartTime() < b->RecordData()->StartTime();
    });
}
