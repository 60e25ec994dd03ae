#include "calculators/asset_allocation/AAQuestionnaire.h"

#include "calculators/asset_allocation/AAIni.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

const QString MainSection = QStringLiteral("Main");
const QString PortfolioSection = QStringLiteral("Portfolio");
const QString RiskSection = QStringLiteral("RiskProfile");

int WholeNumber(const QString& aText)
{
    bool ok = false;
    const int v = aText.trimmed().toInt(&ok);
    return ok ? v : -1;
}

void ReadPicture(const TMemIniFile& aINI, const QString& aSection, TAAPicture& aPicture, int64_t* aPixelsLeft)
{
    aPicture.Clear();
    const QString cls = aINI.ReadString(aSection, QStringLiteral("ImageClass"), QString());
    const QString hex = aINI.ReadString(aSection, QStringLiteral("Image"), QString());
    if (cls.isEmpty() || hex.isEmpty() || !TAAPicture::FileClassKnown(cls))
        return;
    aPicture.Load(cls, QByteArray::fromHex(hex.toLatin1()), aPixelsLeft);
}

void WritePicture(TMemIniFile& aINI, const QString& aSection, const TAAPicture& aPicture)
{
    if (!aPicture.HasGraphic())
        return;
    aINI.WriteString(aSection, QStringLiteral("ImageClass"), aPicture.ClassName);
    aINI.WriteString(aSection, QStringLiteral("Image"), QString::fromLatin1(aPicture.Data.toHex().toUpper()));
}

QString RORText(const TAAPortfolio* aPortfolio)
{
    return aPortfolio ? TrimmedPercent(aPortfolio->ROR(), 4) : QStringLiteral("N/A");
}

} // namespace

QString AAHeaderDisplayOptionName(TAAHeaderDisplayOption aOption)
{
    return aOption == aahdoSeparatePage ? QStringLiteral("Separate Page") : QStringLiteral("In Line");
}

// Pictures

