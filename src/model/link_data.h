#pragma once
#include <functional>
// Links of the diary: files on disk (pictures, GPS logs, anything else), things the user owns
// and persons of the address book. The document's file, thing and person lists own the link
// objects; an action's link list only refers to them, by the link's code (a braced GUID).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "model/date_time.h"

enum TLinkType { ltElse, ltFile, ltThing, ltPerson };

// Names of the link kinds as the link column of a link list shows them, indexed by TLinkType.
extern const QString LinkTypeNames[4];

class TLinkData
{
public:
    TLinkData() = default;
    virtual ~TLinkData() = default;
    TLinkData(const TLinkData &) = delete;
    TLinkData &operator=(const TLinkData &) = delete;

    virtual QString Title() const { return QString(); }
    virtual QString Note() const { return QString(); }
    virtual TLinkType LinkType() const { return ltElse; }
    // The text the code index of a list is built from.
    virtual QString FindData() const { return QString(); }
    virtual void Assign(const TLinkData *source) { (void)source; }
};

class TGuidLink : public TLinkData
{
public:
    // Every new link gets a fresh code; a reader overwrites it with the stored one.
    TGuidLink();
    // For a creator that sets the code at once (a reader): the link starts without one,
    // which spares making a fresh code only to replace it.
    struct TNoCode
    {
    };
    explicit TGuidLink(TNoCode) {}
    // A fresh code: a braced upper-case GUID.
    static QString NewCode();

    const QString &GuidCode() const { return FGuidCode; }
    void SetGuidCode(const QString &value) { FGuidCode = value; }

    QString FindData() const override { return FGuidCode; }
    void Assign(const TLinkData *source) override;

private:
    QString FGuidCode;
};

class TFileLink : public TGuidLink
{
public:
    TFileLink() = default;
    explicit TFileLink(TNoCode noCode) : TGuidLink(noCode) {}
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &value) { FFileName = value; }
    // The date-time a file was registered under; used for sorting only, never stored.
    TDateTime TempDate() const { return FTempDate; }
    void SetTempDate(TDateTime value) { FTempDate = value; }

    // The file name part of FileName.
    QString Name() const;
    // The folder part of FileName, without a trailing separator.
    QString Path() const;

    QString Title() const override { return Name(); }
    QString Note() const override { return Path(); }
    TLinkType LinkType() const override { return ltFile; }
    void Assign(const TLinkData *source) override;

private:
    QString FFileName;
    TDateTime FTempDate = 0;
};

// A file link that may have a generated view file (thumbnail or track summary).
class TViewFileLink : public TFileLink
{
public:
    TViewFileLink() = default;
    explicit TViewFileLink(TNoCode noCode) : TFileLink(noCode) {}
    const QString &ViewFileName() const { return FViewFileName; }
    void SetViewFileName(const QString &value) { FViewFileName = value; }

    // Deletes the generated view file (never the linked file) and forgets its name. A view
    // file that is already gone, or cannot be deleted, is not an error. Only a file the program
    // made is deleted (see IsOwnViewFile); any other name is only forgotten.
    void DeleteViewFile();

    void Assign(const TLinkData *source) override;

private:
    QString FViewFileName;
};

class TImageFileLink : public TViewFileLink
{
public:
    TImageFileLink() = default;
    explicit TImageFileLink(TNoCode noCode) : TViewFileLink(noCode) {}
    // Clockwise turn in degrees that shows the picture upright: 0, 90, 180 or 270.
    int RotateAngle() const { return FRotateAngle; }
    void SetRotateAngle(int value) { FRotateAngle = value; }

    void Assign(const TLinkData *source) override;

private:
    int FRotateAngle = 0;
};

class TGpsFileLink : public TViewFileLink
{
public:
    TGpsFileLink() = default;
    explicit TGpsFileLink(TNoCode noCode) : TViewFileLink(noCode) {}
    // The part of the track to use; both 0 means the whole track.
    double StartPos() const { return FStartPos; }
    void SetStartPos(double value) { FStartPos = value; }
    double EndPos() const { return FEndPos; }
    void SetEndPos(double value) { FEndPos = value; }

    void Assign(const TLinkData *source) override;

private:
    double FStartPos = 0;
    double FEndPos = 0;
};

