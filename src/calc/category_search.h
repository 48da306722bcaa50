#pragma once
// The conditions of the action searches: a text, a category with a text or formula filter, a
// linked file and a linked thing or person. The search windows list the actions these accept;
// they decide nothing themselves.
#include <QList>
#include <QString>

#include "calc/record_expression_calc.h"

class TActData;
class TFileLink;
class TLinkData;
class TThingLink;

// The text search: an empty text accepts every action, any other text the actions whose
// texts contain it (TActData::Find).
bool IsTextTarget(const TActData &act, const QString &text);

// The first file link of the action that the path text names, or nullptr. A text holding "/",
// two backslashes or a colon is a path: it names a link whose full path contains it, letter case
// ignored. Any other text is a file-name pattern ("*", "?") matched against the name alone.
TFileLink *FindFileLink(const TActData &act, const QString &pathText);

// The first thing (or person) link of the action that is the list entry itself, or nullptr.
TThingLink *FindThingLink(const TActData &act, const TLinkData *entry);

// "[距離] >>= 10" as the user reads it: what went wrong in words and where, e.g.
// "検索式「[距離] >>= 10」の9文字目: ここに「>」は書けません", and on a second line the formula
// with a mark where it went wrong. Errors without a closer description keep their number.
QString ExpressionErrorText(const EExpressionError &error, const QString &formula);

// Whether a "=" part of the search text joins comparisons with a single "&" or "|", which
// compute bit by bit on whole numbers; the windows then hint at "and" and "or".
bool UsesBitwiseBetweenConditions(const QString &searchText);

// A short reference for the search box: the kind's value names (with their English names),
// the operators and a few examples, in the program's language.
QString FormulaReferenceText(int categoryType);

// The category search: the actions of one kind (for the user kind, of one user category)
// that meet the search text. The text is split at ";" into parts that must all hold; a part
// beginning with "=" is a formula over the record's values (named by their titles in square
// brackets) that holds when it is not 0, any other part a text the action must contain.
class TCategorySearch
{
public:
    TCategorySearch() = default;
    TCategorySearch(const TCategorySearch &) = delete;
    TCategorySearch &operator=(const TCategorySearch &) = delete;

    // The category box text: its kind, and for the user kind the user category itself.
    void SetCategoryText(const QString &text);
    const QString &CategoryText() const { return FCategoryText; }
    int CategoryType() const { return FCategoryType; }

    void SetSearchText(const QString &text);
    const QString &SearchText() const { return FSearchText; }

    // Whether the action is of the category and meets every part of the search text. Raises
    // EExpressionError for a formula part the evaluator rejects; FailedFormula then names it.
    bool IsTarget(TActData &act);
    const QString &FailedFormula() const { return FFailedFormula; }

    TRecordExpressionCalc &ExpressionCalc() { return FExpressionCalc; }

private:
    struct TPart
    {
        bool IsFormula = false;
        QString Text; // the formula without its "=", or the word
    };

    QString FCategoryText;
    int FCategoryType = 0;
    QString FSearchText;
    QList<TPart> FParts;
    QString FFailedFormula;
    TRecordExpressionCalc FExpressionCalc;
};