bool TAAPicture::FileClassKnown(const QString& aClassName)
{
    for (const char* known : {"TBitmap", "TJPEGImage", "TMetafile", "TPngImage"})
        if (aClassName.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TAAPicture::Load(const QString& aClassName, const QByteArray& aData, int64_t* aPixelsLeft)
{
    Clear();
    static const QList<QPair<QString, QByteArray>> formats{{QStringLiteral("TBitmap"), "BMP"},
                                                           {QStringLiteral("TJPEGImage"), "JPEG"},
                                                           {QStringLiteral("TPngImage"), "PNG"}};
    for (const auto& [cls, format] : formats) {
        if (aClassName.compare(cls, Qt::CaseInsensitive) != 0)
            continue;
        QBuffer buffer;
        buffer.setData(aData);
        QImageReader reader(&buffer, format);
        // A picture of a questionnaire is small; a larger claim is no picture of ours.
        const QSize size = reader.size();
        if (!size.isValid() || size.width() > 4000 || size.height() > 4000)
            return false;
        if (aPixelsLeft) {
            const int64_t pixels = int64_t(size.width()) * size.height();
            if (pixels > *aPixelsLeft)
                throw EIniFormatError(QStringLiteral("The pictures of the questionnaire have more than %1 pixels in all.")
                                          .arg(MaxTextPixels));
            *aPixelsLeft -= pixels;
        }
        QImage image = reader.read();
        if (image.isNull())
            return false;
        ClassName = cls;
        Data = aData;
        Image = std::move(image);
        return true;
    }
    // Metafiles and other classes are not read.
    return false;
}

// Answers and questions

TAAAnswer::TAAAnswer(int aID, QString aText, int aSortOrder, double aValue1, double aValue2)
    : ID(aID), Text(std::move(aText)), Value1(aValue1), Value2(aValue2)
{
    SortOrder = aSortOrder;
}

TAAAnswer* TAAAnswers::Add()
{
    return Add(std::make_unique<TAAAnswer>());
}

TAAAnswer* TAAAnswers::Add(int aID, const QString& aText, int aSortOrder, double aValue1, double aValue2)
{
    return Add(std::make_unique<TAAAnswer>(aID, aText, aSortOrder, aValue1, aValue2));
}

TAAAnswer* TAAAnswers::Add(std::unique_ptr<TAAAnswer> aAnswer)
{
    TAAAnswer* p = Append(std::move(aAnswer));
    SortList();
    return p;
}

TAAAnswer* TAAAnswers::GetByID(int aID) const
{
    for (const auto& a : FItems)
        if (a->ID == aID)
            return a.get();
    return nullptr;
}

double TAAAnswers::MaxScore1() const
{
    double m = 0;
    for (const auto& a : FItems)
        m = std::max(m, a->Value1);
    return m;
}

double TAAAnswers::MaxScore2() const
{
    double m = 0;
    for (const auto& a : FItems)
        m = std::max(m, a->Value2);
    return m;
}

TAAQuestion::TAAQuestion(int aID, int aSortOrder, QString aText, QString aNumber)
    : ID(aID), Number(std::move(aNumber)), Text(std::move(aText))
{
    SortOrder = aSortOrder;
}

void TAAQuestion::LoadFromINIFile(const TMemIniFile& aINI, int aIndex, int64_t* aPixelsLeft)
{
    const QString s = QStringLiteral("Question%1").arg(aIndex);
    Text = AAIni::ReadText(aINI, s, QStringLiteral("Text"));
    Number = aINI.ReadString(s, QStringLiteral("Number"), QString());
    ID = aINI.ReadInteger(s, QStringLiteral("ID"), 0);
    HasImage = aINI.ReadBool(s, QStringLiteral("HasImage"), false);
    Picture.Clear();
    if (HasImage) {
        PrintHeight = AAIni::ReadFloat(aINI, s, QStringLiteral("PrintHeight"), 0);
        ReadPicture(aINI, s, Picture, aPixelsLeft);
    }
    ImageMaxHeight = aINI.ReadInteger(s, QStringLiteral("MaxHeight"), ImageMaxHeight);
    HeaderText = AAIni::ReadText(aINI, s, QStringLiteral("HeaderText"));
    Header = AAIni::ReadText(aINI, s, QStringLiteral("Header"));
    SortOrder = aINI.ReadInteger(s, QStringLiteral("SortOrder"), 0);
    Answers.Clear();
    const int count = aINI.ReadSectionCount(s, QStringLiteral("Count"));
    for (int j = 0; j < count; ++j) {
        const QString a = s + QStringLiteral("_%1").arg(j);
        auto answer = std::make_unique<TAAAnswer>();
        answer->ID = aINI.ReadInteger(a, QStringLiteral("ID"), answer->ID);
        answer->Text = AAIni::ReadText(aINI, a, QStringLiteral("Text"));
        answer->Value1 = AAIni::ReadFloat(aINI, a, QStringLiteral("Value1"), answer->Value1);
        answer->Value2 = AAIni::ReadFloat(aINI, a, QStringLiteral("Value2"), answer->Value2);
        answer->SortOrder = aINI.ReadInteger(a, QStringLiteral("SortOrder"), 0);
        Answers.Add(std::move(answer));
    }
    Answers.SortList();
}

void TAAQuestion::SaveToINIFile(TMemIniFile& aINI, int aIndex) const
{
    const QString s = QStringLiteral("Question%1").arg(aIndex);
    AAIni::WriteText(aINI, s, QStringLiteral("Text"), Text);
    aINI.WriteString(s, QStringLiteral("Number"), Number);
    aINI.WriteInteger(s, QStringLiteral("ID"), ID);
    aINI.WriteBool(s, QStringLiteral("HasImage"), HasImage);
    if (HasImage && Picture.HasGraphic()) {
        AAIni::WriteFloat(aINI, s, QStringLiteral("PrintHeight"), PrintHeight);
        WritePicture(aINI, s, Picture);
    }
    aINI.WriteInteger(s, QStringLiteral("MaxHeight"), ImageMaxHeight);
    AAIni::WriteText(aINI, s, QStringLiteral("HeaderText"), HeaderText);
    AAIni::WriteText(aINI, s, QStringLiteral("Header"), Header);
    aINI.WriteInteger(s, QStringLiteral("SortOrder"), SortOrder);
    aINI.WriteInteger(s, QStringLiteral("Count"), Answers.Count());
    for (int j = 0; j < Answers.Count(); ++j) {
        const QString a = s + QStringLiteral("_%1").arg(j);
        const TAAAnswer* answer = Answers[j];
        aINI.WriteInteger(a, QStringLiteral("ID"), answer->ID);
        AAIni::WriteText(aINI, a, QStringLiteral("Text"), answer->Text);
        AAIni::WriteFloat(aINI, a, QStringLiteral("Value1"), answer->Value1);
        AAIni::WriteFloat(aINI, a, QStringLiteral("Value2"), answer->Value2);
        aINI.WriteInteger(a, QStringLiteral("SortOrder"), answer->SortOrder);
    }
}

TAAQuestion* TAAQuestions::Add()
{
    return Add(std::make_unique<TAAQuestion>());
}

TAAQuestion* TAAQuestions::Add(int aID, const QString& aNumber, int aSortOrder, const QString& aText)
{
    return Add(std::make_unique<TAAQuestion>(aID, aSortOrder, aText, aNumber));
}

TAAQuestion* TAAQuestions::Add(std::unique_ptr<TAAQuestion> aQuestion)
{
    TAAQuestion* p = Append(std::move(aQuestion));
    SortList();
    return p;
}

TAAQuestion* TAAQuestions::GetByID(int aID) const
{
    for (const auto& q : FItems)
        if (q->ID == aID)
            return q.get();
    return nullptr;
}

void TAAQuestions::GetAnswerByIdx(int aIndex, TAAQuestion*& aQuestion, TAAAnswer*& aAnswer) const
{
    aQuestion = nullptr;
    aAnswer = nullptr;
    if (aIndex < 0)
        return;
    int before = 0;
    for (const auto& q : FItems) {
        if (aIndex < before + q->Answers.Count()) {
            aQuestion = q.get();
            aAnswer = q->Answers[aIndex - before];
            return;
        }
        before += q->Answers.Count();
    }
}

int TAAQuestions::TotalAnswerCount() const
{
    int n = 0;
    for (const auto& q : FItems)
        n += q->Answers.Count();
    return n;
}

void TAAQuestions::GetScore(const QStringList& aAnswers, double& aScore1, double& aScore2) const
{
    aScore1 = 0;
    aScore2 = 0;
    for (const QString& line : aAnswers) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const int questionID = WholeNumber(line.left(eq));
        const TAAQuestion* q = questionID < 0 ? nullptr : GetByID(questionID);
        if (!q)
            continue;
        const int answerID = WholeNumber(line.mid(eq + 1));
        // A question shown but not answered ends the count.
        if (answerID < 0)
            return;
        if (const TAAAnswer* a = q->Answers.GetByID(answerID)) {
            aScore1 += a->Value1;
            aScore2 += a->Value2;
        }
    }
}

void TAAQuestions::MaxScore(double& aMax1, double& aMax2) const
{
    aMax1 = 0;
    aMax2 = 0;
    for (const auto& q : FItems) {
        aMax1 += q->Answers.MaxScore1();
        aMax2 += q->Answers.MaxScore2();
    }
}

void TAAQuestions::LoadFromINIFile(const TMemIniFile& aINI, int64_t* aPixelsLeft)
{
    Clear();
    const int count = aINI.ReadSectionCount(QStringLiteral("Questions"), QStringLiteral("Count"));
    for (int i = 0; i < count; ++i) {
        auto q = std::make_unique<TAAQuestion>();
        q->LoadFromINIFile(aINI, i, aPixelsLeft);
        Append(std::move(q));
    }
    SortList();
}

void TAAQuestions::SaveToINIFile(TMemIniFile& aINI) const
{
    aINI.WriteInteger(QStringLiteral("Questions"), QStringLiteral("Count"), Count());
    for (int i = 0; i < Count(); ++i)
        FItems[i]->SaveToINIFile(aINI, i);
}

// Footnotes and report texts

TAAFootnote::TAAFootnote(int aID, int aSortOrder, QString aText, QString aNumber)
    : ID(aID), Number(std::move(aNumber)), Text(std::move(aText))
{
    SortOrder = aSortOrder;
}

TAAFootnote* TAAFootnotes::Add()
{
    return Add(std::make_unique<TAAFootnote>());
}

TAAFootnote* TAAFootnotes::Add(int aID, int aSortOrder, const QString& aText, const QString& aNumber)
{
    return Add(std::make_unique<TAAFootnote>(aID, aSortOrder, aText, aNumber));
}

TAAFootnote* TAAFootnotes::Add(std::unique_ptr<TAAFootnote> aFootnote)
{
    TAAFootnote* p = Append(std::move(aFootnote));
    SortList();
    return p;
}

bool TAAReportData::HasHeader() const
{
    return !Header.join(QString()).trimmed().isEmpty();
}

void TAAReportData::LoadFromINIFile(const TMemIniFile& aINI, int64_t* aPixelsLeft)
{
    const QString s = QStringLiteral("ReportData");
    Header = AAIni::ReadLines(aINI, s, QStringLiteral("Header"));
    BeforeFooter = AAIni::ReadLines(aINI, s, QStringLiteral("BeforeFooter"));
    AfterFooter = AAIni::ReadLines(aINI, s, QStringLiteral("AfterFooter"));
    PortfolioHeader = AAIni::ReadLines(aINI, s, QStringLiteral("PortfolioHeader"));
    PortfolioFooter = AAIni::ReadLines(aINI, s, QStringLiteral("PortfolioFooter"));
    ReadPicture(aINI, QStringLiteral("ReportHeader"), HeaderPic, aPixelsLeft);
    ReadPicture(aINI, QStringLiteral("ReportFooter"), FooterPic, aPixelsLeft);
    Footers.Clear();
    const int count = aINI.ReadSectionCount(QStringLiteral("Footers"), QStringLiteral("Count"));
    for (int i = 0; i < count; ++i) {
        const QString f = QStringLiteral("Footer%1").arg(i);
        auto note = std::make_unique<TAAFootnote>();
        note->Number = AAIni::ReadText(aINI, f, QStringLiteral("Number"));
        note->Text = AAIni::ReadText(aINI, f, QStringLiteral("Text"));
        note->SortOrder = aINI.ReadInteger(f, QStringLiteral("SortOrder"), 0);
        Footers.Add(std::move(note));
    }
    Footers.SortList();
}

void TAAReportData::SaveToINIFile(TMemIniFile& aINI) const
{
    const QString s = QStringLiteral("ReportData");
    AAIni::WriteLines(aINI, s, QStringLiteral("Header"), Header);
    AAIni::WriteLines(aINI, s, QStringLiteral("BeforeFooter"), BeforeFooter);
    AAIni::WriteLines(aINI, s, QStringLiteral("AfterFooter"), AfterFooter);
    AAIni::WriteLines(aINI, s, QStringLiteral("PortfolioHeader"), PortfolioHeader);
    AAIni::WriteLines(aINI, s, QStringLiteral("PortfolioFooter"), PortfolioFooter);
    WritePicture(aINI, QStringLiteral("ReportHeader"), HeaderPic);
    WritePicture(aINI, QStringLiteral("ReportFooter"), FooterPic);
    aINI.WriteInteger(QStringLiteral("Footers"), QStringLiteral("Count"), Footers.Count());
    for (int i = 0; i < Footers.Count(); ++i) {
        const QString f = QStringLiteral("Footer%1").arg(i);
        AAIni::WriteText(aINI, f, QStringLiteral("Number"), Footers[i]->Number);
        AAIni::WriteText(aINI, f, QStringLiteral("Text"), Footers[i]->Text);
        aINI.WriteInteger(f, QStringLiteral("SortOrder"), Footers[i]->SortOrder);
    }
}

// Risk profiles

TAARiskPorfolioYearsOutPortfolio& TAASRiskProfileYearsOutPortfolios::Add(int aYearsOut, TAAPortfolio* aPortfolio)
{
    FItems.push_back({aYearsOut, aPortfolio});
    return FItems.back();
}

TAAPortfolio* TAASRiskProfileYearsOutPortfolios::GetByYearsOut(int aYears) const
{
    if (FItems.empty())
        return nullptr;
    if (aYears <= 0)
        return FItems.front().Portfolio;
    for (size_t i = 1; i < FItems.size(); ++i)
        if (FItems[i].YearsOut >= aYears)
            return FItems[i].Portfolio;
    return FItems.back().Portfolio;
}

QString TAASRiskProfileYearsOutPortfolios::GetRetireRORDesrip(int) const
{
    int leading = 0;
    while (leading < Count() && FItems[leading].YearsOut <= 0)
        ++leading;
    return leading == 1 ? RORText(FItems.front().Portfolio) : QStringLiteral("N/A");
}

QString TAASRiskProfileYearsOutPortfolios::GetPreRetireRORDescrip(int aYears) const
{
    if (FItems.empty())
        return QStringLiteral("N/A");
    const int last = Count() - 1;
    int start = 0;
    for (int i = 0; i <= last; ++i)
        if (FItems[i].YearsOut < aYears)
            start = i + 1;
    start = std::min(start, last);
    int first = 0;
    for (int i = 0; i <= last; ++i)
        if (FItems[i].YearsOut > 0) {
            first = i;
            break;
        }
    start = std::max(start, first);
    // Spans of one portfolio each, from today down to retirement; each span
    // names its rate and how long it lasts, the last one "until retirement".
    struct TSpan
    {
        const TAAPortfolio* Portfolio;
        int Years;
    };
    std::vector<TSpan> spans;
    int yearsLeft = aYears;
    for (int i = start; i >= first; --i) {
        const int lower = i > first ? FItems[i - 1].YearsOut : 0;
        const int years = std::max(0, yearsLeft - std::max(0, lower));
        if (spans.empty() || spans.back().Portfolio != FItems[i].Portfolio)
            spans.push_back({FItems[i].Portfolio, years});
        else
            spans.back().Years += years;
        yearsLeft = std::min(yearsLeft, std::max(0, lower));
    }
    if (spans.size() == 1)
        return RORText(spans.front().Portfolio) + QStringLiteral(" until retirement");
    QStringList parts;
    for (size_t i = 0; i + 1 < spans.size(); ++i)
        parts << QStringLiteral("%1 for %2").arg(RORText(spans[i].Portfolio),
                                                 GetYearsDescription(spans[i].Years, false, false, true));
    parts << QStringLiteral("and then %1 until retirement").arg(RORText(spans.back().Portfolio));
    return parts.join(QStringLiteral(", "));
}

TAARiskProfile::TAARiskProfile(TAAPortfolios* aPortfolios, int aID, QString aName, bool aDefault)
    : ID(aID), Name(std::move(aName)), FPortfolios(aPortfolios), FDefault(aDefault)
{
}

QString TAARiskProfile::PreRetireRORDescrip(int aYears) const
{
    return FProfiles.Count() == 0 ? QStringLiteral("N/A") : FProfiles.GetPreRetireRORDescrip(aYears);
}

QString TAARiskProfile::RetireRORDescrip(int aYears) const
{
    return FProfiles.Count() == 0 ? QStringLiteral("N/A") : FProfiles.GetRetireRORDesrip(aYears);
}

void TAARiskProfile::Assign(const TAARiskProfile& aSource)
{
    ID = aSource.ID;
    Name = aSource.Name;
    FDefault = aSource.FDefault;
    FProfiles.Clear();
    if (!FPortfolios) {
        const TAAPortfolios* src = aSource.FPortfolios;
        FOwnPortfolios = std::make_unique<TAAPortfolios>(src ? src->ModelType : aapmtNormal,
                                                         src ? src->StatsMethod : aasmNone,
                                                         src ? src->ScoringMethod : aasmStandard);
        FPortfolios = FOwnPortfolios.get();
    }
    if (aSource.FPortfolios && aSource.FPortfolios != FPortfolios)
        FPortfolios->Assign(*aSource.FPortfolios);
    for (int i = 0; i < aSource.FProfiles.Count(); ++i) {
        const TAARiskPorfolioYearsOutPortfolio& e = aSource.FProfiles[i];
        FProfiles.Add(e.YearsOut, e.Portfolio ? FPortfolios->GetByID(e.Portfolio->ID) : nullptr);
    }
}

void TAARiskProfile::Clear()
{
    ID = -1;
    Name.clear();
    FDefault = false;
    FProfiles.Clear();
    if (FOwnPortfolios)
        FOwnPortfolios->Clear();
}

void TAARiskProfile::LoadFromINIFile(const TMemIniFile& aINI, const TIntegerList& aYears, int aIndex)
{
    FProfiles.Clear();
    const QString grid = QStringLiteral("RiskProfileGrid%1").arg(aIndex);
    for (int j = 0; j < aYears.Count(); ++j) {
        const QString cell = aINI.ReadString(grid, QStringLiteral("Item%1").arg(j), QStringLiteral("Null")).trimmed();
        TAAPortfolio* p = nullptr;
        bool ok = false;
        const int id = cell.toInt(&ok);
        if (ok && FPortfolios)
            p = FPortfolios->GetByID(id);
        // A cell naming no portfolio keeps its column, so the later columns
        // keep their horizons.
        FProfiles.Add(aYears[j], p);
    }
}

void TAARiskProfile::SaveToINIFile(TMemIniFile& aINI, int aIndex) const
{
    const QString s = QStringLiteral("RiskProfile%1").arg(aIndex);
    aINI.WriteInteger(s, QStringLiteral("ID"), ID);
    aINI.WriteString(s, QStringLiteral("Name"), Name);
    aINI.WriteInteger(s, QStringLiteral("SortOrder"), SortOrder);
    aINI.WriteBool(s, QStringLiteral("Default"), FDefault);
    const QString grid = QStringLiteral("RiskProfileGrid%1").arg(aIndex);
    for (int j = 0; j < FProfiles.Count(); ++j)
        aINI.WriteString(grid, QStringLiteral("Item%1").arg(j),
                         FProfiles[j].Portfolio ? QString::number(FProfiles[j].Portfolio->ID) : QStringLiteral("Null"));
}

TAARiskProfile* TAARiskProfiles::Add(int aID, const QString& aName, bool aDefault, int aSortOrder)
{
    auto p = std::make_unique<TAARiskProfile>(FPortfolios, aID, aName, aDefault);
    p->SortOrder = aSortOrder;
    return Append(std::move(p));
}

TAARiskProfile* TAARiskProfiles::GetByID(int aID) const
{
    for (const auto& p : FItems)
        if (p->ID == aID)
            return p.get();
    return nullptr;
}

int TAARiskProfiles::DefaultID() const
{
    for (const auto& p : FItems)
        if (p->DefaultProfile())
            return p->ID;
    return -1;
}

int TAARiskProfiles::ColumnOf(int aYears) const
{
    for (int j = 0; j < Years.Count(); ++j)
        if (std::max(0, Years[j]) >= aYears)
            return j;
    return -1;
}

void TAARiskProfiles::GetRiskProfiles(std::vector<std::pair<QString, int>>& aTarget, int aYears, double aScore) const
{
    const int col = ColumnOf(aYears);
    if (col < 0)
        return;
    const auto portfolioAt = [col](const TAARiskProfile& aProfile) -> const TAAPortfolio* {
        return col < aProfile.Profiles().Count() ? aProfile.Profiles()[col].Portfolio : nullptr;
    };
    const auto listed = [&aTarget](int aID) {
        return std::any_of(aTarget.begin(), aTarget.end(), [aID](const auto& e) { return e.second == aID; });
    };
    std::vector<std::pair<QString, int>> candidates;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const TAARiskProfile& p = *FItems[i];
        const TAAPortfolio* r = portfolioAt(p);
        if (!r)
            continue;
        const bool inRange = (i == 0 && aScore <= r->High1) || (i == n - 1 && aScore > r->High1) ||
                             (r->Low1 <= aScore && aScore <= r->High1);
        if (inRange) {
            if (!listed(p.ID))
                aTarget.emplace_back(p.Name, p.ID);
            continue;
        }
        if (!aTarget.empty() || i == n - 1 || aScore <= r->High1)
            continue;
        const TAARiskProfile& q = *FItems[i + 1];
        const TAAPortfolio* rq = portfolioAt(q);
        if (!rq || aScore >= rq->Low1)
            continue;
        // In the gap between two ranges the nearer wins, the lower at equal distance.
        const TAARiskProfile& chosen = rq->Low1 - aScore < aScore - r->High1 ? q : p;
        candidates.emplace_back(chosen.Name, chosen.ID);
    }
    if (aTarget.empty() && !candidates.empty())
        aTarget = candidates;
}

