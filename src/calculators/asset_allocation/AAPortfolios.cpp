#include "calculators/asset_allocation/AAPortfolios.h"

#include "calculators/asset_allocation/AAIni.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <QCollator>

#include <cmath>

namespace {

const QString PortfolioSection = QStringLiteral("Portfolio");

double DailyFactor(double aROR, int aDays)
{
    return std::pow(1.0L + static_cast<long double>(aROR) / 100.0L, 1.0L / aDays);
}

QStringList SplitComma(const QString& aText)
{
    return aText.isEmpty() ? QStringList() : aText.split(QLatin1Char(','));
}

} // namespace

QString AAStatisticsMethodName(TAAStatisticsMethod aMethod)
{
    static const char* const names[] = {"None", "Portfolio", "Family Fund", "Fund"};
    return QString::fromLatin1(names[AAOrdinal(aMethod, 3)]);
}

QString AAScoringMethodName(TAAScoringMethod aMethod)
{
    static const char* const names[] = {"Standard", "Two Separate Scores", "Lower of Two Scores"};
    return QString::fromLatin1(names[AAOrdinal(aMethod, 2)]);
}

int AAOrdinal(int aValue, int aMax)
{
    return aValue >= 0 && aValue <= aMax ? aValue : 0;
}

QString AATrimmedNumber(double aValue)
{
    QString t = QString::number(aValue, 'f', 4);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// Funds

TAAFund::TAAFund(int aID, QString aName, double aWeight, const QString& aNotes, double aMean, double aStdDev)
    : ID(aID), Name(std::move(aName)), Weight(aWeight), Mean(aMean), StdDev(aStdDev), Notes(AAIni::SplitLines(aNotes))
{
}

void TAAFund::Assign(const TAAFund& aFund)
{
    ID = aFund.ID;
    Name = aFund.Name;
    Weight = aFund.Weight;
    Mean = aFund.Mean;
    StdDev = aFund.StdDev;
    Notes = aFund.Notes;
    Color = aFund.Color;
}

void TAAFund::LoadFromINIFile(const TMemIniFile& aINI, const QString& aSection)
{
    ID = aINI.ReadInteger(aSection, QStringLiteral("ID"), 0);
    Name = aINI.ReadString(aSection, QStringLiteral("Name"), QString());
    Weight = AAIni::ReadFloat(aINI, aSection, QStringLiteral("Weight"), 0);
    StdDev = AAIni::ReadFloat(aINI, aSection, QStringLiteral("StdDev"), 0);
    Mean = AAIni::ReadFloat(aINI, aSection, QStringLiteral("Mean"), 0);
    Notes = AAIni::ReadLines(aINI, aSection, QStringLiteral("Notes"));
    SortOrder = aINI.ReadInteger(aSection, QStringLiteral("SortOrder"), 0);
}

void TAAFund::SaveToINIFile(TMemIniFile& aINI, const QString& aSection) const
{
    aINI.WriteInteger(aSection, QStringLiteral("ID"), ID);
    aINI.WriteString(aSection, QStringLiteral("Name"), Name);
    AAIni::WriteFloat(aINI, aSection, QStringLiteral("Weight"), Weight);
    AAIni::WriteFloat(aINI, aSection, QStringLiteral("StdDev"), StdDev);
    AAIni::WriteFloat(aINI, aSection, QStringLiteral("Mean"), Mean);
    AAIni::WriteLines(aINI, aSection, QStringLiteral("Notes"), Notes);
    aINI.WriteInteger(aSection, QStringLiteral("SortOrder"), SortOrder);
}

TAAFund* TAAFunds::Add()
{
    auto fund = std::make_unique<TAAFund>();
    TAAFund* p = fund.get();
    Add(std::move(fund));
    return p;
}

TAAFund* TAAFunds::Add(int aID, const QString& aName, double aWeight, const QString& aNotes, double aMean,
                       double aStdDev)
{
    auto fund = std::make_unique<TAAFund>(aID, aName, aWeight, aNotes, aMean, aStdDev);
    TAAFund* p = fund.get();
    Add(std::move(fund));
    return p;
}

int TAAFunds::Add(std::unique_ptr<TAAFund> aFund)
{
    const int at = Count();
    Append(std::move(aFund));
    SortList();
    return at;
}

void TAAFunds::Assign(const TAAFunds& aFunds)
{
    if (&aFunds == this)
        return;
    Clear();
    for (const auto& f : aFunds)
        Add()->Assign(*f);
}

double TAAFunds::TotalWeight() const
{
    double total = 0;
    for (const auto& f : FItems)
        total += f->Weight;
    return total;
}

void TAAFunds::LoadFromINIFile(const TMemIniFile& aINI, const QString& aSection)
{
    Clear();
    const QString base = aSection + QStringLiteral("_Fund");
    const int count = aINI.ReadSectionCount(base, QStringLiteral("Count"));
    for (int j = 0; j < count; ++j) {
        auto fund = std::make_unique<TAAFund>();
        fund->LoadFromINIFile(aINI, base + QString::number(j));
        Append(std::move(fund));
    }
    SortList();
}

void TAAFunds::SaveToINIFile(TMemIniFile& aINI, const QString& aSection) const
{
    const QString base = aSection + QStringLiteral("_Fund");
    aINI.WriteInteger(base, QStringLiteral("Count"), Count());
    for (int j = 0; j < Count(); ++j)
        FItems[j]->SaveToINIFile(aINI, base + QString::number(j));
}

// Families

TAAFamilyFund::TAAFamilyFund(int aID, TAAFamilyFundType aType, int aSortOrder, double aMean, double aStdDev,
                             const QString& aNotes, QString aName)
    : ID(aID), Name(std::move(aName)), Mean(aMean), StdDev(aStdDev), Notes(AAIni::SplitLines(aNotes)),
      FamilyFundType(aType)
{
    SortOrder = aSortOrder;
}

void TAAFamilyFund::Assign(const TAAFamilyFund& aFamily)
{
    ID = aFamily.ID;
    Name = aFamily.Name;
    Notes = aFamily.Notes;
    Mean = aFamily.Mean;
    StdDev = aFamily.StdDev;
    Funds.Assign(aFamily.Funds);
    FamilyFundType = aFamily.FamilyFundType;
}

void TAAFamilyFund::LoadFromINIFile(const TMemIniFile& aINI, const QString& aSection)
{
    ID = aINI.ReadInteger(aSection, QStringLiteral("ID"), 0);
    Name = aINI.ReadString(aSection, QStringLiteral("Name"), QString());
    StdDev = AAIni::ReadFloat(aINI, aSection, QStringLiteral("StdDev"), 0);
    Mean = AAIni::ReadFloat(aINI, aSection, QStringLiteral("Mean"), 0);
    SortOrder = aINI.ReadInteger(aSection, QStringLiteral("Order"), 0);
    Notes = AAIni::ReadLines(aINI, aSection, QStringLiteral("Notes"));
    if (aINI.ReadBool(aSection, QStringLiteral("Default"), false))
        FamilyFundType = aafftDefault;
    else if (aINI.ReadBool(aSection, QStringLiteral("General"), false))
        FamilyFundType = aafftRecommended;
    else
        FamilyFundType = aafftNone;
    SortOrder = aINI.ReadInteger(aSection, QStringLiteral("SortOrder"), 0);
    Funds.LoadFromINIFile(aINI, aSection);
}

void TAAFamilyFund::SaveToINIFile(TMemIniFile& aINI, const QString& aSection) const
{
    aINI.WriteInteger(aSection, QStringLiteral("ID"), ID);
    aINI.WriteString(aSection, QStringLiteral("Name"), Name);
    AAIni::WriteFloat(aINI, aSection, QStringLiteral("StdDev"), StdDev);
    AAIni::WriteFloat(aINI, aSection, QStringLiteral("Mean"), Mean);
    aINI.WriteInteger(aSection, QStringLiteral("Order"), SortOrder);
    AAIni::WriteLines(aINI, aSection, QStringLiteral("Notes"), Notes);
    aINI.WriteBool(aSection, QStringLiteral("Default"), FamilyFundType == aafftDefault);
    aINI.WriteBool(aSection, QStringLiteral("General"), FamilyFundType == aafftRecommended);
    aINI.WriteInteger(aSection, QStringLiteral("SortOrder"), SortOrder);
    Funds.SaveToINIFile(aINI, aSection);
}

TAAFamilyFund* TAAFamilyFunds::Add()
{
    return Append(std::make_unique<TAAFamilyFund>());
}

TAAFamilyFund* TAAFamilyFunds::Add(int aID, const QString& aName, TAAFamilyFundType aType, int aSortOrder,
                                   double aMean, double aStdDev, const QString& aNotes)
{
    return Append(std::make_unique<TAAFamilyFund>(aID, aType, aSortOrder, aMean, aStdDev, aNotes, aName));
}

void TAAFamilyFunds::Assign(const TAAFamilyFunds& aFamilies)
{
    if (&aFamilies == this)
        return;
    Clear();
    for (const auto& f : aFamilies)
        Add()->Assign(*f);
}

TAAFamilyFund* TAAFamilyFunds::GetByID(int aID) const
{
    for (const auto& f : FItems)
        if (f->ID == aID)
            return f.get();
    return nullptr;
}

TAAFamilyFund* TAAFamilyFunds::GetByType(TAAFamilyFundType aType) const
{
    for (const auto& f : FItems)
        if (f->FamilyFundType == aType)
            return f.get();
    return nullptr;
}

int TAAFamilyFunds::TotalFundCount() const
{
    int n = 0;
    for (const auto& f : FItems)
        n += f->Funds.Count();
    return n;
}

void TAAFamilyFunds::SortByName()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&](const auto& a, const auto& b) { return collator.compare(a->Name, b->Name) < 0; });
}

