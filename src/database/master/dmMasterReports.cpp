#include "database/master/MasterServices.h"
#include "database/master/ReportHeaderData.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/SystemSetup.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/report/PipelineFieldTable.h"

#include <QHash>
#include <QImage>

#include <algorithm>

namespace {

QString OrNA(const QString& aText)
{
    return aText.isEmpty() ? QStringLiteral("N/A") : aText;
}

using TAnswer = std::function<QVariant()>;
using TAnswers = std::vector<std::pair<QString, TAnswer>>;

// The table of one header pipeline: its declared fields, each with its
// answer, then the answers the templates read by other names. A declared
// field without an answer raises here.
std::unique_ptr<TPipelineFieldTable> MakeHeaderTable(const QString& aPipeline, const TAnswers& aAnswers)
{
    QHash<QString, TAnswer> answers;
    for (const auto& [name, answer] : aAnswers)
        answers.insert(name.toLower(), answer);
    const auto field = [](const TAnswer& aAnswer) -> TPipelineFieldTable::TAnswer {
        if (!aAnswer)
            return {};
        return [aAnswer](int) { return aAnswer(); };
    };
    auto table = std::make_unique<TPipelineFieldTable>(aPipeline);
    for (const TReportPipelineField& f : FindReportPipeline(aPipeline)->Fields) {
        table->Field(f.Name, f.Type, f.Size, field(answers.value(f.Name.toLower())));
        if (f.MayBeEmpty)
            table->MayBeEmpty(f.Name);
    }
    for (const auto& [name, answer] : aAnswers)
        if (!table->Answers(name))
            table->Undeclared(name, TPipelineFieldType::pftString, field(answer));
    table->Check();
    return table;
}

TAnswer Null()
{
    return [] { return QVariant(); };
}

} // namespace

// ------------------------------------------------------------ value handlers

