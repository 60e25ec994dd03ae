#include "calculators/asset_allocation/AAPortfolioOptions.h"

#include "calculators/asset_allocation/AAQuestionnaire.h"
#include "calculators/asset_allocation/AssetAllocateDM.h"
#include "calculators/paycheck/charts/PayCharts.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Exceptions.h"
#include "platform/report/ReportGraphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

QString AASliceLabel(const QString& aFundName)
{
    QString label = aFundName.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
    if (label.size() <= 20)
        return label;
    const qsizetype at = label.indexOf(u' ', label.size() / 2);
    if (at < 0)
        return label;
    return label.left(at) + QLatin1Char('\n') + label.mid(at + 1);
}

QColor AASliceColor(int aIndex)
{
    static const QColor palette[] = {QColor(0x1F, 0x77, 0xB4), QColor(0xFF, 0x7F, 0x0E), QColor(0x2C, 0xA0, 0x2C),
                                     QColor(0xD6, 0x27, 0x28), QColor(0x94, 0x67, 0xBD), QColor(0x8C, 0x56, 0x4B),
                                     QColor(0xE3, 0x77, 0xC2), QColor(0x7F, 0x7F, 0x7F), QColor(0xBC, 0xBD, 0x22),
                                     QColor(0x17, 0xBE, 0xCF)};
    constexpr int n = static_cast<int>(std::size(palette));
    return palette[((aIndex % n) + n) % n];
}

TfrmPortfolioOptions::TfrmPortfolioOptions(QWidget* aOwner) : QWidget(aOwner)
{
    setObjectName(QStringLiteral("TfrmPortfolioOptions"));
    auto* layout = new QVBoxLayout(this);
    QFont bold = font();
    bold.setBold(true);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Questionnaire Score"), this), 0, 0);
    lliScore = new QLabel(this);
    lliScore->setObjectName(QStringLiteral("lliScore"));
    lliScore->setFont(bold);
    grid->addWidget(lliScore, 0, 1);
    lliPortfolioCaption = new QLabel(QStringLiteral("Investment Objective (Score Range)"), this);
    lliPortfolioCaption->setMinimumWidth(180);
    grid->addWidget(lliPortfolioCaption, 1, 0);
    auto* portfolioCell = new QHBoxLayout;
    icbPortfolios = new QComboBox(this);
    icbPortfolios->setObjectName(QStringLiteral("icbPortfolios"));
    icbPortfolios->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lliPortfolio = new QLabel(this);
    lliPortfolio->setObjectName(QStringLiteral("lliPortfolio"));
    lliPortfolio->setFont(bold);
    portfolioCell->addWidget(icbPortfolios);
    portfolioCell->addWidget(lliPortfolio);
    portfolioCell->addStretch(1);
    grid->addLayout(portfolioCell, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    lgFamilyFunds = new QGroupBox(this);
    lgFamilyFunds->setFlat(true);
    auto* fl = new QHBoxLayout(lgFamilyFunds);
    fl->setContentsMargins(0, 0, 0, 0);
    auto* familyCaption = new QLabel(QStringLiteral("Portfolio"), lgFamilyFunds);
    familyCaption->setMinimumWidth(180);
    icbFamilies = new QComboBox(lgFamilyFunds);
    icbFamilies->setObjectName(QStringLiteral("icbFamilies"));
    icbFamilies->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lliFamilyFund = new QLabel(lgFamilyFunds);
    lliFamilyFund->setFont(bold);
    fl->addWidget(familyCaption);
    fl->addWidget(icbFamilies);
    fl->addWidget(lliFamilyFund);
    fl->addStretch(1);
    layout->addWidget(lgFamilyFunds);
    chkViewAllPortfolios = new QCheckBox(QStringLiteral("View All Portfolios"), this);
    chkViewAllPortfolios->setVisible(false);
    layout->addWidget(chkViewAllPortfolios);
    chrtPortfolio = new TPaycheckPieChart(this);
    chrtPortfolio->setObjectName(QStringLiteral("chrtPortfolio"));
    chrtPortfolio->setMinimumSize(360, 300);
    layout->addWidget(chrtPortfolio, 1);
    connect(icbPortfolios, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading)
            return;
        if (FQuestionnaire && FQuestionnaire->PortfolioMethod == aapmtFamilyFunds)
            RefillFamilies();
        else
            RedrawChart();
    });
    connect(icbFamilies, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            RedrawChart();
    });
    connect(chkViewAllPortfolios, &QCheckBox::toggled, this, [this] { Refill(); });
}

int TfrmPortfolioOptions::PortfolioID() const
{
    const QVariant v = icbPortfolios->currentData();
    return v.isValid() ? v.toInt() : -1;
}

int TfrmPortfolioOptions::FamilyFundID() const
{
    const QVariant v = icbFamilies->currentData();
    return v.isValid() ? v.toInt() : -1;
}