void TAAFamilyFunds::LoadFromINIFile(const TMemIniFile& aINI, const QString& aSection)
{
    Clear();
    const QString base = aSection + QStringLiteral("_Family");
    const int count = aINI.ReadSectionCount(base, QStringLiteral("Count"));
    for (int j = 0; j < count; ++j)
        Add()->LoadFromINIFile(aINI, base + QString::number(j));
    SortList();
}

void TAAFamilyFunds::SaveToINIFile(TMemIniFile& aINI, const QString& aSection) const
{
    const QString base = aSection + QStringLiteral("_Family");
    aINI.WriteInteger(base, QStringLiteral("Count"), Count());
    for (int j = 0; j < Count(); ++j)
        FItems[j]->SaveToINIFile(aINI, base + QString::number(j));
}

// Portfolios

TAAPortfolio::TAAPortfolio(int aID, TAAScoringMethod aScoringMethod, QString aName, QString aDescription,
                           double aLow1, double aHigh1, double aLow2, double aHigh2, double aMean, double aStdDev,
                           double aROR, int aSortOrder, TAAPortfolioType aPortfolioMethod)
    : ID(aID), Name(std::move(aName)), Description(std::move(aDescription)), PortfolioMethod(aPortfolioMethod),
      ScoringMethod(aScoringMethod), Low1(aLow1), High1(aHigh1), Low2(aLow2), High2(aHigh2), Mean(aMean),
      StdDev(aStdDev)
{
    SortOrder = aSortOrder;
    SetROR(aROR);
}