const TPipelineFieldTable* TdmMaster::HeaderTable(const QString& aPipeline) const
{
    if (FHeaderTables.empty()) {
        // Each answer reads the settings when asked: they are loaded again on a new login.
        const auto agent = [this](auto aAnswer) { return [this, aAnswer] { return QVariant(aAnswer(*FAgent)); }; };
        using A = TAgentSetup;
        TAnswers adviser = {
            {"FirstName", agent([](const A& a) { return a.FirstName(); })},
            {"LastName", agent([](const A& a) { return a.LastName(); })},
            {"FullName", agent([](const A& a) { return a.UseCompanyName ? a.CompanyName : a.FullName(); })},
            {"FullAddress", agent([](const A& a) { return a.FullAddress(); })},
            {"FullAddressMultiLine", agent([](const A& a) { return a.FullAddressMultiLine(); })},
            {"FullAddressOneLine", agent([](const A& a) { return a.FullAddressOneLine(); })},
            {"Address", agent([](const A& a) { return a.Address; })},
            {"City", agent([](const A& a) { return a.City; })},
            {"State", agent([](const A& a) { return a.State; })},
            {"Zip", agent([](const A& a) { return a.Zip; })},
            {"Phone", agent([](const A& a) { return a.Phone; })},
            {"EMail", agent([](const A& a) { return a.EMail(); })},
            {"Fax", agent([](const A& a) { return a.Fax; })},
            {"CityStateZip", agent([](const A& a) { return a.CityStateZip(); })},
            {"Carrier", agent([](const A& a) { return a.UseCompanyName ? QVariant() : QVariant(a.CompanyName); })},
            {"NameAndContactInfo", agent([](const A& a) { return a.NameAndContactInfoMultiLine(); })},
            {"PhoneDescrip", agent([](const A& a) { return a.Phone.trimmed().isEmpty() ? QString() : QStringLiteral("p: ") + a.Phone; })},
            {"FaxDescrip", agent([](const A& a) { return a.Fax.trimmed().isEmpty() ? QString() : QStringLiteral("f: ") + a.Fax; })},
            {"AdvisorTitle", Null()},
            {"AdvisorLicenseID", Null()},
            {"DBA", Null()},
            {"BrennickCoverFooter", Null()},
            {"PhoneInfo", agent([this](const A& a) -> QVariant {
                 const bool showFax = FReportSetup->CoverHasFaxNumber && !a.Fax.trimmed().isEmpty();
                 if (a.Phone.trimmed().isEmpty())
                     return showFax ? QVariant(QStringLiteral("f: ") + a.Fax) : QVariant();
                 if (showFax)
                     return QStringLiteral("p: ") + a.Phone + QStringLiteral("\r\nf: ") + a.Fax;
                 return a.Phone;
             })},
        };
        // The profile's stored columns that no answer above reads say so.
        for (const char* stored : {"AGENT_ID", "FIRST_NAME", "LAST_NAME", "REFNO", "SETTINGS"})
            adviser.emplace_back(QLatin1String(stored), [stored] { return QVariant(QStringLiteral("plAgent:ERROR: ") + QLatin1String(stored)); });
        FHeaderTables.push_back(MakeHeaderTable(QStringLiteral("plAgent"), adviser));

        const auto reports = [this](auto aAnswer) { return [this, aAnswer] { return QVariant(aAnswer(*FReportSetup)); }; };
        using R = TReportsSetup;
        FHeaderTables.push_back(MakeHeaderTable(
            QStringLiteral("plZARQConfig"),
            {{"ReportCaption", [this] { return QVariant(FReportCaption); }},
             {"Circular230Disclosure", [] { return QVariant(QString()); }},
             {"GeneralDisclaimer", [] { return QVariant(QString()); }},
             {"ShowCoverFooter", reports([](const R& r) { return r.ShowCustomCoverDisclaimer; })},
             {"CoverFooter", reports([this](const R& r) {
                  const TSystemCompliance& c = FSystemSetup->Compliance();
                  if (c.HasCoverDisclaimer())
                      return c.AllowCustomFooterDisclaimers() && r.ShowCustomCoverDisclaimer ? r.CustomCoverDisclaimer : c.CoverDisclaimer();
                  return r.ShowCustomCoverDisclaimer ? r.CustomCoverDisclaimer : QString();
              })},
             {"FooterNotation", [] { return QVariant(QStringLiteral("**** REASSIGN **** ")); }},
             {"ReportPrintDateTime", [] { return QVariant(QStringLiteral("****No Used Any More****")); }},
             {"DisclaimerRefNo", [this] {
                  return OnGetDisclaimerPageFieldValue ? OnGetDisclaimerPageFieldValue(QStringLiteral("DisclaimerRefNo")) : QVariant();
              }}}));

        TAnswers disclaimer = {
            {"PageDisclaimerHeader", reports([](const R& r) {
                 return r.UseDefaultPageDisclaimer ? QStringLiteral("Disclaimer") : r.CustomPageDisclaimerHeader;
             })},
            {"PageDisclaimer", [this] { return QVariant(FPageDisclaimer.join(QStringLiteral("\r\n"))); }}};
        // The disclaimer page's colours and lines are declared for its templates and answer nothing.
        for (const char* name : {"CS_ID", "ReportTitleColor", "PrimaryHeaderFontColor", "PrimaryHeaderBackColor",
                                 "SecondaryHeaderFontColor", "SecondaryHeaderBackColor", "TertiaryHeaderFontColor",
                                 "TertiaryHeaderBackColor", "LineColor", "DataBackColor", "DataFontColor", "InternalLine",
                                 "ExternalLine", "RowAltColor", "ReportSubTitleColor"})
            disclaimer.emplace_back(QLatin1String(name), Null());
        FHeaderTables.push_back(MakeHeaderTable(QStringLiteral("plReportConfig"), disclaimer));

        TAnswers cover;
        for (const TReportPipelineField& f : FindReportPipeline(QStringLiteral("plClientCover"))->Fields)
            cover.emplace_back(f.Name, [this, name = f.Name] { return plClientCoverGetFieldValue(name); });
        FHeaderTables.push_back(MakeHeaderTable(QStringLiteral("plClientCover"), cover));

        const auto def = [this](auto aAnswer) { return [this, aAnswer] { return QVariant(aAnswer(*FReportDef)); }; };
        using D = TReportDef;
        TAnswers layout;
        const std::pair<const char*, int D::*> colours[] = {
            {"CaptionFontColor", &D::CaptionFontColor}, {"TitleFontColor", &D::TitleFontColor},
            {"HeaderFontColor", &D::HeaderFontColor}, {"SubHeaderFontColor", &D::SubHeaderFontColor},
            {"TeriaryFontColor", &D::TeriaryFontColor}, {"CaptionLineColor", &D::CaptionLineColor},
            {"TitleLineColor", &D::TitleLineColor}, {"VertLineColor", &D::VertLineColor},
            {"HorzLineColor", &D::HorzLineColor}, {"FooterLineColor", &D::FooterLineColor},
            {"FooterFontColor", &D::FooterFontColor}, {"ShadePrimaryColor", &D::ShadePrimaryColor},
            {"ShadeSecondaryColor", &D::ShadeSecondaryColor}, {"GridGroupHeaderFontColor", &D::GridGroupHeaderFontColor},
            {"GridHeaderFontColor", &D::GridHeaderFontColor}, {"GridAltRowBackColor", &D::GridAltRowBackColor},
            {"TeriaryGradiantStartColor", &D::TeriaryGradiantStart}};
        for (const auto& [name, colour] : colours)
            layout.emplace_back(QLatin1String(name), def([colour = colour](const D& d) { return d.*colour; }));
        layout.insert(layout.end(),
                      {{"TitleBottomOffset", def([](const D& d) { return d.TitleBottomOffset; })},
                       {"ContentBtmOffset", def([](const D& d) { return d.ContentBtmOffset; })},
                       {"HorzLineBtmOffset", def([](const D& d) { return d.HorzLineBtmOffset; })},
                       {"FooterNotation1", [this] { return QVariant(FReportFooterNotation1); }},
                       {"FooterNotation2", [this] { return QVariant(FReportFooterNotation2); }},
                       {"Copyright", [] { return QVariant(ReportCopyrightNotice()); }},
                       {"HasBranding", [this] { return QVariant(HasReportLogo()); }},
                       // The logo is a picture (plReportDefGetFieldAsPicture), not a value.
                       {"ReportBranding", Null()},
                       {"HeaderFooterHMargin", [] { return QVariant(0.2); }},
                       {"FooterShowContinue", reports([](const R& r) { return r.FooterShowContinue; })},
                       {"FooterContinuePos", reports([](const R& r) { return int(r.FooterContinueLocation); })}});
        FHeaderTables.push_back(MakeHeaderTable(QStringLiteral("plReportDef"), layout));
    }
    for (const auto& table : FHeaderTables)
        if (table->Pipeline().compare(aPipeline, Qt::CaseInsensitive) == 0)
            return table.get();
    return nullptr;
}

