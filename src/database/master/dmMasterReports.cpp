#include "database/master/MasterServices.h"
#include "database/master/ReportHeaderData.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/SystemSetup.h"
#include "platform/firebird/FBDataSet.h"

#include <QImage>

namespace {

bool Is(const QString& aName, const char* aWanted)
{
    return aName.compare(QLatin1String(aWanted), Qt::CaseInsensitive) == 0;
}

QString OrNA(const QString& aText)
{
    return aText.isEmpty() ? QStringLiteral("N/A") : aText;
}

} // namespace

// ------------------------------------------------------------ value handlers

QVariant TdmMaster::plAgentGetFieldValue(const QString& aFieldName) const
{
    const TAgentSetup& a = *FAgent;
    const QString& n = aFieldName;
    if (Is(n, "FirstName"))
        return a.FirstName();
    if (Is(n, "LastName"))
        return a.LastName();
    if (Is(n, "FullName"))
        return a.UseCompanyName ? a.CompanyName : a.FullName();
    if (Is(n, "FullAddress"))
        return a.FullAddress();
    if (Is(n, "FullAddressMultiLine"))
        return a.FullAddressMultiLine();
    if (Is(n, "FullAddressOneLine"))
        return a.FullAddressOneLine();
    if (Is(n, "Address"))
        return a.Address;
    if (Is(n, "City"))
        return a.City;
    if (Is(n, "State"))
        return a.State;
    if (Is(n, "Zip"))
        return a.Zip;
    if (Is(n, "Phone"))
        return a.Phone;
    if (Is(n, "EMail"))
        return a.EMail();
    if (Is(n, "Fax"))
        return a.Fax;
    if (Is(n, "CityStateZip"))
        return a.CityStateZip();
    if (Is(n, "Carrier"))
        return a.UseCompanyName ? QVariant() : QVariant(a.CompanyName);
    if (Is(n, "NameAndContactInfo"))
        return a.NameAndContactInfoMultiLine();
    if (Is(n, "PhoneDescrip"))
        return a.Phone.trimmed().isEmpty() ? QString() : QStringLiteral("p: ") + a.Phone;
    if (Is(n, "FaxDescrip"))
        return a.Fax.trimmed().isEmpty() ? QString() : QStringLiteral("f: ") + a.Fax;
    if (Is(n, "AdvisorTitle") || Is(n, "AdvisorLicenseID") || Is(n, "DBA") || Is(n, "BrennickCoverFooter"))
        return {};
    if (Is(n, "PhoneInfo")) {
        const bool showFax = FReportSetup->CoverHasFaxNumber && !a.Fax.trimmed().isEmpty();
        if (a.Phone.trimmed().isEmpty())
            return showFax ? QVariant(QStringLiteral("f: ") + a.Fax) : QVariant();
        if (showFax)
            return QStringLiteral("p: ") + a.Phone + QStringLiteral("\r\nf: ") + a.Fax;
        return a.Phone;
    }
    return QStringLiteral("plAgent:ERROR: ") + aFieldName;
}

QVariant TdmMaster::plZARQConfigGetFieldValue(const QString& aFieldName) const
{
    const TReportsSetup& r = *FReportSetup;
    const QString& n = aFieldName;
    if (Is(n, "ReportCaption"))
        return FReportCaption;
    if (Is(n, "Circular230Disclosure") || Is(n, "GeneralDisclaimer"))
        return QString();
    if (Is(n, "ShowCoverFooter"))
        return r.ShowCustomCoverDisclaimer;
    if (Is(n, "CoverFooter")) {
        const TSystemCompliance& c = FSystemSetup->Compliance();
        if (c.HasCoverDisclaimer())
            return c.AllowCustomFooterDisclaimers() && r.ShowCustomCoverDisclaimer ? r.CustomCoverDisclaimer
                                                                                   : c.CoverDisclaimer();
        return r.ShowCustomCoverDisclaimer ? r.CustomCoverDisclaimer : QString();
    }
    if (Is(n, "FooterNotation"))
        return QStringLiteral("**** REASSIGN **** ");
    if (Is(n, "ReportPrintDateTime"))
        return QStringLiteral("****No Used Any More****");
    if (Is(n, "DisclaimerRefNo"))
        return OnGetDisclaimerPageFieldValue ? OnGetDisclaimerPageFieldValue(aFieldName) : QVariant();
    return {};
}

