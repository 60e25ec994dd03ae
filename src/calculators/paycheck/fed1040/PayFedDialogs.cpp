#include "calculators/paycheck/fed1040/PayFedDialogs.h"

#include "foundation/routines/FormatRoutines.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/Editors.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TfrmPayFedDetailBase::TfrmPayFedDetailBase(QWidget* aOwner, const QString& aCaption, const std::vector<TRow>& aRows,
                                           int aCaptionWidth, bool aLimited, bool aPreviewKeys)
    : TZARQBaseForm(aOwner, Qt::Tool), FPreviewKeys(aPreviewKeys)
{
    setWindowTitle(aCaption);
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    root->addLayout(grid);
    int row = 0;
    for (const TRow& r : aRows) {
        auto* cap = new QLabel(QString::fromUtf8(r.Caption), this);
        cap->setWordWrap(true);
        cap->setFixedWidth(aCaptionWidth);
        grid->addWidget(cap, row, 0);
        if (r.Calculated) {
            auto* calc = new QLabel(QStringLiteral("Calculated"), this);
            QFont f = calc->font();
            f.setItalic(true);
            calc->setFont(f);
            calc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(calc, row++, 1);
            auto* note = new QLabel(QStringLiteral("Note:"), this);
            QFont b = note->font();
            b.setBold(true);
            note->setFont(b);
            auto* noteText = new QLabel(QStringLiteral("'State and Local Income Taxes' values will be calculated."), this);
            noteText->setFont(b);
            noteText->setWordWrap(true);
            grid->addWidget(note, row, 0);
            grid->addWidget(noteText, row++, 1);
            continue;
        }
        auto* e = new TZARQNumberEdit(TNumberEditKind::Currency, this);
        e->setObjectName(QStringLiteral("curAmount%1").arg(FEditors.size()));
        e->SetDecimals(2);
        e->SetValue(0);
        e->setFixedWidth(100);
        if (aLimited)
            e->SetRange(0, 9999999.99);
        e->installEventFilter(this);
        const int index = static_cast<int>(FEditors.size());
        connect(e, &QLineEdit::editingFinished, this, [this, index] { EditorLeft(index); });
        FEditors.push_back(e);
        grid->addWidget(e, row++, 1);
    }
    FOnEnter.resize(FEditors.size());
    auto* totalCap = new QLabel(QStringLiteral("Total"), this);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {totalCap, lblTotal}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    grid->addWidget(totalCap, row, 0);
    grid->addWidget(lblTotal, row, 1);
    btnOK = new QPushButton(LoadGlyphFromResource(QStringLiteral("CHECK_24")), QStringLiteral("&OK"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    root->addLayout(buttons);
    root->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnOK, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { close(); }); });
    UpdateTotal();
}

Currency TfrmPayFedDetailBase::Amount(int aIndex) const { return Currency(Editor(aIndex)->Value().value_or(0)); }

void TfrmPayFedDetailBase::SetAmount(int aIndex, Currency aValue) { Editor(aIndex)->SetValue(aValue.ToDouble()); }

void TfrmPayFedDetailBase::SetDollarRepository(int aDecimals)
{
    for (TZARQNumberEdit* e : FEditors)
        e->SetDecimals(aDecimals);
}

void TfrmPayFedDetailBase::Prepare()
{
    if (!FEditors.empty())
        FEditors.front()->setFocus();
}

Currency TfrmPayFedDetailBase::Total() const
{
    Currency sum;
    for (int i = 0; i < AmountCount(); ++i)
        sum += Amount(i);
    return sum;
}

void TfrmPayFedDetailBase::UpdateTotal()
{
    lblTotal->setText(Format(QStringLiteral("%.0m"), {Total().ToDouble()}));
}

void TfrmPayFedDetailBase::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    UpdateTotal();
    FChanged = false;
    for (std::size_t i = 0; i < FEditors.size(); ++i)
        FOnEnter[i] = FEditors[i]->Value();
}

void TfrmPayFedDetailBase::EditorLeft(int aIndex)
{
    TZARQNumberEdit* e = Editor(aIndex);
    if (e->Value() && *e->Value() > MaxAmount)
        e->SetValue(MaxAmount);
    if (e->Value() != FOnEnter[static_cast<std::size_t>(aIndex)]) {
        FChanged = true;
        FOnEnter[static_cast<std::size_t>(aIndex)] = e->Value();
    }
    UpdateTotal();
}

void TfrmPayFedDetailBase::done(int aResult)
{
    // An editor still focused has not reported its last change.
    for (int i = 0; i < AmountCount(); ++i)
        if (Editor(i)->hasFocus()) {
            Editor(i)->Validate();
            EditorLeft(i);
        }
    TZARQBaseForm::done(aResult);
    if (FChanged && OnSaveData) {
        FChanged = false;
        OnSaveData(this);
    }
}