void TAAPortfolio::SetROR(double aValue)
{
    FROR = aValue;
    FDailyROR365 = DailyFactor(aValue, 365);
    FDailyROR366 = DailyFactor(aValue, 366);
}

void TAAPortfolio::Assign(const TAAPortfolio& aPortfolio)
{
    PortfolioMethod = aPortfolio.PortfolioMethod;
    Low1 = aPortfolio.Low1;
    High1 = aPortfolio.High1;
    Low2 = aPortfolio.Low2;
    High2 = aPortfolio.High2;
    Mean = aPortfolio.Mean;
    StdDev = aPortfolio.StdDev;
    Name = aPortfolio.Name;
    Families.Assign(aPortfolio.Families);
    Funds.Assign(aPortfolio.Funds);
    ID = aPortfolio.ID;
    ScoringMethod = aPortfolio.ScoringMethod;
    Notes = aPortfolio.Notes;
    Description = aPortfolio.Description;
    FROR = aPortfolio.FROR;
    FDailyROR365 = aPortfolio.FDailyROR365;
    FDailyROR366 = aPortfolio.FDailyROR366;
}

bool TAAPortfolio::ScoreInRange(double aScore1, double aScore2) const
{
    const auto in1 = [&](double s) { return Low1 <= s && s <= High1; };
    const auto in2 = [&](double s) { return Low2 <= s && s <= High2; };
    switch (ScoringMethod) {
    case aasmStandard:
        return in1(aScore1);
    case aasmTwoSeparateValues:
        return in1(aScore1) && in2(aScore2);
    case aasmLowestOfTwo:
        // The lower score decides, against its own range.
        return aScore1 > aScore2 ? in2(aScore2) : in1(aScore1);
    }
    throw Exception(QStringLiteral("scoring method not implemented"));
}

