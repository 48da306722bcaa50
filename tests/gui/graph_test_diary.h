#pragma once
// A small hand-made diary for the graph windows, whose values are worked out by hand:
//
//   day         jogging (km, total)   weight (kg, average)   ヨガ (user category)
//   2024/01/05  3                     60
//   2024/01/20  5 + 2                 62                     30
//   2024/03/10  4                     61.5
//   2025/02/01  6
//
// and a message log that receives what the windows post to the main window.
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <utility>
#include <vector>

class Diary;
class QComboBox;

void MakeGraphTestDiary(Diary &Document);

// The names of the diary's two kinds, as the category boxes show them.
extern const QString Jogging;
extern const QString Weight;

// Points of a graph series: (date, value).
using TPoints = std::vector<std::pair<double, double>>;
// The jogging days of the diary with their distances.
extern const TPoints JoggingDays;

// The entries the main window puts into a category box: the user category, then the kinds.
QStringList GraphTestCategories();
void FillGraphCategoryBox(QComboBox *Box);

class TMessageLog : public QObject
{
public:
    // Message number and parameter of every window message received, in order.
    QList<QPair<int, qint64>> Messages;
    // Those of one message number.
    QList<qint64> Of(int Msg) const;

protected:
    void customEvent(QEvent *Event) override;
};
