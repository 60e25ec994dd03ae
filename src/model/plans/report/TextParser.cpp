#include "model/plans/report/TextParser.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace {

struct TParserOpInfo
{
    TOperation Op;
    const char* Symbol;
    int Args;
    bool Conditional;
};

constexpr TParserOpInfo ParserOps[] = {
    {opUnknown, "", 0, false},     {opVariable, "!", 0, false}, {opLess, "<", 1, true},
    {opLessEq, "<=", 1, true},     {opGreater, ">", 1, true},   {opGreaterEq, ">=", 1, true},
    {opBetween, "&", 2, true},     {opBetweenx, "&#", 2, true}, {opEqual, "=", 1, true},
    {opNEqual, "#", 1, true},      {opAssign, "+", 1, false},   {opRemove, "-", 0, false},
};

const TParserOpInfo& ParserOp(TOperation aOp)
{
    return ParserOps[static_cast<int>(aOp)];
}

QString ParserEscape(const QString& aText)
{
    QString out;
    out.reserve(aText.size());
    for (QChar c : aText) {
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('~'))
            out += QLatin1Char('~') + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

bool ParserIsHex(QChar aChar)
{
    return (aChar >= QLatin1Char('0') && aChar <= QLatin1Char('9')) || (aChar >= QLatin1Char('a') && aChar <= QLatin1Char('f'))
           || (aChar >= QLatin1Char('A') && aChar <= QLatin1Char('F'));
}

QString ParserUnescape(const QString& aText)
{
    QString out;
    out.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (aText[i] == QLatin1Char('~') && i + 2 < aText.size() && ParserIsHex(aText[i + 1]) && ParserIsHex(aText[i + 2])) {
            out += QChar(aText.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
            continue;
        }
        out += aText[i];
    }
    return out;
}

double ParserNumber(const QString& aText)
{
    double v = 0;
    if (!TMemIniFile::TryIniTextToFloat(aText.trimmed(), v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(aText));
    return v;
}

// A date written out, or a number of days.
QDate ParserDate(const QString& aText)
{
    const QString t = aText.trimmed();
    QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("M/d/yyyy"));
    if (d.isValid())
        return d;
    return DateTime::ToQDate(ParserNumber(t));
}

QString ParserValueText(const QVariant& aValue)
{
    if (aValue.typeId() == QMetaType::QDate)
        return aValue.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (aValue.typeId() == QMetaType::QDateTime)
        return aValue.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (aValue.typeId() == QMetaType::Double || aValue.typeId() == QMetaType::Float)
        return TMemIniFile::FloatToIniText(aValue.toDouble());
    return aValue.toString();
}

// The date pattern letters of report texts: d dd ddd dddd, m mm mmm mmmm, yy yyyy.
QString ParserFormatDate(const QString& aPattern, const QDate& aDate)
{
    static const QRegularExpression token(QStringLiteral("dddd|ddd|dd|d|mmmm|mmm|mm|m|yyyy|yy"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QLocale c = QLocale::c();
    QString out;
    qsizetype pos = 0;
    auto it = token.globalMatch(aPattern);
    while (it.hasNext()) {
        const auto m = it.next();
        out += aPattern.mid(pos, m.capturedStart() - pos);
        const QString t = m.captured().toLower();
        if (t == QLatin1String("dddd")) out += c.dayName(aDate.dayOfWeek(), QLocale::LongFormat);
        else if (t == QLatin1String("ddd")) out += c.dayName(aDate.dayOfWeek(), QLocale::ShortFormat);
        else if (t == QLatin1String("dd")) out += QStringLiteral("%1").arg(aDate.day(), 2, 10, QLatin1Char('0'));
        else if (t == QLatin1String("d")) out += QString::number(aDate.day());
        else if (t == QLatin1String("mmmm")) out += c.monthName(aDate.month(), QLocale::LongFormat);
        else if (t == QLatin1String("mmm")) out += c.monthName(aDate.month(), QLocale::ShortFormat);
        else if (t == QLatin1String("mm")) out += QStringLiteral("%1").arg(aDate.month(), 2, 10, QLatin1Char('0'));
        else if (t == QLatin1String("m")) out += QString::number(aDate.month());
        else if (t == QLatin1String("yyyy")) out += QString::number(aDate.year());
        else out += QStringLiteral("%1").arg(aDate.year() % 100, 2, 10, QLatin1Char('0'));
        pos = m.capturedEnd();
    }
    return out + aPattern.mid(pos);
}

// A comparable argument or value of a type letter; empty when it has none.
struct TParserValue
{
    bool Has = false;
    double Number = 0;
    QString Text;
};

TParserValue ParserTyped(const QVariant& aValue, const QString& aType)
{
    TParserValue v;
    if (aValue.isNull())
        return v;
    if (aType == QLatin1String("s")) {
        v.Has = true;
        v.Text = aValue.toString();
    } else if (aType == QLatin1String("f")) {
        v.Has = true;
        v.Number = aValue.canConvert<double>() && aValue.typeId() != QMetaType::QString ? aValue.toDouble()
                                                                                     : ParserNumber(aValue.toString());
    } else if (aType == QLatin1String("d")) {
        v.Has = true;
        const QString text = ParserValueText(aValue);
        v.Number = DateTime::FromQDate(ParserDate(text));
    }
    return v;
}

TParserValue ParserArgument(const QString& aArg, const QString& aType)
{
    if (aType == QLatin1String("d") && !aArg.contains(QLatin1Char('/')) && !aArg.contains(QLatin1Char('-'))) {
        TParserValue v;
        v.Has = true;
        v.Number = ParserNumber(aArg);
        return v;
    }
    return ParserTyped(QVariant(aArg), aType);
}

int ParserCompare(const TParserValue& aA, const TParserValue& aB, bool aText)
{
    if (aText)
        return aA.Text.compare(aB.Text);
    return aA.Number < aB.Number ? -1 : (aA.Number > aB.Number ? 1 : 0);
}

} // namespace

TVariableService::TVariableService(const TVariableService& aService) : FVariables(aService.FVariables) {}

const TVariable* TVariableService::Find(const QString& aName) const
{
    for (const TVariable& v : FVariables)
        if (v.Name.compare(aName, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

TVariable* TVariableService::Find(const QString& aName)
{
    return const_cast<TVariable*>(static_cast<const TVariableService*>(this)->Find(aName));
}

void TVariableService::AddVariable(const QString& aName, const QVariant& aValue, const QString& aType)
{
    if (aName.isEmpty())
        return;
    if (TVariable* v = Find(aName)) {
        v->Value = aValue;
        return;
    }
    QString type = aType;
    if (type.isEmpty()) {
        const int id = aValue.typeId();
        if (id == QMetaType::QString)
            type = QStringLiteral("s");
        else if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            type = QStringLiteral("d");
        else if (id == QMetaType::Int || id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::UInt
                 || id == QMetaType::Float || id == QMetaType::ULongLong)
            type = QStringLiteral("f");
    }
    FVariables.push_back({aName, aValue, type});
}

void TVariableService::SetVariable(const QString& aName, const QVariant& aValue)
{
    if (TVariable* v = Find(aName))
        v->Value = aValue;
}

void TVariableService::RemoveVariable(const QString& aName)
{
    for (auto it = FVariables.begin(); it != FVariables.end(); ++it)
        if (it->Name.compare(aName, Qt::CaseInsensitive) == 0) {
            FVariables.erase(it);
            return;
        }
}

QVariant TVariableService::GetVariable(const QString& aName, QString& aType) const
{
    const TVariable* v = Find(aName);
    aType = v ? v->ValueType : QString();
    return v ? v->Value : QVariant();
}

TParser::TParser(std::unique_ptr<TVariableService> aService)
{
    SetVariableService(std::move(aService));
}

TParser::TParser(TVariableService* aService)
{
    SetVariableService(aService);
}

void TParser::SetVariableService(std::unique_ptr<TVariableService> aService)
{
    if (!aService)
        throw Exception(QStringLiteral("Invalid Variable Service, cannot be null"));
    FOwned = std::move(aService);
    FVariableService = FOwned.get();
}

void TParser::SetVariableService(TVariableService* aService)
{
    if (!aService)
        throw Exception(QStringLiteral("Invalid Variable Service, cannot be null"));
    if (aService == FVariableService)
        return;
    FOwned.reset();
    FVariableService = aService;
}

void TParser::Report(const QString& aMsg)
{
    if (OnError)
        OnError(aMsg);
    if (FErrorHandler)
        FErrorHandler(aMsg);
}

QString TParser::Parse(const QString& aText)
{
    const qsizetype balance = aText.count(QLatin1Char('{')) - aText.count(QLatin1Char('}'));
    if (balance != 0) {
        Report(QStringLiteral("bracket mismatch ") + QString::number(balance));
        return {};
    }
    QString result;
    qsizetype pos = 0;
    qsizetype open = aText.indexOf(QLatin1Char('{'));
    while (open >= 0) {
        qsizetype close = -1;
        int depth = 0;
        for (qsizetype i = open + 1; i < aText.size(); ++i) {
            if (aText[i] == QLatin1Char('{')) {
                ++depth;
            } else if (aText[i] == QLatin1Char('}')) {
                if (depth == 0) {
                    close = i;
                    break;
                }
                --depth;
            }
        }
        if (close < 0) {
            Report(QStringLiteral("missing end bracket"));
            break;
        }
        result += aText.mid(pos, open - pos);
        result += EvaluateGroup(aText.mid(open + 1, close - open - 1));
        pos = close + 1;
        open = aText.indexOf(QLatin1Char('{'), pos);
    }
    result += aText.mid(pos);
    return ParserUnescape(result);
}

TStatement TParser::ComponentParse(const QString& aText)
{
    TStatement stm;
    int best = 0;
    for (const TParserOpInfo& op : ParserOps) {
        const QString sym = QString::fromLatin1(op.Symbol);
        if (!sym.isEmpty() && aText.startsWith(sym) && sym.size() >= best) {
            best = static_cast<int>(sym.size());
            stm.Op = op.Op;
        }
    }
    const TParserOpInfo& info = ParserOp(stm.Op);
    const qsizetype bar = aText.indexOf(QLatin1Char('|'));
    const QString head = bar < 0 ? aText : aText.left(bar);
    const QString text = bar < 0 ? QString() : aText.mid(bar + 1);
    const QStringList parts = head.split(QLatin1Char(','));
    if (stm.Op >= opLess)
        stm.Variable = parts.value(0).mid(best);
    for (int i = 1; i <= info.Args; ++i)
        stm.Args << parts.value(i);
    if (info.Conditional)
        stm.Text = text;
    if (stm.Op == opVariable) {
        const QStringList pieces = aText.split(QLatin1Char(':'));
        stm.Format = pieces.value(1).trimmed();
        stm.Variable = pieces.value(0).mid(1);
    }
    return stm;
}

QString TParser::Compose(const TStatement& aStm) const
{
    const TParserOpInfo& info = ParserOp(aStm.Op);
    QString out = QStringLiteral("{") + QString::fromLatin1(info.Symbol) + aStm.Variable;
    if (aStm.Op == opVariable && !aStm.Format.trimmed().isEmpty())
        out += QLatin1Char(':') + aStm.Format;
    for (const QString& a : aStm.Args)
        out += QLatin1Char(',') + (FVariableService->VariableExists(a) ? QStringLiteral("!") : QString()) + a;
    if (info.Conditional)
        out += QLatin1Char('|') + aStm.Text;
    return out + QLatin1Char('}');
}

QString TParser::EvaluateGroup(const QString& aInner)
{
    if (aInner.isEmpty())
        return {};
    const TStatement stm = ComponentParse(aInner);
    QVariant value;
    QString type;
    if (stm.Op == opAssign) {
        type = QStringLiteral("s");
    } else if (stm.Op != opRemove) {
        const QString name = stm.Variable.trimmed();
        if (!FVariableService->VariableExists(name))
            Report(QStringLiteral("Unknown variable ") + stm.Variable);
        value = FVariableService->GetVariable(name, type);
    }
    std::vector<TParserValue> args;
    QStringList argTexts;
    for (const QString& a : stm.Args) {
        if (a.startsWith(QLatin1Char('!'))) {
            QString argType;
            const QVariant v = FVariableService->GetVariable(a.mid(1), argType);
            if (argType != type)
                Report(QStringLiteral("cannot compare different types"));
            args.push_back(ParserTyped(v, type));
            argTexts << v.toString();
        } else {
            args.push_back(ParserArgument(a, type));
            argTexts << a;
        }
    }
    QString out;
    switch (stm.Op) {
    case opVariable: out = FormatValue(stm.Format, ParserValueText(value)); break;
    case opAssign: FVariableService->AddVariable(stm.Variable, argTexts.value(0)); break;
    case opRemove: FVariableService->RemoveVariable(stm.Variable); break;
    case opUnknown: out = aInner; break;
    default: {
        const TParserValue v = ParserTyped(value, type);
        bool holds = v.Has;
        const bool text = type == QLatin1String("s");
        for (const TParserValue& a : args)
            holds = holds && a.Has;
        if (holds) {
            const int c0 = ParserCompare(v, args[0], text);
            switch (stm.Op) {
            case opLess: holds = c0 < 0; break;
            case opLessEq: holds = c0 <= 0; break;
            case opGreater: holds = c0 > 0; break;
            case opGreaterEq: holds = c0 >= 0; break;
            case opEqual: holds = c0 == 0; break;
            case opNEqual: holds = c0 != 0; break;
            case opBetween: holds = c0 >= 0 && ParserCompare(v, args[1], text) <= 0; break;
            case opBetweenx: holds = c0 > 0 && ParserCompare(v, args[1], text) < 0; break;
            default: holds = false; break;
            }
        }
        if (holds)
            out = Parse(stm.Text);
        break;
    }
    }
    return ParserEscape(out);
}

QString TParser::FormatValue(const QString& aFormat, const QString& aValueText)
{
    if (aFormat.isEmpty())
        return aValueText;
    const QChar c = aFormat.back();
    QString pattern = aFormat.chopped(1);
    if (pattern.startsWith(QLatin1Char('%')))
        pattern.remove(0, 1);
    const QString fmt = aFormat.startsWith(QLatin1Char('%')) ? aFormat : QLatin1Char('%') + aFormat;
    // Only a single conversion of a bounded width and precision is taken.
    static const QRegularExpression numeric(QStringLiteral("^%-?\\d{0,3}(\\.\\d{1,2})?[duefgmn]$"));
    switch (c.unicode()) {
    case 's': return aValueText;
    case 'd':
    case 'u':
        if (!numeric.match(fmt).hasMatch())
            return QStringLiteral("** unknown **");
        return Format(fmt, {static_cast<qlonglong>(ParserNumber(aValueText))});
    case 'e':
    case 'f':
    case 'g':
    case 'm':
    case 'n':
        if (!numeric.match(fmt).hasMatch())
            return QStringLiteral("** unknown **");
        return Format(fmt, {ParserNumber(aValueText)});
    case 'F': return FormatFloat(pattern, ParserNumber(aValueText));
    case 'D': return ParserFormatDate(pattern, ParserDate(aValueText));
    default: return QStringLiteral("** unknown **");
    }
}