QVariant TdmMaster::plAgentGetFieldValue(const QString& aFieldName) const
{
    return ReportPipelineValue(QStringLiteral("plAgent"), aFieldName);
}

QVariant TdmMaster::plZARQConfigGetFieldValue(const QString& aFieldName) const
{
    return ReportPipelineValue(QStringLiteral("plZARQConfig"), aFieldName);
}

QVariant TdmMaster::plReportConfigGetFieldValue(const QString& aFieldName) const
{
    return ReportPipelineValue(QStringLiteral("plReportConfig"), aFieldName);
}

QVariant TdmMaster::plClientCoverGetFieldValue(const QString& aFieldName) const
{
    if (OnGetCoverPageFieldValue) {
        const QVariant answer = OnGetCoverPageFieldValue(aFieldName);
        if (answer.isValid() && !answer.isNull())
            return answer;
    }
    QVariant result;
    for (const TReportPipelineField& f : FindReportPipeline(QStringLiteral("plClientCover"))->Fields) {
        if (f.Name.compare(aFieldName, Qt::CaseInsensitive) != 0)
            continue;
        const TFBDataSet& ds = f.Tag == 1 ? *FClient : *FMaster;
        if (!ds.Active() || (ds.IsEmpty() && ds.State() != TDataSetState::dsInsert))
            continue;
        if (const TFBField* field = ds.FindField(aFieldName))
            result = field->IsNull() ? QVariant() : field->AsVariant();
    }
    return result;
}

QVariant TdmMaster::plReportDefGetFieldValue(const QString& aFieldName) const
{
    return ReportPipelineValue(QStringLiteral("plReportDef"), aFieldName);
}

const QImage* TdmMaster::plReportDefGetFieldAsPicture(const QString& aFieldName) const
{
    return aFieldName.compare(QLatin1String("ReportBranding"), Qt::CaseInsensitive) == 0 && HasReportLogo() ? FpicReportLogo.get()
                                                                                                            : nullptr;
}

bool TdmMaster::HasReportLogo() const
{
    return !FpicReportLogo->isNull();
}

