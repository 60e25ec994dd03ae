#include "calculators/paycheck/fed1040/PayFed1040Values.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/paycheck/Fed1040.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QHeaderView>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString NA = QStringLiteral("N/A");

QString Values1040Dollars(Currency aValue)
{
    return Format(QStringLiteral("%.0m"), {aValue.ToDouble()});
}

} // namespace

// ---------------------------------------------------------------- brackets

void TdsFedBrackets::DataChanged()
{
    beginResetModel();
    endResetModel();
}

int TdsFedBrackets::RecordCount() const
{
    if (!FCurr || !FProp)
        return 0;
    return std::max(FCurr->Count(), FProp->Count());
}

std::optional<double> TdsFedBrackets::Value(int aRow, int aColumn) const
{
    if (aRow < 0 || aRow >= RecordCount())
        return std::nullopt;
    const TTaxedPaycheckTiers& longer = FCurr->Count() >= FProp->Count() ? *FCurr : *FProp;
    auto line = [aRow](const TTaxedPaycheckTiers& aList) -> const TTaxedPaycheckTier* {
        return aRow < aList.Count() ? &aList[aRow] : nullptr;
    };
    switch (aColumn) {
    case 0: return longer[aRow].Rate();
    case 1: return longer[aRow].High().ToDouble();
    case 2: return longer[aRow].TotalTierTaxable().ToDouble();
    case 3: if (auto* t = line(*FCurr)) return t->Taxed().ToDouble(); break;
    case 4: if (auto* t = line(*FCurr)) return t->Taxes().ToDouble(); break;
    case 5: if (auto* t = line(*FProp)) return t->Taxed().ToDouble(); break;
    case 6: if (auto* t = line(*FProp)) return t->Taxes().ToDouble(); break;
    default: break;
    }
    return std::nullopt;
}

int TdsFedBrackets::rowCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : RecordCount(); }

int TdsFedBrackets::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : ColumnCount; }

QVariant TdsFedBrackets::data(const QModelIndex& aIndex, int aRole) const
{
    const std::optional<double> v = Value(aIndex.row(), aIndex.column());
    if (!v)
        return {};
    if (aRole == Qt::EditRole)
        return *v;
    if (aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole)
        return {};
    if (aIndex.column() == 0)
        return FormatFloat(QStringLiteral(",0.00%;(,0.00%)"), *v); // held in percent
    return FormatFloat(QStringLiteral("$,0;($,0)"), *v);
}

QVariant TdsFedBrackets::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    static const char* captions[ColumnCount] = {"Rate", "High", "Bracket Income", "Taxable Income", "Taxes",
                                                "Taxable Income", "Taxes"};
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < ColumnCount)
        return QString::fromLatin1(captions[aSection]);
    if (aOrientation == Qt::Horizontal && aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignBottom);
    return {};
}

// ---------------------------------------------------------------- top bracket

QString Fed1040PercentText(double aValue)
{
    QString s = QString::number(std::round(aValue * 10) / 10, 'f', 1);
    if (s.endsWith(QLatin1String(".0")))
        s.chop(2);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s + QLatin1Char('%');
}

T1040TopBracketTexts Fed1040TopBracket(const TTaxedPaycheckTiers& aTiers, const TTaxedPaycheckTiers* aCurrent)
{
    T1040TopBracketTexts r;
    const TTaxedPaycheckTier* top = aTiers.TopIncomeBracket();
    if (!top) {
        r.Values.fill(NA);
        return r;
    }
    r.Values[0] = Fed1040PercentText(top->Rate());
    r.Values[1] = Values1040Dollars(top->Taxed());
    r.Values[2] = Fed1040PercentText(top->PercentOfIncome());
    r.Values[3] = Values1040Dollars(top->Taxes());
    r.Values[4] = Fed1040PercentText(top->PercentOfTaxation());
    r.Values[5] = Values1040Dollars(top->TotalTierTaxable() - top->Taxed());
    r.Values[6] = NA;
    if (aCurrent && aCurrent->TotalTaxation() > Currency()) {
        const double cur = aCurrent->TotalTaxation().ToDouble();
        r.Values[6] = Fed1040PercentText((aTiers.TotalTaxation().ToDouble() - cur) / cur * 100);
    }
    return r;
}

