/*
 * Decides which actions a search accepts, and turns formula errors into text the search windows
 * can show. TCategorySearch keeps the category box text and the search text split into parts.
 * IsTarget checks the category first, then each part in order: formula parts go to its
 * TRecordExpressionCalc after the calculator is pointed at the action's record and the action, and
 * text parts go to IsTextTarget. The free functions serve the windows: finding an action's file or
 * thing link, describing an EExpressionError with a mark at its position, hinting at a single "&"
 * or "|", and building the formula reference for a kind. IsTarget uses the parts from the last
 * SetSearchText; with none, every action of the category passes.
 */
#include "category_search.h"

#include "media/file_register.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/link_data.h"
#include "model/record_data.h"
#include "model/shown_text.h"
#include <QCoreApplication>
#include <memory>

bool IsTextTarget(const TActData &act, const QString &text)
{
    // An empty text returns early, so Find is never given an empty string.
    if (text.isEmpty())
        return true;
    // linkIndex is only passed for Find to fill; the text search uses just the yes or no.
    int linkIndex = -1;
    return act.Find(text, linkIndex);
}

TFileLink *FindFileLink(const TActData &act, const QString &pathText)
{
    // Lower-cased once, so the path comparison below ignores letter case.
    const QString p = pathText.toLower();
    // The source literal "\\\\" is two backslashes. A text like "docs\report", with one backslash
    // and no "/" or ":", is therefore a pattern, while "C:\docs" is a path because of its colon.
    const bool isPath = p.contains(QLatin1Char('/')) || p.contains(QLatin1String("\\\\")) ||
                        p.contains(QLatin1Char(':'));
    // Links are scanned in list order, so the first match wins; non-file links fail the
    // dynamic_cast and are skipped.
    for (TLinkData *link : *act.LinkDataList()) {
        auto file = dynamic_cast<TFileLink *>(link);
        if (!file)
            continue;
        if (isPath ? file->FileName().toLower().contains(p) : MatchesFilePattern(file->Name(), p))
            return file;
    }
    return nullptr;
}

TThingLink *FindThingLink(const TActData &act, const TLinkData *entry)
{
    // This compares pointers, so the entry must be the very link object in this action's list. A
    // matching entry that is not a TThingLink yields nullptr.
    for (TLinkData *link : *act.LinkDataList())
        if (link == entry)
            if (auto thing = dynamic_cast<TThingLink *>(link))
                return thing;
    return nullptr;
}

QString ExpressionErrorText(const EExpressionError &error, const QString &formula)
{
    // what stays empty for edNone and for any detail not handled here, which sends control to the
    // error-number switch.
    QString what;
    const QString arg = error.DetailText();
    switch (error.Detail()) {
    case edValueMissing: what = QCoreApplication::translate("TCategorySearch", "%1 の後に値がありません").arg(arg); break;
    case edFormulaEnds: what = QCoreApplication::translate("TCategorySearch", "式が途中で終わっています"); break;
    case edUnknownName: what = QCoreApplication::translate("TCategorySearch", "「%1」という名前はありません").arg(arg); break;
    case edUnknownValueName: what = QCoreApplication::translate("TCategorySearch", "値の名前 %1 はありません").arg(arg); break;
    case edUnclosedName: what = QCoreApplication::translate("TCategorySearch", "値の名前を閉じる「]」がありません"); break;
    case edUnexpected: what = QCoreApplication::translate("TCategorySearch", "ここに「%1」は書けません").arg(arg); break;
    case edBlankNeeded:
        what = arg == QLatin1String(">") ? QCoreApplication::translate("TCategorySearch", "「>」の前には空白が要ります") : QCoreApplication::translate("TCategorySearch", "「<」の後には空白か「=」が要ります");
        break;
    case edBadNumber: what = QCoreApplication::translate("TCategorySearch", "数値「%1」が正しくありません").arg(arg); break;
    case edParenMissing: what = QCoreApplication::translate("TCategorySearch", "閉じ括弧「)」がありません"); break;
    case edNone: break;
    }
    // withNumber marks a message that fell back to the generic error-number wording; only such
    // messages get the number appended.
    bool withNumber = false;
    if (what.isEmpty()) {
        withNumber = true;
        switch (error.ErrorNumber()) {
        case enSyntaxError: what = QCoreApplication::translate("TCategorySearch", "構文エラーです"); break;
        case enPowerError: what = QCoreApplication::translate("TCategorySearch", "0を0以下の数でべき乗しています"); break;
        case enInfinityError: what = QCoreApplication::translate("TCategorySearch", "0で割っているか、結果が無限大になります"); break;
        case enMathError: what = QCoreApplication::translate("TCategorySearch", "計算できない値です"); break;
        case enExpressionMaxLengthOver: what = QCoreApplication::translate("TCategorySearch", "式が長すぎます"); break;
        case enNotError: what = QCoreApplication::translate("TCategorySearch", "エラーです"); break;
        }
    }
    // ErrorIndex counts characters from 1.
    QString text = QCoreApplication::translate("TCategorySearch", "検索式「%1」の%2文字目: %3").arg(formula).arg(error.ErrorIndex()).arg(what);
    if (withNumber)
        text += QCoreApplication::translate("TCategorySearch", "（エラー番号 %1）").arg(static_cast<int>(error.ErrorNumber()));
    // Where it went wrong, marked in the formula itself.
    const int at = error.ErrorIndex() - 1;
    // at is the 0-based position of the faulty character. For example, index 4 in "1 +* 2" gives
    // "1 +" plus the mark plus "* 2". An index up to one past the end puts the mark at the end;
    // anything further adds no second line.
    if (at >= 0 && at <= formula.size())
        text += QLatin1Char('\n') + formula.left(at) + QStringLiteral(" \u25B6") + formula.mid(at);
    return text;
}

