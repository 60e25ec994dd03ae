#include "calculators/paycheck/setup/SetupPaycheckLists.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QStringList MemoLines(const QPlainTextEdit* aMemo)
{
    QStringList lines = aMemo->toPlainText().split(QLatin1Char('\n'));
    // A memo's last line break is no item of its own.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TfrmSetupPaycheckLists::TfrmSetupPaycheckLists(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FPaycheckSetup(Config().Get<TPaySetup>())
{
    setObjectName(ClassName());
    auto* g = new QGridLayout(this);
    const auto column = [this, g](int aColumn, const QString& aCaption, QPlainTextEdit*& aMemo, QPushButton*& aReset) {
        auto* caption = new QLabel(aCaption, this);
        aMemo = new QPlainTextEdit(this);
        aMemo->setAccessibleName(aCaption);
        caption->setBuddy(aMemo);
        aReset = new QPushButton(QStringLiteral("Reset"), this);
        g->addWidget(caption, 0, aColumn);
        g->addWidget(aMemo, 1, aColumn);
        g->addWidget(aReset, 2, aColumn, Qt::AlignRight);
    };
    column(0, QStringLiteral("Section 125 Itemization List"), memSec125Items, btnResetSec125);
    column(1, QStringLiteral("After-Tax Itemization List"), memAfterTaxItems, btnResetAfterTax);
    // The settings change only when the page is saved.
    connect(btnResetSec125, &QPushButton::clicked, this,
            [this] { memSec125Items->setPlainText(TPaySetup::BuiltIn125Items().join(QLatin1Char('\n'))); });
    connect(btnResetAfterTax, &QPushButton::clicked, this,
            [this] { memAfterTaxItems->setPlainText(TPaySetup::BuiltInAfterTaxItems().join(QLatin1Char('\n'))); });
}

void TfrmSetupPaycheckLists::LoadSettings()
{
    memSec125Items->setPlainText(FPaycheckSetup.Default125Items().join(QLatin1Char('\n')));
    memAfterTaxItems->setPlainText(FPaycheckSetup.DefaultAfterTaxItems().join(QLatin1Char('\n')));
}

void TfrmSetupPaycheckLists::SaveSettings()
{
    FPaycheckSetup.Default125Items() = MemoLines(memSec125Items);
    FPaycheckSetup.DefaultAfterTaxItems() = MemoLines(memAfterTaxItems);
}