void TAARiskProfiles::LoadFromINIFile(const TMemIniFile& aINI)
{
    Clear();
    Years.Clear();
    Active = aINI.ReadBool(PortfolioSection, QStringLiteral("HasRiskProfile"), Active);
    if (!Active)
        return;
    Years.SetCommaText(aINI.ReadString(RiskSection, QStringLiteral("YearsFromRetire"), QString()));
    const int count = aINI.ReadSectionCount(RiskSection, QStringLiteral("Count"));
    bool haveDefault = false;
    for (int i = 0; i < count; ++i) {
        const QString s = QStringLiteral("RiskProfile%1").arg(i);
        const bool flagged = aINI.ReadBool(s, QStringLiteral("Default"), false);
        TAARiskProfile* p = Add(aINI.ReadInteger(s, QStringLiteral("ID"), 0),
                                aINI.ReadString(s, QStringLiteral("Name"), QString()), flagged && !haveDefault,
                                aINI.ReadInteger(s, QStringLiteral("SortOrder"), i));
        haveDefault = haveDefault || flagged;
        p->LoadFromINIFile(aINI, Years, i);
    }
    SortList();
    if (!haveDefault && !IsEmpty())
        FItems.front()->SetDefaultProfile(true);
}

void TAARiskProfiles::SaveToINIFile(TMemIniFile& aINI)
{
    aINI.WriteBool(PortfolioSection, QStringLiteral("HasRiskProfile"), Active);
    aINI.WriteString(RiskSection, QStringLiteral("YearsFromRetire"), Years.CommaText());
    SortList();
    aINI.WriteInteger(RiskSection, QStringLiteral("Count"), Count());
    for (int i = 0; i < Count(); ++i)
        FItems[i]->SaveToINIFile(aINI, i);
}

