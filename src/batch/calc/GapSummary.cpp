#include "batch/calc/GapSummary.h"

#include <QStringList>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int HistoryVersion = 1;
const char* const RootName = "GapSummaryHistory";
const char* const SnapshotName = "Snapshot";

// Seventeen digits bring every double back to the same value.
QString Exact(double aValue) { return QString::number(aValue, 'g', 17); }

struct TField
{
    const char* Name;
    double TBPGapSummaryHistorical::* Member;
};

const TField Fields[] = {
    {"age", &TBPGapSummaryHistorical::Age},
    {"income", &TBPGapSummaryHistorical::Income},
    {"balance", &TBPGapSummaryHistorical::AccountBalance},
    {"currentContrib", &TBPGapSummaryHistorical::CurrContribPercent},
    {"proposedContrib", &TBPGapSummaryHistorical::PropContribPercent},
    {"retireIncome", &TBPGapSummaryHistorical::RetireIncomePercent},
    {"funded", &TBPGapSummaryHistorical::PercentFunded1},
    {"fundedNoSS", &TBPGapSummaryHistorical::PercentFundedNoSS},
    {"yearsUntilRetire", &TBPGapSummaryHistorical::YearsUntilRetire},
};

double ReadNumber(const QXmlStreamAttributes& aAttrs, const char* aName)
{
    const QStringView text = aAttrs.value(QLatin1String(aName));
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw EBPGapSummaryError(QStringLiteral("The benchmark history holds a value that is no number: %1=\"%2\".")
                                     .arg(QLatin1String(aName), text.toString()));
    return v;
}

} // namespace

TBPGapSumClient& TBPGapSummary::AddClient()
{
    FItems.emplace_back();
    return FItems.back();
}

void TBPGapSummary::Add(const TBPGapSumPending& aPending)
{
    if (aPending.HasEmployer) {
        AddEmployer(aPending.EmployerID, aPending.EmployerName);
        EmployerMatchText = aPending.EmployerMatchText;
    }
    FItems.push_back(aPending.Row);
}

void TBPGapSummary::Clear()
{
    FItems.clear();
    FEmployers.clear();
    EmployerMatchText.clear();
}

QString TBPGapSummary::SponsorName() const
{
    QStringList names;
    for (const auto& [id, name] : FEmployers)
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    names.sort(Qt::CaseInsensitive);
    return names.join(QStringLiteral(", "));
}

TBPGapSummaryHistorical TBPGapSummary::Snapshot(TDateTime aDate) const
{
    TBPGapSummaryHistorical h;
    h.Date = aDate;
    h.Participants = Count();
    if (FItems.empty())
        return h;
    int solved = 0;
    for (const TBPGapSumClient& c : FItems) {
        h.Age += c.Age;
        h.Income += c.Income;
        h.AccountBalance += c.AccountBalance;
        h.CurrContribPercent += c.CurrContribPercent;
        if (c.PropContribPercent >= 0) {
            h.PropContribPercent += c.PropContribPercent;
            ++solved;
        }
        h.RetireIncomePercent += c.RetireIncomePercent;
        h.PercentFunded1 += c.PercentFunded1;
        h.PercentFundedNoSS += c.PercentFundedNoSS;
        h.YearsUntilRetire += c.YearsUntilRetire;
    }
    const double n = static_cast<double>(FItems.size());
    for (const TField& f : Fields)
        if (f.Member != &TBPGapSummaryHistorical::PropContribPercent)
            h.*f.Member /= n;
    h.PropContribPercent = solved > 0 ? h.PropContribPercent / solved : 0;
    return h;
}

void TBPGapSummary::LoadHistoricalXML(const QByteArray& aXML)
{
    std::vector<TBPGapSummaryHistorical> read;
    QXmlStreamReader xml(aXML);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String(RootName))
        throw EBPGapSummaryError(QStringLiteral("The benchmark history is not in a form this program reads."));
    bool ok = false;
    const int version = xml.attributes().value(QLatin1String("version")).toInt(&ok);
    if (!ok || version < 1 || version > HistoryVersion)
        throw EBPGapSummaryError(
            QStringLiteral("The benchmark history was written by a later version of the program (version %1).")
                .arg(xml.attributes().value(QLatin1String("version")).toString()));
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String(SnapshotName)) {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attrs = xml.attributes();
        TBPGapSummaryHistorical h;
        h.Date = ReadNumber(attrs, "date");
        h.Participants = static_cast<int>(ReadNumber(attrs, "participants"));
        for (const TField& f : Fields)
            h.*f.Member = ReadNumber(attrs, f.Name);
        read.push_back(h);
        xml.skipCurrentElement();
    }
    if (xml.hasError())
        throw EBPGapSummaryError(QStringLiteral("The benchmark history is damaged: %1").arg(xml.errorString()));
    Historical = std::move(read);
    // A choice made on the stored order stays while it still points at a snapshot.
    FSelected.erase(std::remove_if(FSelected.begin(), FSelected.end(),
                                   [this](int aIdx) { return aIdx >= static_cast<int>(Historical.size()); }),
                    FSelected.end());
}

QByteArray TBPGapSummary::SaveHistoricalXML() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(QLatin1String(RootName));
    xml.writeAttribute(QStringLiteral("version"), QString::number(HistoryVersion));
    for (const TBPGapSummaryHistorical& h : Historical) {
        xml.writeEmptyElement(QLatin1String(SnapshotName));
        xml.writeAttribute(QStringLiteral("date"), Exact(h.Date));
        xml.writeAttribute(QStringLiteral("participants"), QString::number(h.Participants));
        for (const TField& f : Fields)
            xml.writeAttribute(QLatin1String(f.Name), Exact(h.*f.Member));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

void TBPGapSummary::AddSelectedHistorical(int aIdx)
{
    if (aIdx < 0 || aIdx >= static_cast<int>(Historical.size()))
        return;
    if (std::find(FSelected.begin(), FSelected.end(), aIdx) == FSelected.end())
        FSelected.push_back(aIdx);
}