class TThingLink : public TGuidLink
{
public:
    TThingLink() = default;
    explicit TThingLink(TNoCode noCode) : TGuidLink(noCode) {}
    const QString &PhotoFileName() const { return FPhotoFileName; }
    void SetPhotoFileName(const QString &value) { FPhotoFileName = value; }
    const QString &Name() const { return FName; }
    void SetName(const QString &value) { FName = value; }
    // The memo lines; the thing owns them.
    QStringList &Memo() { return FMemo; }
    const QStringList &Memo() const { return FMemo; }
    // Empty for every kind, else one or more category names separated by ";".
    const QString &Category() const { return FCategory; }
    void SetCategory(const QString &value) { FCategory = value; }
    int PhotoRotate() const { return FPhotoRotate; }
    void SetPhotoRotate(int value) { FPhotoRotate = value; }
    const QString &ViewFileName() const { return FViewFileName; }
    void SetViewFileName(const QString &value) { FViewFileName = value; }
    // Kilometres the thing had done before the diary's first use of it (a pair of shoes
    // bought used), and the kilometres after which it is worn out; 0 for none.
    Extended StartDistance() const { return FStartDistance; }
    void SetStartDistance(Extended value) { FStartDistance = value; }
    Extended DistanceLimit() const { return FDistanceLimit; }
    void SetDistanceLimit(Extended value) { FDistanceLimit = value; }

    // Deletes the photo's thumbnail (never the photo) and forgets its name; as for file links,
    // only a file the program made is deleted.
    void DeleteViewFile();

    QString Title() const override { return FName; }
    TLinkType LinkType() const override { return ltThing; }
    void Assign(const TLinkData *source) override;

private:
    QString FPhotoFileName;
    QString FName;
    QStringList FMemo;
    QString FCategory;
    int FPhotoRotate = 0;
    QString FViewFileName;
    Extended FStartDistance = 0;
    Extended FDistanceLimit = 0;
};

class TPersonLink : public TThingLink
{
public:
    TPersonLink() = default;
    explicit TPersonLink(TNoCode noCode) : TThingLink(noCode) {}
    const QString &LastName() const { return FLastName; }
    void SetLastName(const QString &value) { FLastName = value; }
    const QString &FirstName() const { return FFirstName; }
    void SetFirstName(const QString &value) { FFirstName = value; }
    const QString &PostCode() const { return FPostCode; }
    void SetPostCode(const QString &value) { FPostCode = value; }
    const QString &Address() const { return FAddress; }
    void SetAddress(const QString &value) { FAddress = value; }
    const QString &Tel() const { return FTel; }
    void SetTel(const QString &value) { FTel = value; }
    const QString &Fax() const { return FFax; }
    void SetFax(const QString &value) { FFax = value; }
    const QString &CellPhoneNumber() const { return FCellPhoneNumber; }
    void SetCellPhoneNumber(const QString &value) { FCellPhoneNumber = value; }
    const QString &MailAddress() const { return FMailAddress; }
    void SetMailAddress(const QString &value) { FMailAddress = value; }
    const QString &MailAddress2() const { return FMailAddress2; }
    void SetMailAddress2(const QString &value) { FMailAddress2 = value; }
    const QString &CompanyName() const { return FCompanyName; }
    void SetCompanyName(const QString &value) { FCompanyName = value; }
    const QString &CompanyDepartment() const { return FCompanyDepartment; }
    void SetCompanyDepartment(const QString &value) { FCompanyDepartment = value; }
    const QString &CompanyPostCode() const { return FCompanyPostCode; }
    void SetCompanyPostCode(const QString &value) { FCompanyPostCode = value; }
    const QString &CompanyAddress() const { return FCompanyAddress; }
    void SetCompanyAddress(const QString &value) { FCompanyAddress = value; }
    const QString &CompanyTel() const { return FCompanyTel; }
    void SetCompanyTel(const QString &value) { FCompanyTel = value; }
    const QString &CompanyFax() const { return FCompanyFax; }
    void SetCompanyFax(const QString &value) { FCompanyFax = value; }
    const QString &CompanyCellPhoneNumber() const { return FCompanyCellPhoneNumber; }
    void SetCompanyCellPhoneNumber(const QString &value) { FCompanyCellPhoneNumber = value; }
    const QString &CompanyMailAddress() const { return FCompanyMailAddress; }
    void SetCompanyMailAddress(const QString &value) { FCompanyMailAddress = value; }
    const QString &CompanyMailAddress2() const { return FCompanyMailAddress2; }
    void SetCompanyMailAddress2(const QString &value) { FCompanyMailAddress2 = value; }
    // Home and work positions in decimal degrees; 0 when unknown.
    Extended Latitude() const { return FLatitude; }
    void SetLatitude(Extended value) { FLatitude = value; }
    Extended Longitude() const { return FLongitude; }
    void SetLongitude(Extended value) { FLongitude = value; }
    Extended CompanyLatitude() const { return FCompanyLatitude; }
    void SetCompanyLatitude(Extended value) { FCompanyLatitude = value; }
    Extended CompanyLongitude() const { return FCompanyLongitude; }
    void SetCompanyLongitude(Extended value) { FCompanyLongitude = value; }