// ---------------------------------------------------------------- frame

Tframe1040Values::Tframe1040Values(QWidget* aOwner, TFed1040Calcs& aFedCalcs)
    : TZARQBaseFrame(aOwner), FFedCalcs(aFedCalcs), FPaySetup(Config().Get<TPaySetup>()),
      FBrackets(new TdsFedBrackets(this))
{
    setObjectName(QStringLiteral("frame1040Values"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    FBody = new QWidget(this);
    root->addWidget(FBody);
    auto* body = new QVBoxLayout(FBody);

    auto header = [](QGridLayout* g, int aRow) {
        for (int c = 0; c < 2; ++c) {
            auto* l = new QLabel(c == 0 ? QStringLiteral("Current") : QStringLiteral("Proposed"));
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
            l->setAlignment(Qt::AlignRight);
            g->addWidget(l, aRow, 1 + c);
        }
    };
    auto valueLabel = [](QGridLayout* g, int aRow, int aCol) {
        auto* l = new QLabel(NA);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(90);
        g->addWidget(l, aRow, aCol);
        return l;
    };

    // Calculations.
    lgCalcs = new QGroupBox(QStringLiteral("Federal 1040 Calculations"), FBody);
    lgCalcs->setObjectName(QStringLiteral("lgCalcs"));
    auto* calcs = new QVBoxLayout(lgCalcs);
    chkUseYTD = new QCheckBox(QStringLiteral("Use YTD Values in the 1040 Calculations"), lgCalcs);
    chkUseYTD->setChecked(FFedCalcs.UseYTD());
    calcs->addWidget(chkUseYTD);
    lgNote = new QGroupBox(QStringLiteral("Note"), lgCalcs);
    auto* noteLayout = new QVBoxLayout(lgNote);
    lblNote = new QLabel(lgNote);
    lblNote->setWordWrap(true);
    noteLayout->addWidget(lblNote);
    lgNote->hide();
    calcs->addWidget(lgNote);
    auto* grid = new QGridLayout;
    calcs->addLayout(grid);
    header(grid, 0);
    static const char* rowCaptions[vrCount] = {"Federal Status/Exemptions",
                                               "Client Net Income",
                                               "Spouse Net Income",
                                               "Total Wages",
                                               "Exemptions",
                                               "Additional Income",
                                               "Adjustments to Income",
                                               "Schedule A",
                                               "Calculated State and Local Taxes included in Schedule A's Value",
                                               "Net Taxable",
                                               "Tax Withheld",
                                               "Tax Due",
                                               "Tax Credit",
                                               "Credit for Qualified Retirement Savings Contributions (IRS Form 8880)",
                                               "Refund/(Payment)",
                                               "Change in Refund"};
    const QIcon logIcon = LoadGlyphFromResource(QStringLiteral("HELP_16"));
    for (int r = 0; r < vrCount; ++r) {
        auto* cap = new QLabel(QString::fromLatin1(rowCaptions[r]), lgCalcs);
        cap->setWordWrap(true);
        cap->setFixedWidth(160);
        FCaptions[r] = cap;
        grid->addWidget(cap, r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            if (r == vrRefund && c == 1) {
                spnRefund2 = new TZARQNumberEdit(TNumberEditKind::Currency, lgCalcs);
                spnRefund2->setObjectName(QStringLiteral("spnRefund2"));
                spnRefund2->SetDecimals(0);
                spnRefund2->SetValue(0);
                spnRefund2->setEnabled(false);
                spnRefund2->setMaximumWidth(100);
                spnRefund2->installEventFilter(this);
                grid->addWidget(spnRefund2, r + 1, 2);
                FValues[r][c] = nullptr;
                continue;
            }
            if (r == vrClientIncome || r == vrSpouseIncome) {
                auto* cell = new QWidget(lgCalcs);
                auto* h = new QHBoxLayout(cell);
                h->setContentsMargins(0, 0, 0, 0);
                auto* btn = new QToolButton(cell);
                btn->setIcon(logIcon);
                btn->setAutoRaise(true);
                btn->setFocusPolicy(Qt::NoFocus);
                btn->setToolTip(QStringLiteral("Income Log"));
                const TClientSpouse cs = r == vrClientIncome ? csClient : csSpouse;
                FLogButtons[cs][c] = btn;
                connect(btn, &QToolButton::clicked, this, [this, cs, c] { OpenIncomeLog(cs, c); });
                auto* l = new QLabel(NA, cell);
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->setMinimumWidth(70);
                h->addWidget(btn);
                h->addWidget(l, 1);
                grid->addWidget(cell, r + 1, 1 + c);
                FValues[r][c] = l;
                continue;
            }
            FValues[r][c] = valueLabel(grid, r + 1, 1 + c);
        }
    }
    FCaptions[vrStatus]->hide();
    for (QLabel* l : FValues[vrStatus])
        l->hide();
    grid->setColumnStretch(3, 1);
    body->addWidget(lgCalcs);

    // Top bracket.
    lgTopBracket = new QGroupBox(QStringLiteral("Federal 1040 Top Tax-Bracket Analysis"), FBody);
    lgTopBracket->setObjectName(QStringLiteral("lgTopBracket"));
    auto* top = new QGridLayout(lgTopBracket);
    header(top, 0);
    static const char* topCaptions[TopBracketRows] = {
        "Top Tax Bracket", "Income in Top Tax Bracket", "Percent of Annual Income", "Taxes Paid in Top Tax Bracket",
        "Percent of Annual Taxation", "Unrealized Income in Top Tax Bracket",
        "Percent Change in Total Annual Taxation"};
    for (int r = 0; r < TopBracketRows; ++r) {
        auto* cap = new QLabel(QString::fromLatin1(topCaptions[r]), lgTopBracket);
        cap->setWordWrap(true);
        cap->setFixedWidth(160);
        top->addWidget(cap, r + 1, 0);
        for (int c = 0; c < 2; ++c)
            FTopBracket[r][c] = valueLabel(top, r + 1, 1 + c);
    }
    top->setColumnStretch(3, 1);
    body->addWidget(lgTopBracket);

    // Brackets grid.
    lgBrackets = new QGroupBox(QStringLiteral("Federal Tax Brackets"), FBody);
    lgBrackets->setObjectName(QStringLiteral("lgBrackets"));
    auto* bl = new QVBoxLayout(lgBrackets);
    grdFedTaxTiers = new TBandedGridView(lgBrackets);
    grdFedTaxTiers->setObjectName(QStringLiteral("grdFedTaxTiers"));
    grdFedTaxTiers->SetModel(FBrackets);
    const int bBracket = grdFedTaxTiers->AddBand(QStringLiteral("Bracket"));
    const int bCurrent = grdFedTaxTiers->AddBand(QStringLiteral("Current"));
    const int bProposed = grdFedTaxTiers->AddBand(QStringLiteral("Proposed"));
    for (int c = 0; c < TdsFedBrackets::ColumnCount; ++c)
        grdFedTaxTiers->SetColumnBand(c, c < 3 ? bBracket : (c < 5 ? bCurrent : bProposed));
    for (int c = 3; c < TdsFedBrackets::ColumnCount; ++c)
        grdFedTaxTiers->SetFooterSum(c, [](double v) { return FormatFloat(QStringLiteral("$,0"), v); });
    bl->addWidget(grdFedTaxTiers);
    body->addWidget(lgBrackets);

    // Contributions.
    lgContrib = new QGroupBox(QStringLiteral("Retirement Contributions"), FBody);
    lgContrib->setObjectName(QStringLiteral("lgContrib"));
    auto* cg = new QGridLayout(lgContrib);
    header(cg, 0);
    static const char* contribCaptions[crCount] = {"Client", "Client Employer", "Spouse", "Spouse Employer"};
    for (int r = 0; r < crCount; ++r) {
        auto* cap = new QLabel(QString::fromLatin1(contribCaptions[r]), lgContrib);
        cap->setFixedWidth(160);
        cg->addWidget(cap, r + 1, 0);
        for (int c = 0; c < 2; ++c)
            FContrib[r][c] = valueLabel(cg, r + 1, 1 + c);
    }
    cg->setColumnStretch(3, 1);
    body->addWidget(lgContrib);

    // Visible parts.
    auto* cfgRow = new QHBoxLayout;
    cfgRow->addStretch(1);
    btnConfig = new QToolButton(FBody);
    btnConfig->setObjectName(QStringLiteral("btnConfig"));
    btnConfig->setIcon(LoadGlyphFromResource(QStringLiteral("CONFIG_24")));
    btnConfig->setFocusPolicy(Qt::NoFocus);
    btnConfig->setAutoRaise(true);
    cfgRow->addWidget(btnConfig);
    body->insertLayout(0, cfgRow);
    body->addStretch(1);
    mnuVisible = new QMenu(this);
    mnuVisible->addSection(QStringLiteral("Visible Controls"));
    static const char* items[4] = {"Federal 1040 Top-Backet Analysis", "Federal Brackets", "Federal Bracket Totals",
                                   "Annual Contributions"};
    for (int i = 0; i < 4; ++i) {
        actVisible[i] = mnuVisible->addAction(QString::fromLatin1(items[i]));
        actVisible[i]->setCheckable(true);
        connect(actVisible[i], &QAction::triggered, this, [this] { ApplyVisibleParts(); });
    }
    connect(btnConfig, &QToolButton::clicked, this, [this] {
        PrepareConfigMenu();
        const QPoint p = btnConfig->mapToGlobal(QPoint(btnConfig->width(), btnConfig->height()));
        mnuVisible->popup(QPoint(p.x() - mnuVisible->sizeHint().width(), p.y()));
    });

    tmrGridHeight = new QTimer(this);
    tmrGridHeight->setSingleShot(true);
    tmrGridHeight->setInterval(100);
    connect(tmrGridHeight, &QTimer::timeout, this, [this] { FitGridHeight(); });
    tmrGridHeight->start();

    connect(chkUseYTD, &QCheckBox::toggled, this, [this](bool aOn) {
        if (FLoading || aOn == FFedCalcs.UseYTD())
            return;
        FFedCalcs.SetUseYTD(aOn);
        AssignAll();
    });
    connect(spnRefund2, &QLineEdit::editingFinished, this, [this] { RefundEdited(); });

    PrepareConfigMenu();
    ApplyVisibleParts();
    Clear();
}

Tframe1040Values::~Tframe1040Values() = default;

void Tframe1040Values::AfterCreate() { FitGridHeight(); }

bool Tframe1040Values::AllowAccessSize() const { return isVisible() || testAttribute(Qt::WA_WState_Created); }

int Tframe1040Values::RequiredWidth() const { return FBody->sizeHint().width(); }

bool Tframe1040Values::AllControlsDisabled() const { return !FBody->isEnabled(); }

void Tframe1040Values::SetAllControlsDisabled(bool aValue) { FBody->setEnabled(!aValue); }

bool Tframe1040Values::RowShown(TValueRow aRow) const { return !FCaptions[aRow]->isHidden(); }

void Tframe1040Values::SetProposedScenario(TPaycheckIllustrationType aValue)
{
    if (FCurrentAssigned && FProposedAssigned && aValue == FProposedScenario)
        return;
    if (!FCurrentAssigned)
        AssignCurrent();
    FProposedScenario = aValue;
    AssignAll();
}

void Tframe1040Values::Clear()
{
    for (auto& row : FValues)
        for (QLabel* l : row)
            if (l)
                l->setText(NA);
    for (auto& row : FTopBracket)
        for (QLabel* l : row)
            l->setText(NA);
    for (auto& row : FContrib)
        for (QLabel* l : row)
            l->setText(NA);
    spnRefund2->SetValue(0);
    spnRefund2->setEnabled(false);
    FCurrentAssigned = FProposedAssigned = false;
}

void Tframe1040Values::AssignAll()
{
    TFed1040Return& cur = FFedCalcs.Current();
    TFed1040Return& prop = FFedCalcs.GetReturn(FProposedScenario);
    // Fill first: the tiers are remade by the calculations.
    UpdateScenario();
    AssignCurrent();
    AssignProposed();
    FBrackets->SetCurrBracket(&cur.TaxTiers());
    FBrackets->SetPropBracket(&prop.TaxTiers());
    grdFedTaxTiers->SetBandCaption(2, QString(PaycheckIllustrationTypeText[FProposedScenario]));
    FBrackets->DataChanged();
    if (!lgBrackets->isHidden())
        tmrGridHeight->start();
}

void Tframe1040Values::UpdateScenario()
{
    TFed1040Return& e = FFedCalcs.GetReturn(FProposedScenario);
    const bool has = FFedCalcs.HasYTDValues();
    FLoading = true;
    chkUseYTD->setChecked(FFedCalcs.UseYTD());
    FLoading = false;
    chkUseYTD->setVisible(e.AllowUseYTDOption() && has);
    lgNote->setVisible(has && !e.AllowUseYTDOption());
    const QString text = e.UseYTD() ? QStringLiteral("Note: Values below use the Year-To-Date information entered.")
                                    : QStringLiteral("Note: Values below do NOT use the Year-To-Date information entered.");
    if (lblNote->text().compare(text, Qt::CaseInsensitive) != 0)
        lblNote->setText(text);
}

void Tframe1040Values::FillColumn(TFed1040Return& r, int c)
{
    FValues[vrClientIncome][c]->setText(Values1040Dollars(r.ClientIncome()));
    FValues[vrSpouseIncome][c]->setText(Values1040Dollars(r.SpouseIncome()));
    FValues[vrTotalWages][c]->setText(Values1040Dollars(r.TotalWages()));
    FValues[vrExemptions][c]->setText(NA);
    FValues[vrAddIncome][c]->setText(Values1040Dollars(FFedCalcs.AddIncome().Total()));
    FValues[vrAdjIncome][c]->setText(Values1040Dollars(FFedCalcs.AdjIncome().Total()));
    FValues[vrSchedA][c]->setText(Values1040Dollars(r.SchedATotal()));
    FValues[vrSchedAState][c]->setText(Values1040Dollars(r.SchedAStateTaxes()));
    FValues[vrNetTaxable][c]->setText(Values1040Dollars(r.NetTaxable()));
    FValues[vrTaxWithheld][c]->setText(Values1040Dollars(r.TaxWithheld()));
    FValues[vrTaxDue][c]->setText(Values1040Dollars(r.TaxDue()));
    FValues[vrTaxCredit][c]->setText(Values1040Dollars(r.TaxCreditCalc()));
    FValues[vrForm8880][c]->setText(Values1040Dollars(r.QualifiedPlanSavingsCredit()));
    FContrib[crClient][c]->setText(Values1040Dollars(r.ClientTSA()));
    FContrib[crClientER][c]->setText(Values1040Dollars(r.ClientERTSA()));
    FContrib[crSpouse][c]->setText(Values1040Dollars(r.SpouseTSA()));
    FContrib[crSpouseER][c]->setText(Values1040Dollars(r.SpouseERTSA()));
    const T1040TopBracketTexts top =
        Fed1040TopBracket(r.TaxTiers(), c == 0 ? nullptr : &FFedCalcs.Current().TaxTiers());
    for (int i = 0; i < TopBracketRows; ++i)
        FTopBracket[i][c]->setText(top.Values[i]);
}

void Tframe1040Values::AssignCurrent()
{
    TFed1040Return& r = FFedCalcs.Current();
    FillColumn(r, 0);
    FValues[vrRefund][0]->setText(Values1040Dollars(r.Refund()));
    FValues[vrChangeInRefund][0]->setText(QString());
    FCurrentAssigned = true;
}

void Tframe1040Values::AssignProposed()
{
    TFed1040Return& r = FFedCalcs.GetReturn(FProposedScenario);
    FillColumn(r, 1);
    const Currency refund = r.Refund();
    spnRefund2->SetValue(static_cast<double>(refund.Round()));
    spnRefund2->setEnabled(true);
    FValues[vrChangeInRefund][1]->setText(Values1040Dollars(refund - FFedCalcs.Current().Refund()));
    const bool credit = FFedCalcs.Current().QualifiedPlanSavingsCredit() > Currency()
        || r.QualifiedPlanSavingsCredit() > Currency();
    FCaptions[vrForm8880]->setVisible(credit);
    for (QLabel* l : FValues[vrForm8880])
        l->setVisible(credit);
    FProposedAssigned = true;
}

void Tframe1040Values::SetFederalRefund(Currency aNewValue)
{
    if (OnSetFederalRefund)
        OnSetFederalRefund(this, aNewValue);
}

void Tframe1040Values::ChangeFederalRefund(TFedRefundChange aDirection)
{
    if (OnChangeFederalRefund)
        OnChangeFederalRefund(this, aDirection);
}

void Tframe1040Values::RefundEdited()
{
    if (!spnRefund2->isEnabled())
        return;
    const std::optional<double> v = spnRefund2->Value();
    const double shown = std::round(FFedCalcs.GetReturn(FProposedScenario).Refund().ToDouble());
    if (v.value_or(0) == shown && v)
        return;
    SetFederalRefund(Currency(v.value_or(0)));
    AssignAll();
}

bool Tframe1040Values::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == spnRefund2 && aEvent->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(aEvent);
        const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::ControlModifier && (k->modifiers() & Qt::KeypadModifier)
            && (k->key() == Qt::Key_Plus || k->key() == Qt::Key_Minus)) {
            ChangeFederalRefund(k->key() == Qt::Key_Plus ? frcIncrease : frcDecrease);
            return true;
        }
    }
    return TZARQBaseFrame::eventFilter(aWatched, aEvent);
}