void TfrmPortfolioOptions::UpdateValues(int aQuestionnaireID, double aScore1, double aScore2,
                                        TAAQuestionnaire* aQuestionnaire)
{
    FQuestionnaireID = aQuestionnaireID;
    FScore1 = aScore1;
    FScore2 = aScore2;
    FQuestionnaire = aQuestionnaire ? aQuestionnaire : dmAssetAllocate().GetQuestionnaire(aQuestionnaireID);
    Refill();
}

QString TfrmPortfolioOptions::PortfolioText(int aIndex) const
{
    const TAAPortfolio& p = *FQuestionnaire->Models[aIndex];
    if (FQuestionnaire->Models.ScoreModel == aapsmGrid)
        return FQuestionnaire->Models.UseDescrpAsPortName ? p.Description : p.Name;
    return p.FormattedScoreRange(FQuestionnaire->Score1Prefix, FQuestionnaire->Score2Prefix).trimmed();
}

void TfrmPortfolioOptions::Refill()
{
    ++FLoading;
    icbPortfolios->clear();
    if (!FQuestionnaire) {
        lliScore->clear();
        --FLoading;
        return;
    }
    const TAAPortfolios& models = FQuestionnaire->Models;
    const bool grid = models.ScoreModel == aapsmGrid;
    lliPortfolioCaption->setText(grid ? QStringLiteral("Investment Objective")
                                      : QStringLiteral("Investment Objective (Score Range)"));
    lliScore->setText(FQuestionnaire->FormattedScore(FScore1, FScore2));
    int chosen = grid ? models.GridData.GetPortfolioIDFromGrid(FScore1, FScore2) : -1;
    for (int i = 0; i < models.Count(); ++i) {
        const TAAPortfolio& p = *models[i];
        bool listed = false;
        if (chkViewAllPortfolios->isChecked()) {
            listed = true;
            if (chosen == -1 && p.ScoreInRange(FScore1, FScore2))
                chosen = p.ID;
        } else if (grid) {
            listed = p.ID == chosen;
        } else if (p.ScoreInRange(FScore1, FScore2)) {
            listed = true;
            if (chosen == -1)
                chosen = p.ID;
        }
        if (listed)
            icbPortfolios->addItem(PortfolioText(i), p.ID);
    }
    const bool families = FQuestionnaire->PortfolioMethod == aapmtFamilyFunds;
    lgFamilyFunds->setVisible(families);
    if (icbPortfolios->count() == 0) {
        chrtPortfolio->setVisible(false);
        icbPortfolios->setVisible(false);
        lliPortfolio->setVisible(true);
        lliPortfolio->setText(QStringLiteral("No Portfolios"));
        icbFamilies->clear();
        icbFamilies->setVisible(false);
        lliFamilyFund->setVisible(true);
        lliFamilyFund->setText(QStringLiteral("N/A"));
        --FLoading;
        return;
    }
    icbPortfolios->setCurrentIndex(0);
    const bool one = icbPortfolios->count() == 1;
    icbPortfolios->setVisible(!one);
    lliPortfolio->setVisible(one);
    lliPortfolio->setText(icbPortfolios->itemText(0));
    if (!one && chosen > 0) {
        const int at = icbPortfolios->findData(chosen);
        icbPortfolios->setCurrentIndex(at >= 0 ? at : 0);
    }
    chrtPortfolio->setVisible(true);
    --FLoading;
    if (families)
        RefillFamilies();
    else
        RedrawChart();
}

void TfrmPortfolioOptions::RefillFamilies()
{
    const int before = FamilyFundID();
    ++FLoading;
    icbFamilies->clear();
    const TAAPortfolio* p = FQuestionnaire ? FQuestionnaire->Models.GetByID(PortfolioID()) : nullptr;
    if (!p) {
        --FLoading;
        throw Exception(QStringLiteral("Unable to locate portfolio to update family fund [%1]").arg(PortfolioID()));
    }
    for (const auto& f : p->Families)
        icbFamilies->addItem(f->Name, f->ID);
    // The user's own choice stands; the default family only while none was made.
    int select = -1;
    if (before >= 0 && p->Families.GetByID(before))
        select = before;
    else if (const TAAFamilyFund* d = p->Families.DefaultFamily())
        select = d->ID;
    else if (p->Families.Count() > 0)
        select = p->Families[0]->ID;
    if (icbFamilies->count() == 0) {
        chrtPortfolio->setVisible(false);
        icbFamilies->setVisible(false);
        lliFamilyFund->setVisible(true);
        lliFamilyFund->setText(QStringLiteral("No Family Funds"));
        --FLoading;
        return;
    }
    const int at = icbFamilies->findData(select);
    icbFamilies->setCurrentIndex(at >= 0 ? at : 0);
    const bool one = icbFamilies->count() == 1;
    icbFamilies->setVisible(!one);
    lliFamilyFund->setVisible(one);
    lliFamilyFund->setText(icbFamilies->itemText(0));
    chrtPortfolio->setVisible(true);
    --FLoading;
    RedrawChart();
}