QVariant TdmMaster::ReportPipelineValue(const QString& aPipeline, const QString& aFieldName) const
{
    if (const TPipelineFieldTable* table = HeaderTable(aPipeline); table && table->Answers(aFieldName))
        return table->Value(0, aFieldName);
    // An adviser field nobody answers prints its name, so the template's mistake shows.
    if (aPipeline.compare(QLatin1String("plAgent"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("plAgent:ERROR: ") + aFieldName;
    // The printing window may answer further cover fields.
    if (aPipeline.compare(QLatin1String("plClientCover"), Qt::CaseInsensitive) == 0)
        return plClientCoverGetFieldValue(aFieldName);
    return {};
}

// ------------------------------------------------------------ before printing

void TdmMaster::PreparePrint()
{
    FPageDisclaimer.clear();
    const TReportsSetup& r = *FReportSetup;
    QString source;
    if (r.DisclaimerPageInclusion == dpoDoNotShow)
        source.clear();
    else if (r.UseDefaultPageDisclaimer)
        source = DefaultPageDisclaimerText();
    else
        source = QString::fromUtf8(r.CustomPageDisclaimerText);
    if (source.isEmpty())
        return;

    const TAgentSetup& a = *FAgent;
    QString bdAddress = a.BDAddress;
    if (bdAddress.isEmpty()) {
        const QString address = a.Address.trimmed().replace(QStringLiteral("\r\n"), QStringLiteral(", "))
                                    .replace(u'\r', QStringLiteral(", "))
                                    .replace(u'\n', QStringLiteral(", "))
                                    .trimmed();
        bdAddress = !address.isEmpty() && !a.City.isEmpty() && !a.State.isEmpty() && !a.Zip.isEmpty()
            ? QStringLiteral("%1, %2, %3  %4").arg(address, a.City, a.State, a.Zip)
            : QStringLiteral("N/A");
    }
    const std::pair<QString, QString> vars[] = {
        {QStringLiteral("%DefaultFont%"), QStringLiteral("DefaultFont \"Name=%1\" Size=%2").arg(QStringLiteral("Segoe UI")).arg(8)},
        {QStringLiteral("%ZARQ_LONG%"), QStringLiteral("The Zarq Planning Suite")},
        {QStringLiteral("%ZARQ%"), QStringLiteral("ZARQ")},
        {QStringLiteral("%BrokerDealer%"), OrNA(!a.BDName.isEmpty() ? a.BDName : a.CompanyName)},
        {QStringLiteral("%BDAddress%"), bdAddress},
        {QStringLiteral("%BDPhone%"), OrNA(!a.BDPhone.isEmpty() ? a.BDPhone : a.Phone)},
        {QStringLiteral("%BDWebSite%"), OrNA(a.BDWebsite)},
    };
    QString text = source;
    for (const auto& [macro, value] : vars)
        text.replace(macro, value, Qt::CaseInsensitive);
    if (MasterServices().PrepareRichText)
        text = MasterServices().PrepareRichText(text);
    FPageDisclaimer = text.split(QStringLiteral("\n"));
    for (QString& line : FPageDisclaimer)
        if (line.endsWith(u'\r'))
            line.chop(1);
}

void TdmMaster::BeforePrint()
{
    FReportCaption.clear();
    PostClientSpouseDS();
    *FReportDef = FReportSetup->ReportDefs.ActiveDef();
    if (MasterServices().ClearReportVariables)
        MasterServices().ClearReportVariables();

    *FpicReportLogo = QImage();
    if (FReportSetup->HeaderImageVisible && !FReportSetup->HeaderImage.isEmpty()) {
        QImage image = QImage::fromData(FReportSetup->HeaderImage);
        if (image.width() > 0 && image.height() > 0)
            *FpicReportLogo = std::move(image);
    }

    FReportFooterNotation1.clear();
    FReportFooterNotation2.clear();
    if (FReportSetup->UseCustomFooterDisclaimer) {
        FReportFooterNotation1 = FReportSetup->CustomPageFooterLine1;
        FReportFooterNotation2 = FReportSetup->CustomPageFooterLine2;
    } else if (FSystemSetup->Compliance().Company() == ccKDV) {
        // Printed on two lines.
        FReportFooterNotation1 = FSystemSetup->Compliance().CoverDisclaimer().replace(QStringLiteral(" - "), QStringLiteral("\r"));
    }
}