// The questionnaire

TAAQuestionnaire::TAAQuestionnaire(int aID, QString aName, TAAPortfolioType aPortfolioMethod,
                                   TAAStatisticsMethod aStatsMethod, TAAScoringMethod aScoringMethod,
                                   QString aScore1Prefix, QString aScore2Prefix, bool aHasQuestionnaire)
    : ID(aID), Name(std::move(aName)), PortfolioMethod(aPortfolioMethod), ScoringMethod(aScoringMethod),
      StatsMethod(aStatsMethod), Score1Prefix(std::move(aScore1Prefix)), Score2Prefix(std::move(aScore2Prefix)),
      HasQuestionnaire(aHasQuestionnaire), Models(aPortfolioMethod, aStatsMethod, aScoringMethod), RiskProfiles(&Models)
{
}

QString TAAQuestionnaire::FormattedScore(double aScore1, double aScore2) const
{
    const QString first = (Score1Prefix + QLatin1Char(' ') + TrimmedValue(aScore1, 4)).trimmed();
    if (Models.ScoreModel == aapsmGrid && Models.GridData.UseDescripInSecondScore)
        return first + QStringLiteral(", ") + Models.GridData.SecondScoreDescrip(aScore2);
    if (ScoringMethod != aasmStandard)
        return first + QLatin1Char('/') + (Score2Prefix + QLatin1Char(' ') + TrimmedValue(aScore2, 4)).trimmed();
    return first;
}