void Tframe1040Values::contextMenuEvent(QContextMenuEvent* aEvent)
{
    PrepareConfigMenu();
    mnuVisible->popup(aEvent->globalPos());
}

void Tframe1040Values::PrepareConfigMenu()
{
    actVisible[0]->setChecked(FPaySetup.ShowFed1040TopBracketAnalysis);
    actVisible[1]->setChecked(FPaySetup.ShowFedBrackets);
    actVisible[2]->setChecked(FPaySetup.ShowFedBracketTotals);
    actVisible[3]->setChecked(FPaySetup.FedShowAnnualContrib);
    actVisible[2]->setEnabled(actVisible[1]->isChecked());
}

void Tframe1040Values::ApplyVisibleParts()
{
    FPaySetup.ShowFed1040TopBracketAnalysis = actVisible[0]->isChecked();
    FPaySetup.ShowFedBrackets = actVisible[1]->isChecked();
    FPaySetup.ShowFedBracketTotals = actVisible[2]->isChecked();
    FPaySetup.FedShowAnnualContrib = actVisible[3]->isChecked();
    actVisible[2]->setEnabled(actVisible[1]->isChecked());
    // The sums row is the grid's last part.
    QLayout* gl = grdFedTaxTiers->layout();
    if (QWidget* footer = gl->itemAt(gl->count() - 1)->widget())
        footer->setVisible(FPaySetup.ShowFedBracketTotals);
    lgBrackets->setVisible(FPaySetup.ShowFedBrackets);
    lgTopBracket->setVisible(FPaySetup.ShowFed1040TopBracketAnalysis);
    lgContrib->setVisible(FPaySetup.FedShowAnnualContrib);
    if (FPaySetup.ShowFedBrackets)
        tmrGridHeight->start();
}

