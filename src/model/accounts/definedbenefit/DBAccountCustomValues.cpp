// The user's overrides of a defined-benefit account's payout options, kept as
// "key=value" lines with the account's other saved data. Numbers are written
// in the invariant form with six decimals so that a percent-of-primary
// fraction keeps its precision and no locale comma splits the option line.

#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBPlan.h"

#include <QStringList>

namespace {

QString DBCustomNumber(double aValue) { return QString::number(aValue, 'f', 6); }

double DBCustomRead(const QString& aText, bool* aOk = nullptr)
{
    bool ok = false;
    double v = aText.trimmed().toDouble(&ok);
    if (aOk)
        *aOk = ok;
    return ok ? v : 0.0;
}

} // namespace

QByteArray TDBAccount::SaveCustomValuesToStream() const
{
    QStringList lines;
    lines << QStringLiteral("VERSION=1");
    auto* self = const_cast<TDBAccount*>(this);
    lines << QStringLiteral("ActiveOptionID=%1").arg(self->ActiveOptionID());
    if (FOptions->Customized()) {
        for (int i = 0; i < FOptions->Count(); ++i) {
            const TDBActBaseOption& o = FOptions->Items(i);
            if (!o.Customized())
                continue;
            lines << QStringLiteral("OPTION_%1=%2,%3,%4,%5,%6,%7,%8")
                         .arg(o.OptionID())
                         .arg(o.CustomizationFlags())
                         .arg(DBCustomNumber(o.PercentFraction), DBCustomNumber(o.FMonthlyValue.ToDouble()),
                              DBCustomNumber(o.FClientValue.ToDouble()), DBCustomNumber(o.UserClientPercent),
                              DBCustomNumber(o.SpouseValueUser.ToDouble()), DBCustomNumber(o.SpousePercentField));
        }
    } else {
        for (int i = 0; i < FOptions->Count(); ++i) {
            const TDBActBaseOption& o = FOptions->Items(i);
            if (o.IsPrimary())
                continue;
            if (o.SpouseDollarEditable() && !o.CalcSpouseDollar)
                lines << QStringLiteral("OPTION_%1_SPOUSE_DOLLAR=%2").arg(o.OptionID()).arg(DBCustomNumber(o.SpouseValueUser.ToDouble()));
            if (o.SpousePercentEditable() && !o.CalcSpousePercent)
                lines << QStringLiteral("OPTION_%1_SPOUSE_PERCENT=%2").arg(o.OptionID()).arg(DBCustomNumber(o.SpousePercentField));
        }
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

void TDBAccount::LoadCustomValuesFromStream(const QByteArray& aStream)
{
    ClearCustomization();
    if (aStream.isEmpty())
        return;
    struct TLoadingFlag
    {
        bool& Flag;
        ~TLoadingFlag() { Flag = false; }
    } loading{FLoading};
    FLoading = true;

    QHash<QString, QString> values;
    for (const QString& raw : QString::fromUtf8(aStream).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        if (!values.contains(key))
            values.insert(key, line.mid(eq + 1));
    }
    bool ok = false;
    int version = values.value(QStringLiteral("VERSION")).trimmed().toInt(&ok);
    if (!ok)
        version = 0;
    int active = values.value(QStringLiteral("ACTIVEOPTIONID")).trimmed().toInt(&ok);
    if (!ok)
        active = -1;
    if (active >= 0)
        SetActiveOptionID(active);

    for (int i = 0; i < FOptions->Count(); ++i) {
        TDBActBaseOption& o = FOptions->Items(i);
        if (version == 1) {
            const QString key = QStringLiteral("OPTION_%1").arg(o.OptionID());
            if (values.contains(key)) {
                const QStringList f = values.value(key).split(QLatin1Char(','));
                if (f.size() == 7) {
                    bool flagsOk = false;
                    int flags = f[0].trimmed().toInt(&flagsOk);
                    if (!flagsOk)
                        flags = 0;
                    if ((flags & 1) && !o.IsPrimary()) {
                        o.PercentFraction = DBCustomRead(f[1]);
                        o.PercentAuto = false;
                        o.MonthlyAuto = true;
                    }
                    if (flags & 2) {
                        o.FMonthlyValue = Currency(DBCustomRead(f[2]));
                        o.MonthlyAuto = false;
                        o.PercentAuto = true;
                    }
                    if (flags & 4) {
                        o.FClientValue = Currency(DBCustomRead(f[3]));
                        o.ClientValueAuto = false;
                        o.ClientPercentAuto = true;
                    }
                    if (flags & 8) {
                        o.UserClientPercent = DBCustomRead(f[4]);
                        o.ClientPercentAuto = false;
                        o.ClientValueAuto = true;
                    }
                    if (flags & 16) {
                        o.SpouseValueUser = Currency(DBCustomRead(f[5]));
                        o.CalcSpouseDollar = false;
                        o.CalcSpousePercent = true;
                    }
                    if (flags & 32) {
                        o.SpousePercentField = DBCustomRead(f[6]);
                        o.CalcSpousePercent = false;
                        o.CalcSpouseDollar = true;
                    }
                }
            }
        }
        if (o.IsPrimary())
            continue;
        QString error;
        const QString pctText = values.value(QStringLiteral("OPTION_%1_SPOUSE_PERCENT").arg(o.OptionID()));
        bool numOk = false;
        if (o.SpousePercentEditable() && !pctText.trimmed().isEmpty()) {
            const double v = DBCustomRead(pctText, &numOk);
            if (numOk && v > -1)
                o.SetSpousePercent(error, v);
        }
        const QString dollarText = values.value(QStringLiteral("OPTION_%1_SPOUSE_DOLLAR").arg(o.OptionID()));
        if (o.SpouseDollarEditable() && !dollarText.trimmed().isEmpty()) {
            const double v = DBCustomRead(dollarText, &numOk);
            if (numOk && v > -1)
                o.SetSpouseDollar(error, Currency(v));
        }
    }
    Changed();
}