QString TAAPortfolio::FormattedScoreRange(const QString& aPrefix1, const QString& aPrefix2) const
{
    const auto t = [](double v) { return TrimmedValue(v, 4); };
    if (ScoringMethod == aasmStandard)
        return QStringLiteral("%1 [%2 to %3]").arg(Name, t(Low1), t(High1));
    const QString sep = ScoringMethod == aasmTwoSeparateValues ? QStringLiteral(",") : QStringLiteral(" OR");
    if (!aPrefix1.isEmpty() && !aPrefix2.isEmpty())
        return QStringLiteral("%1 %2 to %3%4 %5 %6 to %7 ")
            .arg(aPrefix1, t(Low1), t(High1), sep, aPrefix2, t(Low2), t(High2));
    return QStringLiteral("%1 [%2 to %3%4 %5 to %6]").arg(Name, t(Low1), t(High1), sep, t(Low2), t(High2));
}

void TAAPortfolio::LoadFromINIFile(const TMemIniFile& aINI, int aIndex)
{
    const QString s = SectionName(aIndex);
    Name = aINI.ReadString(s, QStringLiteral("Name"), QString());
    Description = aINI.ReadString(s, QStringLiteral("Description"), QString());
    ID = aINI.ReadInteger(s, QStringLiteral("ID"), 0);
    ScoringMethod = static_cast<TAAScoringMethod>(AAIni::ReadOrdinal(aINI, s, QStringLiteral("ScoringMethod"), 2, 0));
    PortfolioMethod = static_cast<TAAPortfolioType>(AAIni::ReadOrdinal(aINI, s, QStringLiteral("PortfolioMethod"), 1, 0));
    Low1 = AAIni::ReadFloat(aINI, s, QStringLiteral("Low1"), 0);
    High1 = AAIni::ReadFloat(aINI, s, QStringLiteral("High1"), 0);
    Low2 = AAIni::ReadFloat(aINI, s, QStringLiteral("Low2"), 0);
    High2 = AAIni::ReadFloat(aINI, s, QStringLiteral("High2"), 0);
    Mean = AAIni::ReadFloat(aINI, s, QStringLiteral("Mean"), 0);
    StdDev = AAIni::ReadFloat(aINI, s, QStringLiteral("StdDev"), 0);
    SetROR(AAIni::ReadFloat(aINI, s, QStringLiteral("ROR"), 0));
    SortOrder = aINI.ReadInteger(s, QStringLiteral("SortOrder"), 0);
    Notes = AAIni::ReadLines(aINI, s, QStringLiteral("Notes"));
    if (PortfolioMethod == aapmtFamilyFunds)
        Families.LoadFromINIFile(aINI, s);
    else
        Funds.LoadFromINIFile(aINI, s);
}

