#include "reports/ReportClasses.h"

#include <algorithm>

void TCalculatorReport::SetValues(const QString& aReportID, const QString& aProperties, const QString& aCaption,
                                  const QString& aParams, TDateTime aRevisedDate, bool aRequired, bool aPrintStandalone,
                                  const QString& aRadioGroup, TZARQReportSource aReportSource, bool aVisible,
                                  bool aClearParentMargins, bool aIsParentReport, const QString& aParentReportID,
                                  bool aFixedOrientation, TReportOrientation aOrientation, bool aAllowTOC)
{
    FReportID = aReportID;
    FProperties = aProperties;
    if (!aCaption.isEmpty()) {
        FCaption = aCaption;
        // The first "{...}" group is a note for the catalogue, not the caption.
        const qsizetype open = FCaption.indexOf(QLatin1Char('{'));
        const qsizetype close = open >= 0 ? FCaption.indexOf(QLatin1Char('}'), open) : -1;
        if (close >= 0)
            FCaption = FCaption.remove(open, close - open + 1).trimmed();
    }
    FParams = aParams;
    FRevisedDate = aRevisedDate;
    FRequired = aRequired;
    FPrintStandalone = aPrintStandalone;
    FRadioGroup = aRadioGroup;
    FReportSource = aReportSource;
    FVisible = aVisible;
    FClearParentMargins = aClearParentMargins;
    IsParentReport = aIsParentReport;
    ParentReportID = aParentReportID;
    FixedOrientation = aFixedOrientation;
    Orientation = aOrientation;
    FAllowTOC = aAllowTOC;
}

TCalculatorReport& TZARQReports::Add()
{
    FItems.append(std::make_shared<TCalculatorReport>());
    return *FItems.last();
}

TCalculatorReport& TZARQReports::Insert(int aIndex)
{
    aIndex = std::clamp(aIndex, 0, int(FItems.size()));
    FItems.insert(aIndex, std::make_shared<TCalculatorReport>());
    return *FItems.at(aIndex);
}

int CurrentReportID(int aReportID)
{
    // The split annuity reports first shipped as 2080 to 2082.
    switch (aReportID) {
    case 2080: return 1309;
    case 2081: return 1311;
    case 2082: return 1395;
    default: return aReportID;
    }
}

QString CurrentReportID(const QString& aReportID)
{
    bool ok = false;
    const int id = aReportID.trimmed().toInt(&ok);
    return ok && CurrentReportID(id) != id ? QString::number(CurrentReportID(id)) : aReportID;
}

int TZARQReports::GetReportIdxByID(const QString& aID) const
{
    const QString id = CurrentReportID(aID);
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems.at(i)->ReportID().compare(id, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TCalculatorReport* TZARQReports::GetReportByID(const QString& aID)
{
    const int i = GetReportIdxByID(aID);
    return i < 0 ? nullptr : FItems.at(i).get();
}

bool TZARQReports::RemoveByID(const QString& aID)
{
    const int i = GetReportIdxByID(aID);
    if (i < 0)
        return false;
    FItems.removeAt(i);
    return true;
}

bool TZARQReports::GetHasStandaloneReports() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& r) { return r->PrintStandalone(); });
}

void TZARQReports::SortReportList(const QStringList& aReportIDs)
{
    int next = 0;
    for (const QString& id : aReportIDs) {
        const int i = GetReportIdxByID(id);
        if (i < next)
            continue; // missing, or already placed
        FItems.move(i, next);
        ++next;
    }
}

bool TZARQReportCategory::OnlyRequiedReports() const
{
    for (int i = 0; i < Reports.Count(); ++i)
        if (!Reports.At(i).Required())
            return false;
    return true;
}

void TZARQReportCategory::GetRadioGroupNames(QStringList& aStrs) const
{
    for (int i = 0; i < Reports.Count(); ++i)
        if (!Reports.At(i).RadioGroup().isEmpty())
            aStrs.append(Reports.At(i).RadioGroup());
}

TZARQReportCategory& TZARQReportCategories::Add(const QString& aName)
{
    if (TZARQReportCategory* c = ByName(aName))
        return *c;
    auto c = std::make_shared<TZARQReportCategory>();
    c->Name = aName;
    FItems.append(c);
    return *c;
}

TZARQReportCategory& TZARQReportCategories::Insert(int aIndex, const QString& aName)
{
    aIndex = std::clamp(aIndex, 0, int(FItems.size()));
    auto c = std::make_shared<TZARQReportCategory>();
    c->Name = aName;
    FItems.insert(aIndex, c);
    return *c;
}

TZARQReportCategory* TZARQReportCategories::ByName(const QString& aName)
{
    const int i = IndexByName(aName);
    return i < 0 ? nullptr : FItems.at(i).get();
}

int TZARQReportCategories::IndexByName(const QString& aName) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems.at(i)->Name.compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TCalculatorReport* TZARQCalculatorReport::GetReportByID(const QString& aReportID)
{
    for (int i = 0; i < Categories.Count(); ++i)
        if (TCalculatorReport* r = Categories.At(i).Reports.GetReportByID(aReportID))
            return r;
    return nullptr;
}

bool TZARQCalculatorReport::RemoveReportByID(const QString& aReportID)
{
    for (int i = 0; i < Categories.Count(); ++i)
        if (Categories.At(i).Reports.RemoveByID(aReportID))
            return true;
    return false;
}