QVariant TdmMaster::plReportConfigGetFieldValue(const QString& aFieldName) const
{
    if (Is(aFieldName, "PageDisclaimerHeader"))
        return FReportSetup->UseDefaultPageDisclaimer ? QStringLiteral("Disclaimer")
                                                      : FReportSetup->CustomPageDisclaimerHeader;
    if (Is(aFieldName, "PageDisclaimer"))
        return FPageDisclaimer.join(QStringLiteral("\r\n"));
    return {};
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
    const TReportDef& d = *FReportDef;
    const QString& n = aFieldName;
    const std::pair<const char*, int> colours[] = {
        {"CaptionFontColor", d.CaptionFontColor}, {"TitleFontColor", d.TitleFontColor},
        {"HeaderFontColor", d.HeaderFontColor}, {"SubHeaderFontColor", d.SubHeaderFontColor},
        {"TeriaryFontColor", d.TeriaryFontColor}, {"CaptionLineColor", d.CaptionLineColor},
        {"TitleLineColor", d.TitleLineColor}, {"VertLineColor", d.VertLineColor},
        {"HorzLineColor", d.HorzLineColor}, {"FooterLineColor", d.FooterLineColor},
        {"FooterFontColor", d.FooterFontColor}, {"ShadePrimaryColor", d.ShadePrimaryColor},
        {"ShadeSecondaryColor", d.ShadeSecondaryColor}, {"GridGroupHeaderFontColor", d.GridGroupHeaderFontColor},
        {"GridHeaderFontColor", d.GridHeaderFontColor}, {"GridAltRowBackColor", d.GridAltRowBackColor},
        {"TeriaryGradiantStartColor", d.TeriaryGradiantStart}};
    for (const auto& [name, value] : colours)
        if (Is(n, name))
            return value;
    if (Is(n, "TitleBottomOffset"))
        return d.TitleBottomOffset;
    if (Is(n, "ContentBtmOffset"))
        return d.ContentBtmOffset;
    if (Is(n, "HorzLineBtmOffset"))
        return d.HorzLineBtmOffset;
    if (Is(n, "FooterNotation1"))
        return FReportFooterNotation1;
    if (Is(n, "FooterNotation2"))
        return FReportFooterNotation2;
    if (Is(n, "Copyright"))
        return ReportCopyrightNotice();
    if (Is(n, "HasBranding"))
        return HasReportLogo();
    if (Is(n, "HeaderFooterHMargin"))
        return 0.2;
    if (Is(n, "FooterShowContinue"))
        return FReportSetup->FooterShowContinue;
    if (Is(n, "FooterContinuePos"))
        return int(FReportSetup->FooterContinueLocation);
    return {};
}

const QImage* TdmMaster::plReportDefGetFieldAsPicture(const QString& aFieldName) const
{
    return Is(aFieldName, "ReportBranding") && HasReportLogo() ? FpicReportLogo.get() : nullptr;
}

bool TdmMaster::HasReportLogo() const
{
    return !FpicReportLogo->isNull();
}

QVariant TdmMaster::ReportPipelineValue(const QString& aPipeline, const QString& aFieldName) const
{
    if (Is(aPipeline, "plAgent"))
        return plAgentGetFieldValue(aFieldName);
    if (Is(aPipeline, "plZARQConfig"))
        return plZARQConfigGetFieldValue(aFieldName);
    if (Is(aPipeline, "plReportConfig"))
        return plReportConfigGetFieldValue(aFieldName);
    if (Is(aPipeline, "plClientCover"))
        return plClientCoverGetFieldValue(aFieldName);
    if (Is(aPipeline, "plReportDef"))
        return plReportDefGetFieldValue(aFieldName);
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