void TfrmPayFedDetailBase::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    TZARQBaseForm::keyPressEvent(aEvent);
}

bool TfrmPayFedDetailBase::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (FPreviewKeys && aEvent->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(aEvent);
        if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
            QTimer::singleShot(0, this, [this] { close(); });
            return true;
        }
    }
    return TZARQBaseForm::eventFilter(aWatched, aEvent);
}

TfrmPayFedAddIncome::TfrmPayFedAddIncome(QWidget* aOwner)
    : TfrmPayFedDetailBase(aOwner, QStringLiteral("Additional Income Values"),
                           {{"Taxable Interest Income"}, {"Dividend Income"}, {"Taxable Refunds of State/Local Taxes"},
                            {"Alimony Received"}, {"Business Income or Loss"}, {"Capital Gain or Loss"},
                            {"Capital Gain or Distribution not Reported"}, {"Total IRA Distribution"},
                            {"Total Pension and Annuities"}, {"Rents, Royalties, Partnerships"}, {"Other Income"}},
                           200, false, false)
{
}

TfrmPayFedAdjIncome::TfrmPayFedAdjIncome(QWidget* aOwner)
    : TfrmPayFedDetailBase(aOwner, QStringLiteral("Adjustments to Income"),
                           {{"IRA"}, {"Student Loan Interest"}, {"Medical Savings Account"}, {"Moving Expenses"},
                            {"50% of Self-Employment Tax"}, {"Self-Employment Insurance Deduction"},
                            {"Self-Emplyment SEP, Simple and Qualified Plan Contributions"},
                            {"Penalty(s) on Early Withdraw of Savings"}, {"Alimony Paid"},
                            {"Teacher Related Job Expenses (Max $250 per Teacher):"}},
                           200, true, true)
{
}

TfrmPayFedSchA::TfrmPayFedSchA(QWidget* aOwner)
    : TfrmPayFedDetailBase(aOwner, QStringLiteral("'Schedule A' Values"),
                           {{"Medical and Dental"}, {"State and Local Income Taxes", true}, {"Real Estate Taxes"},
                            {"Other Taxes Paid"}, {"Home Mortgage Interest"}, {"Other Home Mortgage Interest"},
                            {"Deductible Points"}, {"Deductible Investment Interest"}, {"Other Deductible Interest"},
                            {"Total Gifts to Charity"}, {"Casualty/Theft Loss(es)"}, {"Job Expenses/Other Misc."},
                            {"Other Misc. Deductions"}},
                           150, true, true)
{
}

// ---------------------------------------------------------------- income log

TfrmFedIncomeLog::TfrmFedIncomeLog(QWidget* aOwner, const TPayIncomeEvents& aLog, const QString& aCaption)
    : TZARQBaseForm(aOwner, Qt::Tool)
{
    setWindowTitle(aCaption);
    auto* root = new QVBoxLayout(this);
    grdLog = new QTreeWidget(this);
    grdLog->setObjectName(QStringLiteral("grdLog"));
    grdLog->setColumnCount(2);
    grdLog->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    grdLog->setRootIsDecorated(false);
    grdLog->setSelectionMode(QAbstractItemView::NoSelection);
    grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLog->header()->setSectionsMovable(false);
    grdLog->header()->setStretchLastSection(false);
    grdLog->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    grdLog->header()->resizeSection(1, 110);
    Currency sum;
    for (int i = 0; i < aLog.Count(); ++i) {
        auto* item = new QTreeWidgetItem(grdLog);
        item->setText(0, aLog.Items(i).Descrip());
        item->setText(1, FormatCurr(QStringLiteral("$,0.00;($,0.00)"), aLog.Items(i).Value()));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        sum += aLog.Items(i).Value();
    }
    root->addWidget(grdLog);
    lblFooter = new QLabel(FormatCurr(QStringLiteral("$,0.00"), sum), this);
    lblFooter->setObjectName(QStringLiteral("lblFooter"));
    lblFooter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    root->addWidget(lblFooter);
    btnClose = new QPushButton(LoadGlyphFromResource(QStringLiteral("WINDOW_CLOSE_16")), QStringLiteral("&Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    const int rowHeight = aLog.Count() > 0 ? grdLog->sizeHintForRow(0) : 0;
    grdLog->setFixedHeight(GridHeight(grdLog->header()->sizeHint().height(), 0, false, rowHeight, aLog.Count()));
    resize(360, sizeHint().height());
}

int TfrmFedIncomeLog::GridHeight(int aHeaderHeight, int aFooterHeight, bool aFooterShown, int aRowHeight, int aEntries)
{
    int h = aHeaderHeight + 2 + (aFooterShown ? aFooterHeight : 0);
    if (aEntries > 0)
        h += aRowHeight * std::clamp(aEntries, 10, 15);
    else
        h += 30;
    return h;
}
