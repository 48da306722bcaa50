#include "category_search.h"

#include "media/file_register.h"
#include "model/act_data.h"
#include "model/category.h"
#include "model/link_data.h"
#include <QCoreApplication>

bool IsTextTarget(const TActData &act, const QString &text)
{
    if (text.isEmpty())
        return true;
    int linkIndex = -1;
    return act.Find(text, linkIndex);
}

TFileLink *FindFileLink(const TActData &act, const QString &pathText)
{
    const QString p = pathText.toLower();
    const bool isPath = p.contains(QLatin1Char('/')) || p.contains(QLatin1String("\\\\")) ||
                        p.contains(QLatin1Char(':'));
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
    for (TLinkData *link : *act.LinkDataList())
        if (link == entry)
            if (auto thing = dynamic_cast<TThingLink *>(link))
                return thing;
    return nullptr;
}

QString ExpressionErrorText(const EExpressionError &error, const QString &formula)
{
    QString what;
    switch (error.ErrorNumber()) {
    case enSyntaxError: what = QCoreApplication::translate("TCategorySearch", "構文エラーです"); break;
    case enPowerError: what = QCoreApplication::translate("TCategorySearch", "0を0以下の数でべき乗しています"); break;
    case enInfinityError: what = QCoreApplication::translate("TCategorySearch", "0で割っているか、結果が無限大になります"); break;
    case enMathError: what = QCoreApplication::translate("TCategorySearch", "計算できない値です"); break;
    case enExpressionMaxLengthOver: what = QCoreApplication::translate("TCategorySearch", "式が長すぎます"); break;
    case enNotError: what = QCoreApplication::translate("TCategorySearch", "エラーです"); break;
    }
    return QCoreApplication::translate("TCategorySearch", "検索式「%1」の%2文字目: %3（エラー番号 %4）")
        .arg(formula)
        .arg(error.ErrorIndex())
        .arg(what)
        .arg(static_cast<int>(error.ErrorNumber()));
}

void TCategorySearch::SetCategoryText(const QString &text)
{
    FCategoryText = text;
    FCategoryType = GetCategoryType(text);
}

void TCategorySearch::SetSearchText(const QString &text)
{
    FSearchText = text;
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
    if (act.Category() != FCategoryType)
        return false;
    if (FCategoryType == ctUserCategory && act.UserCategory() != FCategoryText)
        return false;
    for (const TPart &part : FParts) {
        if (part.IsFormula) {
            FExpressionCalc.SetRecordData(act.RecordData());
            FExpressionCalc.SetActData(&act);
            double value = 0;
            try {
                value = FExpressionCalc.Calc(part.Text);
            } catch (const EExpressionError &) {
                // Dividing by a track value the action does not have is no error of the formula.
                if (FExpressionCalc.HasMissingValue())
                    return false;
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
