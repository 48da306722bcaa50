/*
 * Implements the link classes, the list that refers to them, and a factory for file links. Each
 * Assign first runs its base's Assign and then copies its own fields only when the source is of
 * its own kind, so assigning across kinds copies just the shared part. View files are removed
 * through RemoveViewFile, which deletes only names IsOwnViewFile accepts. TLinkDataList
 * bounds-checks indexed access with EListError. Its find index is a sorted snapshot made by
 * SetFindList that later edits to the list do not update.
 */
#include "link_data.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <algorithm>

#include "model/file_kind.h"
#include "model/link_path.h"
#include "model/errors.h"

// The order must follow TLinkType (ltElse, ltFile, ltThing, ltPerson), since the enum value is the
// index.
const QString LinkTypeNames[4] = {
    QStringLiteral("その他"),
    QStringLiteral("ファイル"),
    QStringLiteral("物"),
    QStringLiteral("人"),
};

namespace {
// Removes a generated file; a file that is gone already or cannot be removed is no error,
// since the name is forgotten either way and the linked file is never touched. A name that is
// not one of the program's own view files (a diary from elsewhere, or edited by hand, may name
// any file) is forgotten without touching the file.
void RemoveViewFile(QString &viewFileName)
{
    // An empty name means no view file, so there is nothing to delete or forget.
    if (viewFileName.isEmpty())
        return;
    if (IsOwnViewFile(viewFileName))
        QFile::remove(viewFileName);
    // The name is forgotten even when the file was not the program's own or could not be removed.
    viewFileName.clear();
}

int LastSeparator(const QString &fileName)
{
    // Gives -1 when there is no separator; Name adds 1 to it and so returns the whole name.
    return fileName.lastIndexOf(QDir::separator());
}

// Sorts the entries of items for which key gives a value into the places those entries hold,
// by that value, earliest first; entries without a key stay where they are. The relative order
// of entries with equal keys is kept.
template <typename KeyFn>
void SortKeyedInPlace(QList<TLinkData *> &items, KeyFn key)
{
    // places and keyed grow in step, so after sorting keyed[i] goes into the i-th keyed slot.
    // Example: [A(3), X, B(1)] gives places [0,2] and sorted keyed [B,A], which yields [B, X, A].
    QList<int> places;
    QList<QPair<double, TLinkData *>> keyed;
    for (int i = 0; i < items.size(); ++i) {
        double value = 0;
        if (key(items[i], value)) {
            places.append(i);
            keyed.append(qMakePair(value, items[i]));
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const QPair<double, TLinkData *> &a, const QPair<double, TLinkData *> &b) {
                         return a.first < b.first;
                     });
    for (int i = 0; i < places.size(); ++i)
        items[places[i]] = keyed[i].second;
}
}

// ---- TGuidLink ----

TGuidLink::TGuidLink() : FGuidCode(NewCode()) {}