void TAAPortfolio::SaveToINIFile(TMemIniFile& aINI, int aIndex) const
{
    const QString s = SectionName(aIndex);
    aINI.WriteString(s, QStringLiteral("Name"), Name);
    aINI.WriteString(s, QStringLiteral("Description"), Description);
    aINI.WriteInteger(s, QStringLiteral("ID"), ID);
    aINI.WriteInteger(s, QStringLiteral("ScoringMethod"), ScoringMethod);
    aINI.WriteInteger(s, QStringLiteral("PortfolioMethod"), PortfolioMethod);
    AAIni::WriteFloat(aINI, s, QStringLiteral("Low1"), Low1);
    AAIni::WriteFloat(aINI, s, QStringLiteral("High1"), High1);
    AAIni::WriteFloat(aINI, s, QStringLiteral("Low2"), Low2);
    AAIni::WriteFloat(aINI, s, QStringLiteral("High2"), High2);
    AAIni::WriteFloat(aINI, s, QStringLiteral("Mean"), Mean);
    AAIni::WriteFloat(aINI, s, QStringLiteral("StdDev"), StdDev);
    AAIni::WriteFloat(aINI, s, QStringLiteral("ROR"), FROR);
    aINI.WriteInteger(s, QStringLiteral("SortOrder"), SortOrder);
    AAIni::WriteLines(aINI, s, QStringLiteral("Notes"), Notes);
    if (PortfolioMethod == aapmtFamilyFunds)
        Families.SaveToINIFile(aINI, s);
    else
        Funds.SaveToINIFile(aINI, s);
}

// Second scores and the grid

TSecondScoreItem* TSecondScoreItems::Add()
{
    return Add(std::make_unique<TSecondScoreItem>());
}

TSecondScoreItem* TSecondScoreItems::Add(double aValue)
{
    return Add(std::make_unique<TSecondScoreItem>(aValue));
}

TSecondScoreItem* TSecondScoreItems::Add(std::unique_ptr<TSecondScoreItem> aItem)
{
    FItems.push_back(std::move(aItem));
    return FItems.back().get();
}

void TSecondScoreItems::Assign(const TSecondScoreItems& aItems)
{
    if (&aItems == this)
        return;
    Clear();
    for (const auto& i : aItems.FItems)
        Add(std::make_unique<TSecondScoreItem>(i->Value, i->Descrip));
}

QString TSecondScoreItems::CommaText() const
{
    QStringList parts;
    for (const auto& i : FItems)
        parts << AATrimmedNumber(i->Value);
    return parts.join(QLatin1Char(','));
}

void TSecondScoreItems::SetCommaText(const QString& aText)
{
    for (const QString& part : SplitComma(aText))
        Add(AAIni::CommaNumber(part));
}

int AAIntervalIndex(const std::vector<double>& aBounds, double aScore)
{
    double lower = 0;
    for (int i = 0; i < static_cast<int>(aBounds.size()); ++i) {
        if (lower <= aScore && aScore <= aBounds[i])
            return i;
        lower = aBounds[i];
    }
    return -1;
}

int TSecondScoreItems::GetScoreIndex(double aScore) const
{
    std::vector<double> bounds;
    for (const auto& i : FItems)
        bounds.push_back(i->Value);
    return AAIntervalIndex(bounds, aScore);
}

TPortfolioGridData::TPortfolioGridData()
{
    Score1List.SetDuplicates(dupAccept);
}

void TPortfolioGridData::Assign(const TPortfolioGridData& aGrid)
{
    if (&aGrid == this)
        return;
    Score2List.Assign(aGrid.Score2List);
    Score1List.Clear();
    for (int i = 0; i < aGrid.Score1List.Count(); ++i)
        Score1List.Add(aGrid.Score1List.Values(i));
    ScoreTable = aGrid.ScoreTable;
    UseDescripInSecondScore = aGrid.UseDescripInSecondScore;
}

void TPortfolioGridData::UpdateScoreGrid()
{
    ScoreTable.assign(Score1List.Count(), std::vector<int>(Score2List.Count(), -1));
}