void TAAQuestionnaire::GetIDsInRange(TIntegerList& aIDs, double aScore1, double aScore2) const
{
    // The printed "in range" list follows the rule the screen uses.
    for (const auto& p : Models)
        if (p->ScoreInRange(aScore1, aScore2))
            aIDs.Add(p->ID);
}

bool TAAQuestionnaire::FullyLoaded() const
{
    return PartsLoaded == 0 || (PartsLoaded & AAAllParts) == AAAllParts;
}

void TAAQuestionnaire::LoadMainFromINI(const TMemIniFile& aINI)
{
    ID = aINI.ReadInteger(MainSection, QStringLiteral("ID"), ID);
    Name = aINI.ReadString(MainSection, QStringLiteral("Name"), Name);
    Score1Prefix = aINI.ReadString(MainSection, QStringLiteral("Score1Prefix"), Score1Prefix);
    Score2Prefix = aINI.ReadString(MainSection, QStringLiteral("Score2Prefix"), Score2Prefix);
    PortfolioMethod = static_cast<TAAPortfolioType>(AAIni::ReadOrdinal(aINI, MainSection, QStringLiteral("PortfolioMethod"), 1, 0));
    StatsMethod = static_cast<TAAStatisticsMethod>(AAIni::ReadOrdinal(aINI, MainSection, QStringLiteral("StatsMethod"), 3, 0));
    ScoringMethod = static_cast<TAAScoringMethod>(AAIni::ReadOrdinal(aINI, MainSection, QStringLiteral("ScoringMethod"), 2, 0));
    HasQuestionnaire = aINI.ReadBool(MainSection, QStringLiteral("HasQuestionnaire"), true);
}