void Tframe1040Values::FitGridHeight()
{
    tmrGridHeight->stop();
    QTreeView* v = grdFedTaxTiers->View();
    const int rows = std::clamp(FBrackets->RecordCount(), 3, 10);
    const int rowHeight = FBrackets->RecordCount() > 0 ? v->sizeHintForRow(0) : v->fontMetrics().height() + 6;
    QLayout* gl = grdFedTaxTiers->layout();
    int extra = 0;
    for (int i = 0; i < gl->count(); ++i)
        if (QWidget* w = gl->itemAt(i)->widget(); w && w != v && !w->isHidden())
            extra += w->sizeHint().height();
    grdFedTaxTiers->setFixedHeight(v->header()->sizeHint().height() + rows * std::max(rowHeight, 1) + extra + 4);
}

void Tframe1040Values::OpenIncomeLog(TClientSpouse aCS, int aColumn)
{
    TFed1040Return& r = aColumn == 0 ? FFedCalcs.Current() : FFedCalcs.GetReturn(FProposedScenario);
    static const char* const Captions[2][2] = {{"Current Client Income Log", "Proposed Client Income Log"},
                                               {"Current Spouse Income Log", "Proposed Spouse Income Log"}};
    const QString caption = QString::fromLatin1(Captions[aCS == csClient ? 0 : 1][aColumn == 0 ? 0 : 1]);
    TPayIncomeEvents& log = aCS == csClient ? r.ClientIncomeLog() : r.SpouseIncomeLog();
    if (OnShowIncomeLog)
        OnShowIncomeLog(caption, log);
}