int TPortfolioGridData::GetPortfolioIDFromGrid(double aScore1, double aScore2) const
{
    std::vector<double> bounds;
    for (int i = 0; i < Score1List.Count(); ++i)
        bounds.push_back(Score1List.Values(i));
    const int row = AAIntervalIndex(bounds, aScore1);
    const int col = Score2List.GetScoreIndex(aScore2);
    if (row < 0 || col < 0 || row >= static_cast<int>(ScoreTable.size()) ||
        col >= static_cast<int>(ScoreTable[row].size()))
        return -1;
    return ScoreTable[row][col];
}

QString TPortfolioGridData::SecondScoreDescrip(double aScore2) const
{
    const int i = Score2List.GetScoreIndex(aScore2);
    return i < 0 ? QString() : Score2List[i]->Descrip;
}

void TPortfolioGridData::LoadFromINIFile(const TMemIniFile& aINI)
{
    const QString& s = PortfolioSection;
    Score1List.Clear();
    for (const QString& part : SplitComma(AAIni::ReadText(aINI, s, QStringLiteral("PrimaryScores"))))
        Score1List.Add(AAIni::CommaNumber(part));
    Score2List.SetCommaText(AAIni::ReadText(aINI, s, QStringLiteral("SecondaryScores")));
    UseDescripInSecondScore = aINI.ReadBool(s, QStringLiteral("UseSecondScoreDescrip"), false);
    if (UseDescripInSecondScore)
        for (int j = 0; j < Score2List.Count(); ++j)
            Score2List[j]->Descrip =
                AAIni::ReadText(aINI, s, QStringLiteral("SecondDescript_") + AATrimmedNumber(Score2List[j]->Value));
    UpdateScoreGrid();
    for (int i = 0; i < Score1List.Count(); ++i) {
        const QStringList cells =
            SplitComma(AAIni::ReadText(aINI, s, QStringLiteral("PrimaryRecord") + AATrimmedNumber(Score1List.Values(i))));
        for (int j = 0; j < Score2List.Count() && j < cells.size(); ++j) {
            bool ok = false;
            const int id = cells[j].trimmed().toInt(&ok);
            ScoreTable[i][j] = ok ? id : -1;
        }
    }
}

void TPortfolioGridData::SaveToINIFile(TMemIniFile& aINI) const
{
    const QString& s = PortfolioSection;
    QStringList bounds;
    for (int i = 0; i < Score1List.Count(); ++i)
        bounds << AATrimmedNumber(Score1List.Values(i));
    AAIni::WriteText(aINI, s, QStringLiteral("PrimaryScores"), bounds.join(QLatin1Char(',')));
    AAIni::WriteText(aINI, s, QStringLiteral("SecondaryScores"), Score2List.CommaText());
    aINI.WriteBool(s, QStringLiteral("UseSecondScoreDescrip"), UseDescripInSecondScore);
    if (UseDescripInSecondScore)
        for (int j = 0; j < Score2List.Count(); ++j)
            AAIni::WriteText(aINI, s, QStringLiteral("SecondDescript_") + AATrimmedNumber(Score2List[j]->Value),
                             Score2List[j]->Descrip);
    if (Score1List.Count() == 0 || Score2List.Count() == 0)
        return;
    for (int i = 0; i < Score1List.Count(); ++i) {
        QStringList cells;
        for (int j = 0; j < Score2List.Count(); ++j) {
            const int id = i < static_cast<int>(ScoreTable.size()) && j < static_cast<int>(ScoreTable[i].size())
                               ? ScoreTable[i][j] : -1;
            cells << (id < 1 ? QString() : QString::number(id));
        }
        AAIni::WriteText(aINI, s, QStringLiteral("PrimaryRecord") + AATrimmedNumber(Score1List.Values(i)),
                         cells.join(QLatin1Char(',')));
    }
}

// The portfolio list

TAAPortfolios::TAAPortfolios(TAAPortfolioType aModelType, TAAStatisticsMethod aStatsMethod,
                             TAAScoringMethod aScoringMethod)
    : ScoringMethod(aScoringMethod), ModelType(aModelType), StatsMethod(aStatsMethod)
{
}

