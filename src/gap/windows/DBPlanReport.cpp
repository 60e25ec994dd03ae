#include "gap/windows/DBPlanReport.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"

namespace {

// One of the report data's pipelines: its fields and answers are the data's
// table of it; its count follows the data as prepared.
class TDBActRptPipeline : public TDataPipeline
{
public:
    TDBActRptPipeline(const TdmDBActReporting& aData, QString aName) : FData(aData), FName(std::move(aName)) {}
    QString Name() const override { return FName; }
    int RecordCount() const override { return FData.RecordCount(FName); }
    QVariant Value(int aRecord, const QString& aField) const override { return FData.FieldValue(FName, aRecord, aField); }
    QList<TReportPipelineField> Fields() const override
    {
        const TPipelineFieldTable* table = FData.Table(FName);
        return table ? table->Declared() : QList<TReportPipelineField>();
    }
    bool IsJustInTime() const override { return true; }

private:
    const TdmDBActReporting& FData;
    QString FName;
};

} // namespace

TDBPlanReport::TDBPlanReport(TRetireCalcs& aCalcs) : FSource(aCalcs), FReport(FSource.Data())
{
    FSource.Data().SetTextConverter(&TDBPlanReport::TaggedTextToHtml);
    const TdmDBActReporting& data = FSource.Data();
    for (const char* name : {"plDBRptAccounts", "plDBRptActInfo", "plDBRpt1Column", "plDBRpt2Column", "plDBRpt3Column"})
        FPipelines.push_back(std::make_shared<TDBActRptPipeline>(data, QLatin1String(name)));
}

TDBPlanReport::~TDBPlanReport() = default;

bool TDBPlanReport::Offer(std::unique_ptr<TDBPlanReport>& aReport, TRetireCalcs& aCalcs)
{
    if (aReport) {
        aReport->FSource.Data().DBActs().clear();
        aReport->FOffered = false;
    }
    const bool anyDB = aCalcs.Client().PensionActType() == pptDB ||
                       (aCalcs.HasSpouse() && aCalcs.Spouse().PensionActType() == pptDB);
    if (!anyDB)
        return false;
    if (!aReport)
        aReport = std::make_unique<TDBPlanReport>(aCalcs);
    return aReport->Prepare();
}

bool TDBPlanReport::Prepare()
{
    FSource.Prepare();
    FOffered = true;
    return FSource.AccountCount() > 0;
}

QString TDBPlanReport::TaggedTextToHtml(const QString& aText)
{
    QString html = aText.toHtmlEscaped();
    html.replace(QLatin1String("&lt;highlight&gt;"), QLatin1String("<b>"), Qt::CaseInsensitive);
    html.replace(QLatin1String("&lt;/highlight&gt;"), QLatin1String("</b>"), Qt::CaseInsensitive);
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

QString TDBPlanReport::ItemTableHtml(int aItem) const
{
    const TDBActReportItems& items = FReport.Items();
    if (aItem < 0 || aItem >= items.Count())
        return {};
    const TDBActReportItem& item = items.Items(aItem);
    const TDBRptClmValuesList* rows = item.ColumnSubItems();
    const int pairs = item.SubClmsCount();
    if (!rows || pairs < 1 || pairs > 3 || rows->Count() == 0)
        return {};
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    for (int r = 0; r < rows->Count(); ++r) {
        const TDBRptClmValues& row = rows->Items(r);
        const QString values[6] = {row.Clm1Value1(), row.Clm1Value2(), row.Clm2Value1(),
                                   row.Clm2Value2(), row.Clm3Value1(), row.Clm3Value2()};
        html += QStringLiteral("<tr>");
        for (int c = 0; c < pairs * 2; ++c) {
            const QString cell = values[c].toHtmlEscaped();
            html += QStringLiteral("<td align=\"%1\">%2</td>")
                        .arg(c % 2 == 0 ? QStringLiteral("left") : QStringLiteral("right"),
                             row.IsHeader() ? QStringLiteral("<b>%1</b>").arg(cell) : cell);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

void TDBPlanReport::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    for (const auto& p : FPipelines)
        aPipelines.Add(p.get());
    aHooks.Components.insert(QStringLiteral("DBPlanRptItem"), [this](TComponentPrint& aPrint) { ItemHook(aPrint); });
}

// The components by name: "PlanName" shows the plan of the item's account,
// "Group" its group header when it has one; "T<item type>_..." print only for
// items of that type, a text with its rate table under it.
void TDBPlanReport::ItemHook(TComponentPrint& aPrint) const
{
    const TDBActReportItems& items = FReport.Items();
    const int r = aPrint.Record;
    if (r < 0 || r >= items.Count()) {
        aPrint.Visible = false;
        return;
    }
    const TDBActReportItem& item = items.Items(r);
    const QString name = aPrint.Component->Name;
    if (name == QLatin1String("PlanName")) {
        aPrint.Text = FReport.FieldValue(QStringLiteral("plDBRptAccounts"), item.PlanIdx(),
                                                QStringLiteral("PlanName")).toString();
        return;
    }
    if (name == QLatin1String("Group")) {
        aPrint.Visible = !item.GroupHeader().isEmpty();
        return;
    }
    aPrint.Visible = name.startsWith(QStringLiteral("T%1_").arg(int(item.ItemType())));
    if (aPrint.Visible && item.ItemType() != dbritSubHeader)
        aPrint.Text += ItemTableHtml(r);
}
