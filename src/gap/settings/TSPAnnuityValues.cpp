#include "gap/settings/TSPAnnuityValues.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "gap/pension/TSPAnnuityOptions.h"

#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

TfrmTSPAnnuityValues::TfrmTSPAnnuityValues(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TClientSpouse aCS,
                                           int aActType)
    : TZARQBaseForm(aOwner, Qt::Tool)
{
    setWindowTitle(QStringLiteral("TSP Annuity Values"));
    auto* main = new QVBoxLayout(this);
    FFrame = new TframeTSPAnnuityOptions(this, tadmSelect, nullptr, aRetireCalcs);
    FFrame->SetClientSpouse(aCS);
    FFrame->SetActType(aActType == 0 ? tspattRoth : tspattPreTax);
    main->addWidget(FFrame);
    FFrame->OnClose = [this] { reject(); };
    FFrame->OnAnnuityClicked = [this](TFedTSPAnnuityOption aOption) {
        FSelectedAnnuity = true;
        FAnnuityOption = int(aOption);
        // Closed after the click's handler has returned.
        QTimer::singleShot(0, this, [this] { accept(); });
    };
    // Tall enough for the notes below the options.
    resize(940, 860);
}

void TfrmTSPAnnuityValues::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    UpdateDisplay();
}

void TfrmTSPAnnuityValues::UpdateDisplay()
{
    FFrame->AllowRoth = FAllowRoth;
    FFrame->AllowPreTax = FAllowPreTax;
    // The options are priced on the balance the projection brings to retirement.
    FFrame->RetireCalcs().Calculate();
    FFrame->UpdateDisplay();
}