TAAPortfolio* TAAPortfolios::Add()
{
    return Append(std::make_unique<TAAPortfolio>());
}

TAAPortfolio* TAAPortfolios::Add(int aID, const QString& aName, int aSortOrder, double aLow1, double aHigh1,
                                 double aLow2, double aHigh2, double aMean, double aStdDev, double aROR,
                                 const QString& aDescription)
{
    return Append(std::make_unique<TAAPortfolio>(aID, ScoringMethod, aName, aDescription, aLow1, aHigh1, aLow2,
                                                 aHigh2, aMean, aStdDev, aROR, aSortOrder, ModelType));
}

void TAAPortfolios::Assign(const TAAPortfolios& aOther)
{
    if (&aOther == this)
        throw Exception(QStringLiteral("unable to assign TAAPortfolios to self"));
    Clear();
    UseDescrpAsPortName = aOther.UseDescrpAsPortName;
    UseCustomSortOrder = aOther.UseCustomSortOrder;
    ScoringMethod = aOther.ScoringMethod;
    ModelType = aOther.ModelType;
    StatsMethod = aOther.StatsMethod;
    ScoreModel = aOther.ScoreModel;
    GridData.Assign(aOther.GridData);
    for (const auto& p : aOther)
        Add()->Assign(*p);
}

TAAPortfolio* TAAPortfolios::GetByID(int aID) const
{
    for (const auto& p : FItems)
        if (p->ID == aID)
            return p.get();
    return nullptr;
}

TAAFamilyFund* TAAPortfolios::GetFamilyByID(int aID) const
{
    for (const auto& p : FItems)
        if (TAAFamilyFund* f = p->Families.GetByID(aID))
            return f;
    return nullptr;
}

int TAAPortfolios::GetFamilyIdx(const TAAFamilyFund* aFamily) const
{
    int n = 0;
    for (const auto& p : FItems) {
        const int i = p->Families.IndexOf(aFamily);
        if (i >= 0)
            return n + i;
        n += p->Families.Count();
    }
    return -1;
}

int TAAPortfolios::GetFundIdx(const TAAFund* aFund) const
{
    int n = 0;
    for (const auto& p : FItems) {
        if (ModelType == aapmtFamilyFunds) {
            for (const auto& f : p->Families) {
                const int i = f->Funds.IndexOf(aFund);
                if (i >= 0)
                    return n + i;
                n += f->Funds.Count();
            }
        } else {
            const int i = p->Funds.IndexOf(aFund);
            if (i >= 0)
                return n + i;
            n += p->Funds.Count();
        }
    }
    return -1;
}

void TAAPortfolios::GetFamilyByIdx(int aIndex, TAAPortfolio*& aPortfolio, TAAFamilyFund*& aFamily) const
{
    aPortfolio = nullptr;
    aFamily = nullptr;
    if (aIndex < 0)
        return;
    int before = 0;
    for (const auto& p : FItems) {
        if (aIndex < before + p->Families.Count()) {
            aPortfolio = p.get();
            aFamily = p->Families[aIndex - before];
            return;
        }
        before += p->Families.Count();
    }
}

void TAAPortfolios::GetFamilyFundByIdx(int aIndex, TAAPortfolio*& aPortfolio, TAAFund*& aFund,
                                       TAAFamilyFund*& aFamily) const
{
    aPortfolio = nullptr;
    aFund = nullptr;
    aFamily = nullptr;
    if (aIndex < 0)
        return;
    int before = 0;
    for (const auto& p : FItems)
        for (const auto& f : p->Families) {
            if (aIndex < before + f->Funds.Count()) {
                aPortfolio = p.get();
                aFamily = f.get();
                aFund = f->Funds[aIndex - before];
                return;
            }
            before += f->Funds.Count();
        }
}

