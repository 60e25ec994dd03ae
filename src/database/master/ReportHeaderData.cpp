#include "database/master/ReportHeaderData.h"

#include <QFile>

#include <mutex>

namespace {

using T = TPipelineFieldType;

TReportPipelineField F(const char* aName, T aType, int aSize = 0)
{
    TReportPipelineField f;
    f.Name = QLatin1String(aName);
    f.Type = aType;
    f.Size = aSize;
    return f;
}

QList<TReportPipeline> MakePipelines()
{
    QList<TReportPipeline> list;
    list.append({QStringLiteral("plMaster"), QStringLiteral("dsMaster"), 0, {}});
    list.append({QStringLiteral("plClient"), QStringLiteral("dsClient"), 0, {}});
    list.append({QStringLiteral("plSpouse"), QStringLiteral("dsSpouse"), 0, {}});

    TReportPipeline agent{QStringLiteral("plAgent"), {}, 99999999, {}};
    agent.Fields = {F("AGENT_ID", T::pftInteger), F("FIRST_NAME", T::pftString, 50), F("LAST_NAME", T::pftString, 50),
                    F("REFNO", T::pftString, 20), F("CARRIER", T::pftString, 40), F("ADDRESS", T::pftString, 40),
                    F("CITY", T::pftString, 40), F("STATE", T::pftString, 2), F("ZIP", T::pftString, 10),
                    F("EMAIL", T::pftString, 50), F("PHONE", T::pftString, 20), F("FAX", T::pftString, 20),
                    F("SETTINGS", T::pftMemo), F("CityStateZip", T::pftString, 100), F("FullName", T::pftString, 50),
                    F("PhoneDescrip", T::pftString, 10), F("FaxDescrip", T::pftString, 10), F("FullAddress", T::pftMemo),
                    F("NameAndContactInfo", T::pftMemo), F("PhoneInfo", T::pftMemo),
                    F("FullAddressMultiLine", T::pftMemo), F("FullAddressOneLine", T::pftString, 10),
                    F("AdvisorTitle", T::pftString, 10), F("AdvisorLicenseID", T::pftString, 10),
                    F("DBA", T::pftString, 10), F("BrennickCoverFooter", T::pftMemo)};
    agent.Fields[0].RightAligned = true;
    // The four hidden fields always answer Null.
    for (int i = agent.Fields.size() - 4; i < agent.Fields.size(); ++i) {
        agent.Fields[i].Visible = false;
        agent.Fields[i].MayBeEmpty = true;
    }
    // An adviser who has not entered a profile has nothing to print under "Prepared by",
    // and one without a company, address, phone or fax has none of those lines.
    for (const char* name : {"NameAndContactInfo", "CARRIER", "ADDRESS", "CITY", "STATE", "ZIP", "EMAIL", "PHONE",
                             "FAX", "CityStateZip", "FullName", "PhoneDescrip", "FaxDescrip", "FullAddress",
                             "PhoneInfo", "FullAddressMultiLine", "FullAddressOneLine"})
        for (auto& f : agent.Fields)
            if (f.Name == QLatin1String(name))
                f.MayBeEmpty = true;
    list.append(agent);

    TReportPipeline zarq{QStringLiteral("plZARQConfig"), {}, 99999999,
                         {F("Circular230Disclosure", T::pftString, 10), F("GeneralDisclaimer", T::pftMemo),
                          F("CoverFooter", T::pftMemo), F("ShowCoverFooter", T::pftBoolean), F("FooterNotation", T::pftMemo),
                          F("ReportPrintDateTime", T::pftString, 10), F("DisclaimerRefNo", T::pftString, 10),
                          F("ReportCaption", T::pftString, 10)}};
    // Both answer an empty text; the cover footer is empty without a cover disclaimer, and the
    // caption is emptied before the reports are generated.
    zarq.Fields[0].MayBeEmpty = true;
    zarq.Fields[1].MayBeEmpty = true;
    zarq.Fields[2].MayBeEmpty = true;
    zarq.Fields[7].MayBeEmpty = true;
    list.append(zarq);

    TReportPipeline config{QStringLiteral("plReportConfig"), {}, 99999999, {}};
    for (const char* name : {"CS_ID", "ReportTitleColor", "PrimaryHeaderFontColor", "PrimaryHeaderBackColor",
                             "SecondaryHeaderFontColor", "SecondaryHeaderBackColor", "TertiaryHeaderFontColor",
                             "TertiaryHeaderBackColor", "LineColor", "DataBackColor", "DataFontColor"})
        config.Fields.append(F(name, T::pftInteger));
    config.Fields.append({F("InternalLine", T::pftBoolean), F("ExternalLine", T::pftBoolean),
                          F("RowAltColor", T::pftInteger), F("ReportSubTitleColor", T::pftInteger),
                          F("PageDisclaimer", T::pftMemo), F("PageDisclaimerHeader", T::pftString, 10)});
    // Only the disclaimer and its header answer; the colours and lines are Null.
    for (int i = 0; i < config.Fields.size() - 2; ++i)
        config.Fields[i].MayBeEmpty = true;
    list.append(config);

    TReportPipeline cover{QStringLiteral("plClientCover"), {}, 99999999,
                          {F("ClientAndSpouseName", T::pftString, 10), F("FullAddress", T::pftMemo),
                           F("EMail", T::pftString, 10), F("HomePhone", T::pftString, 10),
                           F("ClientEmployer", T::pftString, 10)}};
    cover.Fields[2].Tag = 1;
    cover.Fields[4].Tag = 2;
    // A client may have no address, e-mail or phone on file; the employer comes only from
    // a calculator window that supplies cover values.
    for (int i = 1; i < cover.Fields.size(); ++i)
        cover.Fields[i].MayBeEmpty = true;
    list.append(cover);

    TReportPipeline def{QStringLiteral("plReportDef"), {}, 1, {}};
    for (const char* name : {"CaptionFontColor", "TitleFontColor", "HeaderFontColor", "SubHeaderFontColor", "TeriaryFontColor"})
        def.Fields.append(F(name, T::pftInteger));
    def.Fields.append({F("ContentBtmOffset", T::pftFloat), F("HorzLineBtmOffset", T::pftFloat)});
    for (const char* name : {"CaptionLineColor", "TitleLineColor", "VertLineColor", "HorzLineColor", "FooterLineColor",
                             "FooterFontColor", "ShadePrimaryColor", "ShadeSecondaryColor", "GridGroupHeaderFontColor",
                             "GridHeaderFontColor"})
        def.Fields.append(F(name, T::pftInteger));
    def.Fields.append({F("HasBranding", T::pftBoolean), F("ReportBranding", T::pftPicture),
                       F("FooterNotation1", T::pftString), F("FooterNotation2", T::pftString),
                       F("Copyright", T::pftString), F("TitleBottomOffset", T::pftFloat),
                       F("HeaderFooterHMargin", T::pftFloat), F("FooterShowContinue", T::pftBoolean),
                       F("FooterContinuePos", T::pftInteger), F("GridAltRowBackColor", T::pftInteger),
                       F("TeriaryGradiantStartColor", T::pftInteger)});
    for (auto& f : def.Fields) {
        if (f.Name == QLatin1String("FooterNotation1"))
            f.RightAligned = true;
        // The logo is read as a picture; as a value it is Null. The footer lines are
        // empty unless the settings give custom lines or the compliance profile one.
        if (f.Name == QLatin1String("ReportBranding") || f.Name == QLatin1String("FooterNotation1") ||
            f.Name == QLatin1String("FooterNotation2"))
            f.MayBeEmpty = true;
    }
    list.append(def);
    return list;
}

} // namespace

const QList<TReportPipeline>& ReportHeaderPipelines()
{
    static const QList<TReportPipeline> pipelines = MakePipelines();
    return pipelines;
}

const TReportPipeline* FindReportPipeline(const QString& aName)
{
    for (const TReportPipeline& p : ReportHeaderPipelines())
        if (p.Name.compare(aName, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QString DefaultPageDisclaimerText()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(reportheader); });
    QFile f(QStringLiteral(":/reports/DefaultPageDisclaimer.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString ReportCopyrightNotice()
{
    return QStringLiteral("Copyright \u00A9 Marrowind, Inc. All rights reserved.");
}
