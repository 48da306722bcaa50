#pragma once
// Category kinds: the user category (0) and the sixteen built-in kinds, their display names,
// and the factories and look-ups that turn a code or a name into objects.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TActData;
class TCategoryInfo;

enum TCategoryType : quint8 {
    ctUserCategory = 0,
    ctJogging = 1,
    ctWalking = 2,
    ctSwimming = 3,
    ctBicycle = 4,
    ctFishing = 5,
    ctShopping = 6,
    ctWeight = 7,
    ctFile = 8,
    ctCalorie = 9,
    ctVehicle = 10,
    ctHotel = 11,
    ctSightseeing = 12,
    ctRestaurant = 13,
    ctSweets = 14,
    ctBook = 15,
    ctBloodPressure = 16,
};

constexpr int CategoryCount = 17;

// Display names indexed by code.
extern const char16_t *const CategoryNames[CategoryCount];
// The display name of a code ("" for a code outside 0..16).
QString CategoryName(int code);
// The 17 names in code order, for name-to-code look-ups.
const QStringList &CategoryNameList();

// A new action of the kind's class, its Category set and its record of the kind's class.
// Any other code gives a plain TActData.
TActData *CreateActData(int code);
// A new settings object of the kind's class (any other code: a plain TCategoryInfo). The caller
// still assigns the code through SetCategory.
TCategoryInfo *CreateCategoryInfo(int code);
// True when text equals one of the 17 display names exactly (including "ユーザー").
bool IsCategoryName(const QString &text);
// The code whose display name matches text, ignoring letter case; 0 when none does.
TCategoryType GetCategoryType(const QString &text);
bool IsUserCategory(int code);
// Actions whose value counts the files registered into them.
bool IsFileCountAct(const TActData *act);
// Whether a search-result column is shown: index 0 is the time column, index k >= 1 the
// indication kind k.
bool IsCategoryColumnVisible(int code, const TCategoryInfo &info, int index);