void TfrmPortfolioOptions::SelectPortfolio(int aID)
{
    const int at = icbPortfolios->findData(aID);
    if (at >= 0)
        icbPortfolios->setCurrentIndex(at);
}

void TfrmPortfolioOptions::SelectFamily(int aID)
{
    const int at = icbFamilies->findData(aID);
    if (at >= 0)
        icbFamilies->setCurrentIndex(at);
}

void TfrmPortfolioOptions::RedrawChart()
{
    if (!FQuestionnaire)
        return;
    const bool families = FQuestionnaire->PortfolioMethod == aapmtFamilyFunds;
    const int id = families ? FamilyFundID() : PortfolioID();
    if (id < 0)
        return;
    DrawAllocation(id, *chrtPortfolio);
    chrtPortfolio->update();
}

const TAAFunds& TfrmPortfolioOptions::FundsOf(int aID) const
{
    if (FQuestionnaire->PortfolioMethod == aapmtFamilyFunds) {
        const TAAFamilyFund* f = FQuestionnaire->Models.GetFamilyByID(aID);
        if (!f)
            throw Exception(QStringLiteral("Family fund not found. Chart not updated. [%1]").arg(aID));
        return f->Funds;
    }
    const TAAPortfolio* p = FQuestionnaire->Models.GetByID(aID);
    if (!p)
        throw Exception(QStringLiteral("Portfolio not found. Chart not updated. [%1]").arg(aID));
    return p->Funds;
}

void TfrmPortfolioOptions::DrawAllocation(int aID, TPaycheckPieChart& aChart) const
{
    const TAAFunds& funds = FundsOf(aID);
    const double total = funds.TotalWeight();
    if (total == 0)
        return;
    aChart.Slices.clear();
    int slice = 0;
    for (const auto& f : funds) {
        if (f->Weight <= 0)
            continue;
        f->Color = AASliceColor(slice);
        aChart.Slices.append({f->Weight / total * 100, f->Color,
                              AASliceLabel(f->Name).replace(QLatin1Char('\n'), QLatin1Char(' ')) +
                                  QStringLiteral(" (%1%)").arg(TrimmedValue(f->Weight / total * 100, 1))});
        ++slice;
    }
}

QList<QPair<QString, double>> TfrmPortfolioOptions::ChartSlices() const
{
    QList<QPair<QString, double>> out;
    for (const auto& s : chrtPortfolio->Slices)
        out.append({s.Label, s.Value});
    return out;
}

void TfrmPortfolioOptions::GetGraphics(int aID, TZARQReportGraphic& aGraphic)
{
    if (!FQuestionnaire)
        return;
    TPaycheckPieChart chart;
    DrawAllocation(aID, chart);
    const QRect rect(QPoint(0, 0), aGraphic.Rect.size().isEmpty() ? QSize(300, 220) : aGraphic.Rect.size());
    QImage image(rect.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The pie on the left, a legend of the slices beside it: labels round a small
    // pie would run past the picture.
    const int side = std::min(rect.height(), rect.width() / 2) - 4;
    const QRect pie(2, (rect.height() - side) / 2, side, side);
    const QList<TPaycheckPieChart::TSlice> slices = chart.ShownSlices();
    double total = 0;
    for (const TPaycheckPieChart::TSlice& s : slices)
        total += s.Value;
    double start = 90; // the first slice starts at the top, as on the screen
    for (const TPaycheckPieChart::TSlice& s : slices) {
        const double span = total > 0 ? s.Value / total * 360 : 0;
        p.setPen(QPen(Qt::white));
        p.setBrush(s.Color);
        p.drawPie(pie, int(std::lround(start * 16)), int(std::lround(-span * 16)));
        start -= span;
    }
    QFont legendFont = p.font();
    legendFont.setPixelSize(std::clamp(rect.height() / 14, 8, 14));
    p.setFont(legendFont);
    const QFontMetrics fm(legendFont);
    const int row = fm.height() + 2;
    int y = std::max(0, (rect.height() - row * int(slices.size())) / 2);
    const int x = side + 12;
    for (const TPaycheckPieChart::TSlice& s : slices) {
        p.fillRect(QRect(x, y + (row - fm.ascent()) / 2, fm.ascent(), fm.ascent()), s.Color);
        p.setPen(Qt::black);
        p.drawText(QRect(x + fm.ascent() + 6, y, rect.width() - x - fm.ascent() - 6, row),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(s.Label, Qt::ElideRight, rect.width() - x - fm.ascent() - 6));
        y += row;
    }
    p.end();
    aGraphic.Bitmap = image;
    aGraphic.UseBitmap = true;
}