void TAAPortfolios::GetPortfolioFundByIdx(int aIndex, int& aPortfolioIdx, TAAFund*& aFund) const
{
    aPortfolioIdx = -1;
    aFund = nullptr;
    if (aIndex < 0)
        return;
    int before = 0;
    for (int i = 0; i < Count(); ++i) {
        const TAAPortfolio* p = FItems[i].get();
        if (aIndex < before + p->Funds.Count()) {
            aPortfolioIdx = i;
            aFund = p->Funds[aIndex - before];
            return;
        }
        before += p->Funds.Count();
    }
}

void TAAPortfolios::GetInRange(std::vector<TAAPortfolio*>& aTarget, double aScore1, double aScore2) const
{
    for (const auto& p : FItems)
        if (p->ScoreInRange(aScore1, aScore2))
            aTarget.push_back(p.get());
}

bool TAAPortfolios::ValidPortfolioID(int aID) const
{
    if (IsEmpty())
        return true;
    if (FamilyStatistics()) {
        if (FItems.front()->Families.IsEmpty())
            return true;
        return GetFamilyByID(aID) != nullptr;
    }
    return GetIDExists(aID);
}

int TAAPortfolios::DefaultID() const
{
    if (IsEmpty())
        return -1;
    if (FamilyStatistics()) {
        const TAAFamilyFund* f = FItems.front()->Families[0];
        return f ? f->ID : -1;
    }
    return FItems.front()->ID;
}

int TAAPortfolios::TotalFundCount() const
{
    int n = 0;
    for (const auto& p : FItems)
        n += ModelType == aapmtFamilyFunds ? p->Families.TotalFundCount() : p->Funds.Count();
    return n;
}

void TAAPortfolios::LoadBasicData(const TMemIniFile& aINI)
{
    UseDescrpAsPortName = aINI.ReadBool(PortfolioSection, QStringLiteral("UseDescripAsPlanName"), false);
    UseCustomSortOrder = aINI.ReadBool(PortfolioSection, QStringLiteral("UseCustomSortOrder"), false);
}

void TAAPortfolios::LoadFromINIFile(const TMemIniFile& aINI)
{
    const QString& s = PortfolioSection;
    LoadBasicData(aINI);
    ScoringMethod = static_cast<TAAScoringMethod>(AAIni::ReadOrdinal(aINI, s, QStringLiteral("ScoringMethod"), 2, 0));
    ModelType = static_cast<TAAPortfolioType>(AAIni::ReadOrdinal(aINI, s, QStringLiteral("ModelType"), 1, ModelType));
    StatsMethod = static_cast<TAAStatisticsMethod>(AAIni::ReadOrdinal(aINI, s, QStringLiteral("StatsMethod"), 3, StatsMethod));
    ScoreModel = static_cast<TAAPortfolioScoreModel>(AAIni::ReadOrdinal(aINI, s, QStringLiteral("ScoreModel"), 1, ScoreModel));
    Clear();
    const int count = aINI.ReadSectionCount(s, QStringLiteral("Count"));
    for (int i = 0; i < count; ++i)
        Add()->LoadFromINIFile(aINI, i);
    SortList();
    GridData.LoadFromINIFile(aINI);
}

void TAAPortfolios::SaveToINIFile(TMemIniFile& aINI) const
{
    const QString& s = PortfolioSection;
    aINI.WriteBool(s, QStringLiteral("UseDescripAsPlanName"), UseDescrpAsPortName);
    aINI.WriteBool(s, QStringLiteral("UseCustomSortOrder"), UseCustomSortOrder);
    aINI.WriteInteger(s, QStringLiteral("ScoringMethod"), ScoringMethod);
    aINI.WriteInteger(s, QStringLiteral("ModelType"), ModelType);
    aINI.WriteInteger(s, QStringLiteral("StatsMethod"), StatsMethod);
    aINI.WriteInteger(s, QStringLiteral("ScoreModel"), ScoreModel);
    aINI.WriteInteger(s, QStringLiteral("Count"), Count());
    for (int i = 0; i < Count(); ++i)
        FItems[i]->SaveToINIFile(aINI, i);
    GridData.SaveToINIFile(aINI);
}
