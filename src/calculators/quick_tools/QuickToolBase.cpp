#include "calculators/quick_tools/QuickToolBase.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportDates.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"
#include "ui/report/ReportPreview.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

TQuickToolPrompt& TQuickToolPrompts::Add(const QString& aCaption, const QString& aValue)
{
    FItems.push_back(std::make_unique<TQuickToolPrompt>(aCaption, aValue));
    return *FItems.back();
}

namespace {

QString PaymentForDeposit(QString aText) { return aText.replace(QStringLiteral("Deposit"), QStringLiteral("Payment"), Qt::CaseInsensitive); }

QString EditorText(QWidget* aEditor)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(aEditor))
        return spin->text();
    if (auto* combo = qobject_cast<QComboBox*>(aEditor))
        return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(aEditor))
        return line->text();
    throw std::runtime_error(QStringLiteral("Control %1 is undefined for Quick Report printing")
                                 .arg(QString::fromLatin1(aEditor->metaObject()->className()))
                                 .toStdString());
}

} // namespace

TQuickToolBase::TQuickToolBase(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* outer = new QVBoxLayout(this);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("lgMain"));
    FMain = new QFormLayout(body);
    outer->addWidget(body);
    auto* calced = new QWidget(this);
    calced->setObjectName(QStringLiteral("lgCalcedValue"));
    FResultLayout = new QFormLayout(calced);
    outer->addWidget(calced);
    AddResultPair(FCalcedValueCaption, FCalcedValue);
    FCalcedValueCaption->setObjectName(QStringLiteral("lliCalcedValueCaption"));
    FCalcedValue->setObjectName(QStringLiteral("lliCalcedValue"));
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    FClear = new QPushButton(QStringLiteral("C&lear"), this);
    FClear->setObjectName(QStringLiteral("btnClear"));
    FPrint = new QPushButton(QStringLiteral("&Print"), this);
    FPrint->setObjectName(QStringLiteral("btnPrint"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    footer->addWidget(FClear);
    footer->addWidget(FPrint);
    footer->addWidget(close);
    outer->addLayout(footer);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    connect(FClear, &QPushButton::clicked, this, [this] { ClearValues(); });
    connect(FPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    setAttribute(Qt::WA_DeleteOnClose);
}

void TQuickToolBase::AddInput(const QString& aCaption, QWidget* aEditor)
{
    FMain->addRow(aCaption, aEditor);
}

void TQuickToolBase::AddResultPair(QLabel*& aCaption, QLabel*& aValue)
{
    aCaption = new QLabel(this);
    aValue = new QLabel(this);
    QFont bold = aCaption->font();
    bold.setBold(true);
    aCaption->setFont(bold);
    aValue->setFont(bold);
    aValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FResultLayout->addRow(aCaption, aValue);
    FResults.emplace_back(aCaption, aValue);
}

void TQuickToolBase::FinishCreate()
{
    FPrint->setVisible(AllowPrint());
    FClear->setVisible(AllowClear());
    for (int row = 0; row < FMain->rowCount(); ++row)
        if (auto* label = qobject_cast<QLabel*>(FMain->itemAt(row, QFormLayout::LabelRole)
                                                    ? FMain->itemAt(row, QFormLayout::LabelRole)->widget()
                                                    : nullptr))
            label->setText(PaymentForDeposit(label->text()));
    setWindowTitle(PaymentForDeposit(ReportTitle()));
    FillLists();
    ClearValues();
    Calculate();
}

QString TQuickToolBase::ReportTitle() const { return ClassToolName().replace(QLatin1Char(','), QStringLiteral(": ")); }

void TQuickToolBase::SetCalcedValue(const QString& aCaption, const QString& aValue)
{
    FCalcedValueCaption->setText(PaymentForDeposit(aCaption));
    FCalcedValue->setText(aValue);
}

QString TQuickToolBase::CalcedValueText() const { return FCalcedValue->text(); }
QString TQuickToolBase::CalcedValueCaption() const { return FCalcedValueCaption->text(); }

const TQuickToolPrompts& TQuickToolBase::GatherPrompts()
{
    FReportValues.Clear();
    for (int row = 0; row < FMain->rowCount(); ++row) {
        QLayoutItem* labelItem = FMain->itemAt(row, QFormLayout::LabelRole);
        QLayoutItem* fieldItem = FMain->itemAt(row, QFormLayout::FieldRole);
        auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
        QWidget* field = fieldItem ? fieldItem->widget() : nullptr;
        if (!label || !field || !label->isVisibleTo(this))
            continue;
        FReportValues.Add(label->text(), EditorText(field));
    }
    for (const auto& [caption, value] : FResults)
        if (caption->isVisibleTo(this))
            FReportValues.Add(caption->text(), value->text()).Bold = true;
    return FReportValues;
}

TPageArchive QuickToolReport(TQuickToolBase& aTool)
{
    const TQuickToolPrompts& prompts = aTool.GatherPrompts();
    const QString title = aTool.ReportTitle();
    // The moment of printing, its year in full, from the program's clock.
    const QString printed = ReportDateTimeText(DateTime::ToQDateTime(Clock::Now()));
    using P = TQuickToolPrompt;
    using F = TPipelineFieldType;
    const auto prompt = [&prompts](auto aAnswer) {
        return [&prompts, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= prompts.Count() ? QVariant() : QVariant(aAnswer(prompts.Items(aRecord)));
        };
    };
    // The title and the print date on every record (and outside them).
    TPipelineFieldTable table(QStringLiteral("plQuickCalc"));
    table.Field("CalculatorName", F::pftString, [title](int) -> QVariant { return title; })
        .Field("Prompt", F::pftString, prompt([](const P& p) { return p.Caption; }))
        .Field("Value", F::pftString, prompt([](const P& p) { return p.Value; }))
        .Field("Bold", F::pftBoolean, prompt([](const P& p) { return p.Bold; }))
        .Field("PrintDate", F::pftString, [printed](int) -> QVariant { return printed; });
    const std::shared_ptr<TJITPipeline> pipeline = table.MakePipeline(prompts.Count());
    TPipelineSet pipelines;
    pipelines.Add(pipeline.get());
    TReportHooks hooks;
    hooks.Components.insert(QStringLiteral("QuickToolBold"), [&](TComponentPrint& aPrint) {
        aPrint.Font.Bold = aPrint.Record >= 0 && aPrint.Record < prompts.Count() && prompts.Items(aPrint.Record).Bold;
    });
    TReportGenerator generator(pipelines, hooks);
    return generator.Generate(ReportTemplate::ReadFile(QStringLiteral(":/reporttemplates/QuickTool1850.rpt")));
}

void TQuickToolBase::Print()
{
    try {
        TPageArchive archive = QuickToolReport(*this);
        auto* preview = new QDialog(this);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->setWindowTitle(ReportTitle());
        auto* layout = new QVBoxLayout(preview);
        auto* view = new TReportPreview(preview);
        view->SetArchive(std::move(archive));
        layout->addWidget(view);
        auto* save = new QPushButton(QStringLiteral("Save as &PDF..."), preview);
        layout->addWidget(save, 0, Qt::AlignRight);
        const TPageArchive kept = view->Archive();
        connect(save, &QPushButton::clicked, preview, [preview, kept, title = ReportTitle()] {
            const QString file = QFileDialog::getSaveFileName(preview, QStringLiteral("Save Report"), title + QStringLiteral(".pdf"),
                                                              QStringLiteral("PDF files (*.pdf)"));
            if (!file.isEmpty())
                ReportDevices::WritePdfFile(kept, file, title);
        });
        preview->resize(900, 1000);
        if (OnCreatePreviewForm)
            OnCreatePreviewForm(preview);
        connect(preview, &QObject::destroyed, this, [this] {
            if (OnClosePreviewForm)
                OnClosePreviewForm(nullptr);
        });
        preview->show();
    } catch (const std::exception& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}