QString TGuidLink::NewCode()
{
    // WithBraces plus toUpper gives the braced upper-case form used as the link's code.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

void TGuidLink::Assign(const TLinkData *source)
{
    // A TFileLink assigned from a TThingLink gets only the code, because the cast below fails for
    // a source of another branch.
    TLinkData::Assign(source);
    if (auto src = dynamic_cast<const TGuidLink *>(source))
        FGuidCode = src->FGuidCode;
}

// ---- TFileLink ----

QString TFileLink::Name() const
{
    // "/home/a.jpg" gives "a.jpg", and a name with no separator is returned whole.
    return FFileName.mid(LastSeparator(FFileName) + 1);
}

QString TFileLink::Path() const
{
    // "/home/a.jpg" gives "/home", "/a.jpg" gives "/", and "a.jpg" gives an empty text.
    const int pos = LastSeparator(FFileName);
    if (pos < 0)
        return QString();
    // A file right in the root keeps the root's separator, the only folder text that ends in one.
    return pos == 0 ? FFileName.left(1) : FFileName.left(pos);
}

void TFileLink::Assign(const TLinkData *source)
{
    TGuidLink::Assign(source);
    if (auto src = dynamic_cast<const TFileLink *>(source))
        FFileName = src->FFileName;
}

// ---- TViewFileLink ----

void TViewFileLink::DeleteViewFile()
{
    RemoveViewFile(FViewFileName);
}

void TViewFileLink::Assign(const TLinkData *source)
{
    TFileLink::Assign(source);
    if (auto src = dynamic_cast<const TViewFileLink *>(source))
        FViewFileName = src->FViewFileName;
}

void TImageFileLink::Assign(const TLinkData *source)
{
    TViewFileLink::Assign(source);
    if (auto src = dynamic_cast<const TImageFileLink *>(source))
        FRotateAngle = src->FRotateAngle;
}

void TGpsFileLink::Assign(const TLinkData *source)
{
    TViewFileLink::Assign(source);
    if (auto src = dynamic_cast<const TGpsFileLink *>(source)) {
        FStartPos = src->FStartPos;
        FEndPos = src->FEndPos;
    }
}

// ---- TThingLink ----

void TThingLink::DeleteViewFile()
{
    RemoveViewFile(FViewFileName);
}

void TThingLink::Assign(const TLinkData *source)
{
    TGuidLink::Assign(source);
    if (auto src = dynamic_cast<const TThingLink *>(source)) {
        FName = src->FName;
        FCategory = src->FCategory;
        FPhotoFileName = src->FPhotoFileName;
        FViewFileName = src->FViewFileName;
        FPhotoRotate = src->FPhotoRotate;
        FMemo = src->FMemo;
        FStartDistance = src->FStartDistance;
        FDistanceLimit = src->FDistanceLimit;
    }
}

void TPersonLink::Assign(const TLinkData *source)
{
    TThingLink::Assign(source);
    if (auto src = dynamic_cast<const TPersonLink *>(source)) {
        FLastName = src->FLastName;
        FFirstName = src->FFirstName;
        FPostCode = src->FPostCode;
        FAddress = src->FAddress;
        FTel = src->FTel;
        FFax = src->FFax;
        FCellPhoneNumber = src->FCellPhoneNumber;
        FMailAddress = src->FMailAddress;
        FMailAddress2 = src->FMailAddress2;
        FCompanyName = src->FCompanyName;
        FCompanyDepartment = src->FCompanyDepartment;
        FCompanyPostCode = src->FCompanyPostCode;
        FCompanyAddress = src->FCompanyAddress;
        FCompanyTel = src->FCompanyTel;
        FCompanyFax = src->FCompanyFax;
        FCompanyCellPhoneNumber = src->FCompanyCellPhoneNumber;
        FCompanyMailAddress = src->FCompanyMailAddress;
        FCompanyMailAddress2 = src->FCompanyMailAddress2;
        FLatitude = src->FLatitude;
        FLongitude = src->FLongitude;
        FCompanyLatitude = src->FCompanyLatitude;
        FCompanyLongitude = src->FCompanyLongitude;
    }
}

bool DeleteLinkViewFile(TLinkData *link)
{
    // A TPersonLink fails this cast and is handled by the thing branch, since it derives from
    // TThingLink.
    if (auto view = dynamic_cast<TViewFileLink *>(link)) {
        view->DeleteViewFile();
        return true;
    }
    if (auto thing = dynamic_cast<TThingLink *>(link)) {
        thing->DeleteViewFile();
        return true;
    }
    return false;
}

QString ViewFileOf(const TLinkData *link)
{
    if (auto view = dynamic_cast<const TViewFileLink *>(link))
        return view->ViewFileName();
    if (auto thing = dynamic_cast<const TThingLink *>(link))
        return thing->ViewFileName();
    return QString();
}

// ---- TLinkDataList ----

TLinkData *TLinkDataList::Get(int index) const
{
    if (index < 0 || index >= FItems.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FItems[index];
}

void TLinkDataList::Put(int index, TLinkData *link)
{
    if (index < 0 || index >= FItems.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    FItems[index] = link;
}

int TLinkDataList::Add(TLinkData *link)
{
    FItems.append(link);
    // The new link is always last, so its index is the size less one.
    return FItems.size() - 1;
}

void TLinkDataList::Insert(int index, TLinkData *link)
{
    // Unlike the other checks, index may equal the size, which appends at the end.
    if (index < 0 || index > FItems.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    FItems.insert(index, link);
}

int TLinkDataList::IndexOf(const TLinkData *link) const
{
    // The const_cast is needed only to match QList's element type; the link is not changed.
    return FItems.indexOf(const_cast<TLinkData *>(link));
}

int TLinkDataList::Remove(const TLinkData *link)
{
    const int index = IndexOf(link);
    if (index >= 0)
        FItems.removeAt(index);
    return index;
}

void TLinkDataList::Delete(int index)
{
    if (index < 0 || index >= FItems.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    FItems.removeAt(index);
}

void TLinkDataList::Move(int from, int to)
{
    if (from < 0 || from >= FItems.size() || to < 0 || to >= FItems.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(from < 0 || from >= FItems.size() ? from : to));
    FItems.move(from, to);
}

void TLinkDataList::Exchange(int index1, int index2)
{
    if (index1 < 0 || index1 >= FItems.size() || index2 < 0 || index2 >= FItems.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)")
                             .arg(index1 < 0 || index1 >= FItems.size() ? index1 : index2));
    FItems.swapItemsAt(index1, index2);
}

void TLinkDataList::Clear()
{
    FItems.clear();
}

void TLinkDataList::FreeItems()
{
    FFindList.clear();
    // The list is emptied before any link is deleted, so it never holds a freed pointer while the
    // deletions run.
    const QList<TLinkData *> items = FItems;
    FItems.clear();
    qDeleteAll(items);
}

void TLinkDataList::CopyList(const TLinkDataList &source)
{
    if (&source == this)
        return;
    // The find index is left as it was and must be rebuilt with SetFindList.
    FItems = source.FItems;
}

void TLinkDataList::SetFindList()
{
    FFindList.clear();
    FFindList.reserve(FItems.size());
    for (TLinkData *link : FItems)
        FFindList.append(qMakePair(link->FindData(), link));
    // A stable sort keeps links with equal find data in list order, so lower_bound in FindLinkData
    // returns the earliest of them.
    std::stable_sort(FFindList.begin(), FFindList.end(),
                     [](const QPair<QString, TLinkData *> &a, const QPair<QString, TLinkData *> &b) {
                         return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
                     });
}

void TLinkDataList::ClearFindList()
{
    FFindList.clear();
}

TLinkData *TLinkDataList::FindLinkData(const QString &text) const
{
    // The comparison must match the one the index was sorted with, or the binary search misses
    // entries. An empty or unbuilt index gives nullptr.
    auto it = std::lower_bound(FFindList.cbegin(), FFindList.cend(), text,
                               [](const QPair<QString, TLinkData *> &entry, const QString &key) {
                                   return entry.first.compare(key, Qt::CaseInsensitive) < 0;
                               });
    if (it != FFindList.cend() && it->first.compare(text, Qt::CaseInsensitive) == 0)
        return it->second;
    return nullptr;
}

void TLinkDataList::DeleteViewFiles()
{
    // The result is ignored, and links without view files are simply passed over.
    for (TLinkData *link : FItems)
        DeleteLinkViewFile(link);
}

// Sorting only the keyed links among their own places keeps the result ordered even though
// links without a key compare equal to everything (which no ordinary sort can honour).
void TLinkDataList::DateSort()
{
    SortKeyedInPlace(FItems, [](TLinkData *link, double &key) {
        // Only file links get a key; every other link keeps its slot in the list.
        auto file = dynamic_cast<TFileLink *>(link);
        if (!file)
            return false;
        key = file->TempDate();
        return true;
    });
}

void TLinkDataList::KeyedSort(const std::function<bool(TLinkData *, double &)> &Key)
{
    SortKeyedInPlace(FItems, Key);
}

TFileLink *NewFileLinkOfKind(const QString &fileName)
{
    TFileLink *link;
    // The picture test comes first, so a name both tests accept becomes a picture link.
    if (IsImageFile(fileName))
        link = new TImageFileLink;
    else if (IsGpsFile(fileName))
        link = new TGpsFileLink;
    else
        link = new TFileLink;
    // The link already has a fresh code from its default constructor.
    link->SetFileName(fileName);
    return link;
}