void TAAQuestionnaire::LoadFromINI(const TMemIniFile& aINI)
{
    LoadMainFromINI(aINI);
    Models.ModelType = PortfolioMethod;
    Models.StatsMethod = StatsMethod;
    Models.ScoringMethod = ScoringMethod;
    Models.LoadFromINIFile(aINI);
    int64_t pixelsLeft = TAAPicture::MaxTextPixels;
    Questions.LoadFromINIFile(aINI, &pixelsLeft);
    ReportData.LoadFromINIFile(aINI, &pixelsLeft);
    RiskProfiles.LoadFromINIFile(aINI);
    PartsLoaded = 0;
}

void TAAQuestionnaire::SaveToINI(TMemIniFile& aINI)
{
    aINI.WriteInteger(MainSection, QStringLiteral("ID"), ID);
    aINI.WriteString(MainSection, QStringLiteral("Name"), Name);
    aINI.WriteString(MainSection, QStringLiteral("Score1Prefix"), Score1Prefix);
    aINI.WriteString(MainSection, QStringLiteral("Score2Prefix"), Score2Prefix);
    aINI.WriteInteger(MainSection, QStringLiteral("PortfolioMethod"), PortfolioMethod);
    aINI.WriteInteger(MainSection, QStringLiteral("StatsMethod"), StatsMethod);
    aINI.WriteInteger(MainSection, QStringLiteral("ScoringMethod"), ScoringMethod);
    aINI.WriteBool(MainSection, QStringLiteral("HasQuestionnaire"), HasQuestionnaire);
    Models.SaveToINIFile(aINI);
    Questions.SaveToINIFile(aINI);
    ReportData.SaveToINIFile(aINI);
    RiskProfiles.SaveToINIFile(aINI);
}