int TZARQCalculatorReport::ReportCount() const
{
    int n = 0;
    for (int i = 0; i < Categories.Count(); ++i)
        n += Categories.At(i).Reports.Count();
    return n;
}

int TZARQCalculatorReport::RadioGroupCount() const
{
    QStringList names;
    for (int i = 0; i < Categories.Count(); ++i)
        Categories.At(i).GetRadioGroupNames(names);
    return int(names.size());
}

TReportOrientation TZARQCalculatorReport::PrimaryOrientation() const
{
    int landscape = 0;
    int portrait = 0;
    for (int i = 0; i < Categories.Count(); ++i) {
        const TZARQReports& reports = Categories.At(i).Reports;
        for (int k = 0; k < reports.Count(); ++k)
            (reports.At(k).Orientation == TReportOrientation::poLandscape ? landscape : portrait)++;
    }
    return landscape >= portrait ? TReportOrientation::poLandscape : TReportOrientation::poPortrait;
}

TZARQReportIcon& TZARQReportIcons::Add(const QString& aID, const QByteArray* aStream, TReportOrientation aOrientation)
{
    if (TZARQReportIcon* icon = GetByID(aID)) {
        icon->IconStream = aStream ? *aStream : QByteArray();
        return *icon;
    }
    TZARQReportIcon icon;
    icon.ReportID = aID;
    icon.IconSource = TZARQReportIconSource::trisDB;
    icon.Orientation = aOrientation;
    icon.IconStream = aStream ? *aStream : QByteArray();
    const auto at = std::upper_bound(FItems.begin(), FItems.end(), aID,
                                     [](const QString& id, const TZARQReportIcon& i) { return id < i.ReportID; });
    return *FItems.insert(at, icon);
}

TZARQReportIcon& TZARQReportIcons::Add2(const QString& aID, const QString& aReportFileName, const QString& aIconFileName,
                                        const QByteArray* aStream, TReportOrientation aOrientation)
{
    const bool existed = GetHasReportID(aID);
    TZARQReportIcon& icon = Add(aID, aStream, aOrientation);
    if (!existed)
        icon.IconSource = TZARQReportIconSource::trisFile;
    icon.ReportFileName = aReportFileName;
    icon.IconFileName = aIconFileName;
    return icon;
}

TZARQReportIcon* TZARQReportIcons::GetByID(const QString& aID)
{
    const int i = IndexByID(aID);
    return i < 0 ? nullptr : &FItems[i];
}

int TZARQReportIcons::IndexByID(const QString& aID) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems.at(i).ReportID == aID)
            return i;
    return -1;
}

TZARQReportPrompt::TZARQReportPrompt(bool aIsHeader, bool aBelongsToSection, const QString& aPrompt,
                                     const QString& aValue)
    : FBelongsToSection(aBelongsToSection), FValue(aValue), FIsData(aBelongsToSection), FIsHeader(aIsHeader),
      FIsSubPrompt(!aIsHeader && !aBelongsToSection)
{
    if (aIsHeader)
        FHeader = aPrompt;
    else if (aBelongsToSection)
        FIndentedPrompt = aPrompt;
    else
        FPrompt = aPrompt;
}

TZARQReportPrompt& TZARQReportPromptList::Add(bool aBelongsToSection, const QString& aPrompt, const QString& aValue)
{
    FItems.append(std::make_shared<TZARQReportPrompt>(false, aBelongsToSection, aPrompt, aValue));
    return *FItems.last();
}

TZARQReportPrompt& TZARQReportPromptList::Add(int aID, bool aBelongsToSection, const QString& aPrompt,
                                              const QString& aValue)
{
    TZARQReportPrompt& p = Add(aBelongsToSection, aPrompt, aValue);
    p.ID = aID;
    return p;
}

TZARQReportPrompt& TZARQReportPromptList::AddHeader(const QString& aHeader)
{
    FItems.append(std::make_shared<TZARQReportPrompt>(true, false, aHeader, QString()));
    return *FItems.last();
}

TZARQReportPrompt& TZARQReportPromptList::AddHeader(int aHeaderID, const QString& aHeader)
{
    TZARQReportPrompt& p = AddHeader(aHeader);
    p.ID = aHeaderID;
    return p;
}

TZARQReportPrompt& TZARQReportPromptList::AddNotation(bool aBelongsToSection, const QString& aNotation)
{
    TZARQReportPrompt& p = Add(aBelongsToSection, QString(), QString());
    p.FHeader = aNotation;
    p.FIsNotation = true;
    return p;
}

int TZARQReportPromptList::TwoClmRowCount() const
{
    const int n = Count();
    if (n < 6)
        return n;
    int i = (n + 1) / 2;
    while (i < n && FItems.at(i)->BelongsToSection())
        ++i;
    return i > n - 2 ? n : i;
}

QVariant& TZARQReportVariables::GetByName(const QString& aName)
{
    for (int i = 0; i < FNames.size(); ++i)
        if (FNames.at(i).compare(aName, Qt::CaseInsensitive) == 0)
            return *FValues[i];
    FNames.append(aName);
    FValues.append(std::make_shared<QVariant>());
    return *FValues.last();
}

TZARQReportVariables& GetZARQReportVariables()
{
    static TZARQReportVariables variables;
    return variables;
}