bool UsesBitwiseBetweenConditions(const QString &searchText)
{
    // "a > 1 & b > 2" is ((a > 1) & b) > 2: "&" and "|" compute with whole numbers beside
    // "+" and "-". Someone who meant "and" gets a hint when such a search finds nothing.
    for (const QString &piece : searchText.split(QLatin1Char(';'))) {
        // Only formula parts can misuse "&" or "|"; a text part is searched for as written.
        if (!piece.startsWith(QLatin1Char('=')))
            continue;
        // Normalised as TExpression::Calc normalises, so the characters checked are the ones the
        // evaluator will read.
        const QString f = TExpression::NormalizeFormula(piece.mid(1));
        // Any "<", ">" or "=" counts, which also covers "<=", ">=" and "!=".
        const bool comparison =
            f.contains(QLatin1Char('<')) || f.contains(QLatin1Char('>')) || f.contains(QLatin1Char('='));
        for (int i = 0; i < f.size(); ++i) {
            const QChar c = f.at(i);
            if (c != QLatin1Char('&') && c != QLatin1Char('|'))
                continue;
            // A character next to its twin is one half of "&&" or "||", so both directions are
            // checked. "[a] > 1 & [b] > 2" returns true; "[a] > 1 && [b] > 2" returns false.
            const bool doubled = (i + 1 < f.size() && f.at(i + 1) == c) || (i > 0 && f.at(i - 1) == c);
            if (!doubled && comparison)
                return true;
        }
    }
    return false;
}

QString FormulaReferenceText(int categoryType)
{
    QStringList names;
    // An out-of-range type gets only the operator and example lines.
    if (categoryType >= 0 && categoryType < CategoryCount) {
        // A blank action of the kind is made only to read its record's titles; unique_ptr frees it
        // when the block ends.
        std::unique_ptr<TActData> act(CreateActData(categoryType));
        const TRecordData *record = act->RecordData();
        for (int i = 0; i < record->RecordNumber(); ++i) {
            const QString title = record->ViewTitleFor(i);
            QString entry = QLatin1Char('[') + ShownText(title) + QLatin1Char(']');
            const QString english = EnglishName(title);
            // The English alternative is offered only when the shown title equals the stored one
            // and an English name exists.
            if (ShownText(title) == title && !english.isEmpty())
                entry += QLatin1Char(' ') + QCoreApplication::translate("TCategorySearch", "または") + QStringLiteral(" [") + english + QLatin1Char(']');
            names << entry;
        }
    }
    QString text;
    if (!names.isEmpty())
        text += QCoreApplication::translate("TCategorySearch", "値の名前: %1").arg(names.join(QCoreApplication::translate("TCategorySearch", "、"))) + QLatin1Char('\n');
    text += QCoreApplication::translate("TCategorySearch", "演算子: + - * / ^ ( )、比較 = != < > <= >=（< と > の前後には空白）、"
                     "論理 and / && / かつ、or / || / または、not / !");
    text += QLatin1Char('\n');
    text += QCoreApplication::translate("TCategorySearch", "例: =[距離] >= 10 and [速度] > 20　／　=not ([体重] < 60)　／　朝;=[距離] > 5"
                     "（「;」で区切った条件はすべて満たすもの。「=」で始まらない部分は文字列）");
    return text;
}

void TCategorySearch::SetCategoryText(const QString &text)
{
    FCategoryText = text;
    // The type is derived once here, so IsTarget compares integers instead of parsing the text
    // again.
    FCategoryType = GetCategoryType(text);
}

void TCategorySearch::SetSearchText(const QString &text)
{
    FSearchText = text;
    // Old parts are dropped on each call. Empty pieces from ";;" or a trailing ";" are skipped.
    // "run;=[a] > 5" gives the text part "run" and the formula part "[a] > 5". A piece beginning
    // with a blank before "=" is text.
    FParts.clear();
    // Without ";" the whole text is one part; an empty text accepts every action.
    const QStringList pieces = text.split(QLatin1Char(';'));
    for (const QString &piece : pieces) {
        if (piece.isEmpty())
            continue;
        TPart part;
        part.IsFormula = piece.startsWith(QLatin1Char('='));
        part.Text = part.IsFormula ? piece.mid(1) : piece;
        FParts.append(part);
    }
}

bool TCategorySearch::IsTarget(TActData &act)
{
    // The category test comes first, so parts are never evaluated for actions of other kinds.
    if (act.Category() != FCategoryType)
        return false;
    // User-kind actions must also carry the very user category named in the box.
    if (FCategoryType == ctUserCategory && act.UserCategory() != FCategoryText)
        return false;
    // Parts are checked in order and the first failure ends the check, so a later formula is
    // neither evaluated nor able to raise once an earlier part fails.
    for (const TPart &part : FParts) {
        if (part.IsFormula) {
            // One calculator serves all actions, so it is re-pointed before every formula part.
            FExpressionCalc.SetRecordData(act.RecordData());
            FExpressionCalc.SetActData(&act);
            double value = 0;
            try {
                value = FExpressionCalc.Calc(part.Text);
            } catch (const EExpressionError &) {
                // Dividing by a track value the action does not have is no error of the formula.
                if (FExpressionCalc.HasMissingValue())
                    return false;
                // Set only on a raised error and kept until another formula fails; read it right
                // after catching.
                FFailedFormula = part.Text;
                throw;
            }
            // A track value the action does not have meets no condition.
            if (value == 0 || FExpressionCalc.HasMissingValue())
                return false;
        } else if (!IsTextTarget(act, part.Text)) {
            return false;
        }
    }
    return true;
}