    // Last name directly followed by the first name, as Japanese names are written.
    QString Title() const override { return FLastName + FFirstName; }
    TLinkType LinkType() const override { return ltPerson; }
    void Assign(const TLinkData *source) override;

private:
    QString FLastName;
    QString FFirstName;
    QString FPostCode;
    QString FAddress;
    QString FTel;
    QString FFax;
    QString FCellPhoneNumber;
    QString FMailAddress;
    QString FMailAddress2;
    QString FCompanyName;
    QString FCompanyDepartment;
    QString FCompanyPostCode;
    QString FCompanyAddress;
    QString FCompanyTel;
    QString FCompanyFax;
    QString FCompanyCellPhoneNumber;
    QString FCompanyMailAddress;
    QString FCompanyMailAddress2;
    Extended FLatitude = 0;
    Extended FLongitude = 0;
    Extended FCompanyLatitude = 0;
    Extended FCompanyLongitude = 0;
};

// Deletes the generated view file of a view-file link or a thing (or person) link; other links
// have none. Returns whether the link is of a kind that has a view file.
bool DeleteLinkViewFile(TLinkData *link);
// The view file a view-file link or a thing (or person) link names; empty for other links.
QString ViewFileOf(const TLinkData *link);

// A typed list of link references. It never frees its links: the document's file, thing and
// person lists are the owners and free them through FreeItems.
class TLinkDataList
{
public:
    TLinkDataList() = default;
    TLinkDataList(const TLinkDataList &) = delete;
    TLinkDataList &operator=(const TLinkDataList &) = delete;

    int Count() const { return FItems.size(); }
    bool IsEmpty() const { return FItems.isEmpty(); }
    // Raises EListError for an index outside the list.
    TLinkData *Get(int index) const;
    void Put(int index, TLinkData *link);
    TLinkData *operator[](int index) const { return Get(index); }
    int Add(TLinkData *link);
    void Insert(int index, TLinkData *link);
    int IndexOf(const TLinkData *link) const;
    // Removes the first occurrence; returns its index or -1.
    int Remove(const TLinkData *link);
    void Delete(int index);
    void Move(int from, int to);
    void Exchange(int index1, int index2);
    void Clear();
    // For an owning list: frees every link, then clears the list and its index.
    void FreeItems();

    // Range-for over the links.
    QList<TLinkData *>::const_iterator begin() const { return FItems.cbegin(); }
    QList<TLinkData *>::const_iterator end() const { return FItems.cend(); }

    // Clears this list and appends the links of source: the same objects in the same order.
    void CopyList(const TLinkDataList &source);

    // Builds the code index (sorted, ignoring case) from the links' find data.
    void SetFindList();
    void ClearFindList();
    // The link whose find data equals text ignoring case, by binary search in the index;
    // nullptr when not found or when the index has not been built.
    TLinkData *FindLinkData(const QString &text) const;

    // Deletes the generated view files of every view-file, thing and person link.
    void DeleteViewFiles();

    // File links in order of TempDate, earliest first. Links that are not file links keep
    // their places; the file links are sorted among the places they hold.
    void DateSort();
    // The links for which Key gives a value (returning true) in order of that value, earliest
    // first, among the places they hold; every other link keeps its place. Key is called once
    // per link.
    void KeyedSort(const std::function<bool(TLinkData *, double &)> &Key);

private:
    QList<TLinkData *> FItems;
    QList<QPair<QString, TLinkData *>> FFindList;
};

// A new file link with a fresh code for fileName, of the class its extension gives: a picture
// link for a picture, a GPS link for a track log, else a plain file link. Nothing is read; for a
// new link of a file on disk see CreateFileLink (media/file_link.h).
TFileLink *NewFileLinkOfKind(const QString &fileName);