namespace {

// The text of a questionnaire file, checked: an absent file is an empty text.
QByteArray ReadQuestionnaireFile(const QString& aFileName)
{
    QFile file(aFileName);
    if (!file.exists())
        return {};
    if (file.size() > TAAQuestionnaire::MaxFileSize)
        throw EFileError(QStringLiteral("The questionnaire file %1 is too large").arg(aFileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Unable to read the questionnaire file %1").arg(aFileName));
    return file.readAll();
}

} // namespace

void TAAQuestionnaire::LoadFromFile(const QString& aFileName)
{
    TMemIniFile ini;
    ini.LoadFromBytes(ReadQuestionnaireFile(aFileName));
    LoadFromINI(ini);
}

void TAAQuestionnaire::SaveToFile(const QString& aFileName)
{
    TMemIniFile ini;
    ini.LoadFromBytes(ReadQuestionnaireFile(aFileName));
    SaveToINI(ini);
    ini.SaveToFile(aFileName);
}

TAAQuestionnaire* TAAQuestionnaires::Add()
{
    return Add(std::make_unique<TAAQuestionnaire>());
}

TAAQuestionnaire* TAAQuestionnaires::Add(int aID, const QString& aName, TAAPortfolioType aPortfolioMethod,
                                         TAAStatisticsMethod aStatsMethod, TAAScoringMethod aScoringMethod,
                                         const QString& aScore1Prefix, const QString& aScore2Prefix,
                                         bool aHasQuestionnaire)
{
    return Add(std::make_unique<TAAQuestionnaire>(aID, aName, aPortfolioMethod, aStatsMethod, aScoringMethod,
                                                  aScore1Prefix, aScore2Prefix, aHasQuestionnaire));
}

TAAQuestionnaire* TAAQuestionnaires::Add(std::unique_ptr<TAAQuestionnaire> aQuestionnaire)
{
    FItems.push_back(std::move(aQuestionnaire));
    return FItems.back().get();
}

TAAQuestionnaire* TAAQuestionnaires::GetByID(int aID) const
{
    for (const auto& q : FItems)
        if (q->ID == aID)
            return q.get();
    return nullptr;
}

void TAAQuestionnaires::DeleteByID(int aID)
{
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if ((*it)->ID == aID) {
            FItems.erase(it);
            return;
        }
}

bool TAAQuestionnaires::GetIDAndNameFromINIFile(const QString& aFileName, int& aID, QString& aName)
{
    aID = 0;
    aName.clear();
    try {
        TMemIniFile ini;
        ini.LoadFromBytes(ReadQuestionnaireFile(aFileName));
        aID = ini.ReadInteger(MainSection, QStringLiteral("ID"), 0);
        aName = ini.ReadString(MainSection, QStringLiteral("Name"), QString());
        return true;
    } catch (const Exception&) {
        return false;
    }
}
