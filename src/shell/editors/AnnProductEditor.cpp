#include "shell/editors/AnnProductEditor.h"

#include "database/lists/dmActs.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Exceptions.h"
#include "model/pensionmax/AnnuityProduct.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int AnnProductNameLength = 30;
constexpr int AnnProductValueRole = Qt::UserRole;

// A number cell edited in place: the factor cells (0..90, the product's
// decimals) and the minimum amounts (whole dollars).
class TAnnNumberDelegate : public QStyledItemDelegate
{
public:
    TAnnNumberDelegate(QObject* aParent, double aMaximum, std::function<int()> aDecimals, QString aPrefix = {})
        : QStyledItemDelegate(aParent), FMaximum(aMaximum), FDecimals(std::move(aDecimals)), FPrefix(std::move(aPrefix))
    {
    }
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QDoubleSpinBox(aParent);
        edit->setRange(0, FMaximum);
        edit->setDecimals(FDecimals());
        edit->setPrefix(FPrefix);
        edit->setGroupSeparatorShown(!FPrefix.isEmpty());
        edit->setFrame(false);
        return edit;
    }
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        static_cast<QDoubleSpinBox*>(aEditor)->setValue(aIndex.data(AnnProductValueRole).toDouble());
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        auto* edit = static_cast<QDoubleSpinBox*>(aEditor);
        edit->interpretText();
        aModel->setData(aIndex, edit->value(), AnnProductValueRole);
    }

private:
    double FMaximum;
    std::function<int()> FDecimals;
    QString FPrefix;
};

template <typename List>
void AnnFillChoices(QComboBox& aCombo, const List& aTexts)
{
    using E = typename List::IndexType;
    for (int i = List::Low; i <= List::High; ++i)
        aCombo.addItem(aTexts.Text(E(i)), i);
}

int AnnChoice(const QComboBox& aCombo)
{
    return aCombo.currentIndex() < 0 ? 0 : aCombo.currentData().toInt();
}

void AnnSetChoice(QComboBox& aCombo, int aValue)
{
    aCombo.setCurrentIndex(aCombo.findData(aValue));
}

} // namespace

TfrmAnnProductEditor::TfrmAnnProductEditor(QWidget* aOwner, TdmActs* aActs)
    : TZARQBaseForm(aOwner), FActs(aActs), FProduct(std::make_unique<TAnnuityProduct>(-1, QString()))
{
    setObjectName(QStringLiteral("frmAnnProductEditor"));
    setWindowTitle(QStringLiteral("Annuity Product Editor"));
    setSizeGripEnabled(true);
    OnAsk = [this](const QString& aText, const QString& aCaption, QMessageBox::StandardButtons aButtons) {
        const QMessageBox::Icon icon = aButtons.testFlag(QMessageBox::Yes) && !aButtons.testFlag(QMessageBox::Cancel)
                                           ? QMessageBox::Question
                                           : QMessageBox::Warning;
        QMessageBox box(icon, aCaption, aText, aButtons, this);
        return QMessageBox::StandardButton(box.exec());
    };
    OnInput = [this](const QString& aCaption, const QString& aPrompt, QString& aValue) {
        bool ok = false;
        const QString text = QInputDialog::getText(this, aCaption, aPrompt, QLineEdit::Normal, aValue, &ok);
        if (ok)
            aValue = text;
        return ok;
    };
    OnError = [this](const QString& aText) { QMessageBox::critical(this, windowTitle(), aText); };
    BuildControls();
    FTabs->setCurrentIndex(0);
    FLoading = 0;
}

TfrmAnnProductEditor::~TfrmAnnProductEditor()
{
    if (FNotifyOfChange && OnAnnuityProductChanged)
        OnAnnuityProductChanged();
}

TdmActs& TfrmAnnProductEditor::Acts() const
{
    return FActs ? *FActs : dmActs();
}

QAction* TfrmAnnProductEditor::Command(const QString& aObjectName) const
{
    return findChild<QAction*>(aObjectName);
}

void TfrmAnnProductEditor::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setMovable(false);
    const QStyle* s = style();
    const struct
    {
        const char* Name;
        const char* Caption;
        QKeySequence Keys;
        const char* Hint;
        QStyle::StandardPixmap Icon;
        std::function<void()> Run;
    } commands[] = {
        {"actNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), "Create New annuity product", QStyle::SP_FileIcon,
         [this] { NewProduct(); }},
        {"actSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), "Save changes to the current annuity product",
         QStyle::SP_DialogSaveButton, [this] { SaveProduct(); }},
        {"actRename", "&Rename", QKeySequence(Qt::CTRL | Qt::Key_R), "Rename the current annuity product",
         QStyle::SP_FileDialogDetailedView, [this] { RenameProduct(); }},
        {"actDelete", "&Delete", QKeySequence(Qt::CTRL | Qt::Key_D), "Delete current annuity product",
         QStyle::SP_TrashIcon, [this] { DeleteProduct(); }},
    };
    for (const auto& c : commands) {
        auto* a = new QAction(s->standardIcon(c.Icon), QString::fromLatin1(c.Caption), this);
        a->setObjectName(QString::fromLatin1(c.Name));
        a->setShortcut(c.Keys);
        a->setToolTip(QString::fromLatin1(c.Hint));
        connect(a, &QAction::triggered, this, c.Run);
        bar->addAction(a);
    }
    layout->addWidget(bar);

    auto* productRow = new QHBoxLayout;
    auto* productLabel = new QLabel(QStringLiteral("Product:"), this);
    icbProducts = new QComboBox(this);
    icbProducts->setObjectName(QStringLiteral("icbProducts"));
    icbProducts->setMinimumContentsLength(AnnProductNameLength);
    productLabel->setBuddy(icbProducts);
    productRow->addWidget(productLabel);
    productRow->addWidget(icbProducts, 1);
    layout->addLayout(productRow);
    connect(icbProducts, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (FLoading == 0)
            SelectProduct(aIndex);
    });

    FTabs = new QTabWidget(this);
    layout->addWidget(FTabs, 1);

    // Config.
    auto* config = new QWidget(FTabs);
    auto* form = new QFormLayout(config);
    icbPayoutMethod = new QComboBox(config);
    AnnFillChoices(*icbPayoutMethod, AnnuityProductPayoutMethodText);
    spnYears = new QSpinBox(config);
    spnYears->setRange(1, 50);
    form->addRow(QStringLiteral("Payout Method"), icbPayoutMethod);
    form->addRow(QStringLiteral("# of Payout Years"), spnYears);
    auto* ages = new QGroupBox(QStringLiteral("Age Range"), config);
    auto* agesForm = new QFormLayout(ages);
    spnStartAge = new QSpinBox(ages);
    spnStartAge->setRange(1, 99);
    spnAgeStep = new QSpinBox(ages);
    spnAgeStep->setRange(1, 50);
    icbMaxAge = new QComboBox(ages);
    agesForm->addRow(QStringLiteral("Starting Age"), spnStartAge);
    agesForm->addRow(QStringLiteral("Age Step"), spnAgeStep);
    agesForm->addRow(QStringLiteral("Ending Age"), icbMaxAge);
    form->addRow(ages);
    spnNumDecimals = new QSpinBox(config);
    spnNumDecimals->setRange(1, 4);
    icbGenderMethod = new QComboBox(config);
    AnnFillChoices(*icbGenderMethod, AnnuityProductGenderMethodText);
    icbInterpolateMethod = new QComboBox(config);
    AnnFillChoices(*icbInterpolateMethod, AnnuityProductInterpolateMethodText);
    icbAnnuityRateMethod = new QComboBox(config);
    AnnFillChoices(*icbAnnuityRateMethod, AnnuityProductRateTypeText);
    form->addRow(QStringLiteral("Number of Decimals"), spnNumDecimals);
    form->addRow(QStringLiteral("Gender Method"), icbGenderMethod);
    form->addRow(QStringLiteral("Interpolate Method"), icbInterpolateMethod);
    form->addRow(QStringLiteral("Annuity Factor Method"), icbAnnuityRateMethod);
    FTabs->addTab(config, QStringLiteral("Config"));

    for (QComboBox* combo : {icbPayoutMethod, icbGenderMethod, icbInterpolateMethod, icbAnnuityRateMethod})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { SetChanged(true); });
    connect(spnYears, &QSpinBox::valueChanged, this, [this] { SetChanged(true); });
    connect(icbMaxAge, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading > 0)
            return;
        StoreEditors();
        FProduct->Minimums().ReconstructRateTable();
        ShowRates();
        SetChanged(true);
    });
    // The age range and the decimals take effect when the editor is left.
    for (QSpinBox* spin : {spnStartAge, spnAgeStep, spnNumDecimals}) {
        connect(spin, &QSpinBox::valueChanged, this, [this] { SetChanged(true); });
        connect(spin, &QSpinBox::editingFinished, this, [this] {
            if (FLoading == 0 && HasProducts())
                FillEndAgeList(icbMaxAge->currentData().toInt());
        });
    }

    // Factors: the minimums, and the rate table of the chosen one.
    auto* factors = new QWidget(FTabs);
    auto* factorsLayout = new QVBoxLayout(factors);
    auto* grids = new QHBoxLayout;
    auto* minimumsColumn = new QVBoxLayout;
    tvwMinimums = new QTableWidget(0, 1, factors);
    tvwMinimums->setObjectName(QStringLiteral("tvwMinimums"));
    tvwMinimums->setHorizontalHeaderLabels({QStringLiteral("Minimum Value")});
    tvwMinimums->horizontalHeader()->setStretchLastSection(true);
    tvwMinimums->verticalHeader()->hide();
    tvwMinimums->setSelectionMode(QAbstractItemView::SingleSelection);
    tvwMinimums->setItemDelegate(new TAnnNumberDelegate(tvwMinimums, 999999999, [] { return 0; }, QStringLiteral("$")));
    minimumsColumn->addWidget(tvwMinimums, 1);
    auto* navigator = new QHBoxLayout;
    btnInsertMinimum = new QPushButton(QStringLiteral("Insert"), factors);
    btnDeleteMinimum = new QPushButton(QStringLiteral("Delete"), factors);
    navigator->addWidget(btnInsertMinimum);
    navigator->addWidget(btnDeleteMinimum);
    minimumsColumn->addLayout(navigator);
    grids->addLayout(minimumsColumn, 2);
    tvwRates = new QTableWidget(0, 4, factors);
    tvwRates->setObjectName(QStringLiteral("tvwRates"));
    tvwRates->setHorizontalHeaderLabels(
        {QStringLiteral("Age"), QStringLiteral("Female"), QStringLiteral("Male"), QStringLiteral("Unisex")});
    tvwRates->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tvwRates->verticalHeader()->hide();
    tvwRates->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto* factorDelegate = new TAnnNumberDelegate(tvwRates, 90, [this] { return FProduct->NumDecimals(); });
    for (int column = 1; column <= 3; ++column)
        tvwRates->setItemDelegateForColumn(column, factorDelegate);
    grids->addWidget(tvwRates, 3);
    factorsLayout->addLayout(grids, 1);
    lliErrorCount = new QLabel(factors);
    lliErrorCount->setObjectName(QStringLiteral("lliErrorCount"));
    lliErrorCount->hide();
    factorsLayout->addWidget(lliErrorCount);
    FTabs->addTab(factors, QStringLiteral("Factors"));

    connect(btnInsertMinimum, &QPushButton::clicked, this, &TfrmAnnProductEditor::InsertMinimum);
    connect(btnDeleteMinimum, &QPushButton::clicked, this, &TfrmAnnProductEditor::DeleteMinimum);
    connect(tvwMinimums, &QTableWidget::currentCellChanged, this, [this](int aRow) {
        if (FLoading == 0 && aRow >= 0)
            SelectMinimum(aRow);
    });
    connect(tvwMinimums, &QTableWidget::itemChanged, this, &TfrmAnnProductEditor::MinimumEdited);
    connect(tvwRates, &QTableWidget::itemChanged, this, &TfrmAnnProductEditor::RateEdited);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(sizeHint().expandedTo(QSize(ScaleByPPI(620), ScaleByPPI(480))));
}

void TfrmAnnProductEditor::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    if (FShown)
        return;
    FShown = true;
    LoadProductList();
    if (HasProducts())
        LoadProduct(false);
}

void TfrmAnnProductEditor::done(int aResult)
{
    // Cancel at the save question keeps the window open.
    if (!CheckSave())
        return;
    TZARQBaseForm::done(aResult);
}

bool TfrmAnnProductEditor::HasProducts() const
{
    return icbProducts->count() > 0;
}

void TfrmAnnProductEditor::ShowError(const std::exception& aError)
{
    OnError(ExceptionMessage(aError));
}

void TfrmAnnProductEditor::ProductsChanged()
{
    AnnuityProductMgr().DataChanged();
}

// ---------------------------------------------------------------- products

void TfrmAnnProductEditor::LoadProductList()
{
    std::vector<TActListItem> list;
    try {
        Acts().LoadActList(AnnuityProductActType, list);
    } catch (const std::exception& e) {
        ShowError(e);
    }
    ++FLoading;
    icbProducts->clear();
    int select = 0;
    for (const TActListItem& item : list) {
        if (FActID >= 1 && item.ActID == FActID)
            select = icbProducts->count();
        icbProducts->addItem(item.Name, item.ActID);
    }
    if (!list.empty())
        icbProducts->setCurrentIndex(select);
    --FLoading;
    if (list.empty())
        UpdateControls();
}

void TfrmAnnProductEditor::LoadProduct(bool aAsk)
{
    if (icbProducts->currentIndex() < 0)
        return;
    if (aAsk && !CheckSave())
        return;
    const int id = icbProducts->currentData().toInt();
    QStringList data;
    try {
        Acts().LoadActData(AnnuityProductActType, id, data);
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    ++FLoading;
    FProduct = std::make_unique<TAnnuityProduct>(id, icbProducts->currentText());
    FProduct->LoadFromLines(data);
    FProductID = id;
    FMinimum = 0;
    ShowProduct();
    ShowMinimums();
    --FLoading;
    FDataChanged = false;
    UpdateControls();
    FDataChanged = false;
    Command(QStringLiteral("actSave"))->setEnabled(false);
}

void TfrmAnnProductEditor::SelectProduct(int aIndex)
{
    if (aIndex < 0)
        return;
    if (!CheckSave()) {
        // The product being edited stays chosen.
        ++FLoading;
        icbProducts->setCurrentIndex(icbProducts->findData(FProductID));
        --FLoading;
        return;
    }
    LoadProduct(true);
}

void TfrmAnnProductEditor::ShowProduct()
{
    ++FLoading;
    AnnSetChoice(*icbPayoutMethod, FProduct->PayoutMethod());
    spnYears->setValue(FProduct->Years());
    spnStartAge->setValue(FProduct->StartAge());
    spnAgeStep->setValue(FProduct->AgeStep());
    icbMaxAge->clear();
    FillEndAgeList(FProduct->EndAge());
    spnNumDecimals->setValue(FProduct->NumDecimals());
    AnnSetChoice(*icbGenderMethod, FProduct->GenderMethod());
    AnnSetChoice(*icbInterpolateMethod, FProduct->InterpolateMethod());
    AnnSetChoice(*icbAnnuityRateMethod, FProduct->AnnuityRateMethod());
    --FLoading;
}

void TfrmAnnProductEditor::StoreEditors()
{
    FProduct->SetPayoutMethod(TAnnuityProductPayoutMethod(AnnChoice(*icbPayoutMethod)));
    FProduct->SetYears(spnYears->value());
    // The age range changes only with its rate tables (FillEndAgeList).
    FProduct->SetNumDecimals(spnNumDecimals->value());
    FProduct->SetGenderMethod(TAnnuityProductGenderMethod(AnnChoice(*icbGenderMethod)));
    FProduct->SetInterpolateMethod(TAnnuityProductInterpolateMethod(AnnChoice(*icbInterpolateMethod)));
    FProduct->SetAnnuityRateMethod(TAnnuityProductRateType(AnnChoice(*icbAnnuityRateMethod)));
}

bool TfrmAnnProductEditor::SaveProduct()
{
    if (FProductID < 0)
        return false;
    // An age range still in its editor is applied first.
    if (spnStartAge->value() != FProduct->StartAge() || spnAgeStep->value() != FProduct->AgeStep())
        FillEndAgeList(icbMaxAge->currentData().toInt());
    StoreEditors();
    try {
        Acts().SaveActData(AnnuityProductActType, FProductID, FProduct->SaveToLines());
    } catch (const std::exception& e) {
        ShowError(e);
        return false;
    }
    FDataChanged = false;
    FNotifyOfChange = true;
    ProductsChanged();
    UpdateControls();
    return true;
}

bool TfrmAnnProductEditor::CheckSave()
{
    if (!FDataChanged)
        return true;
    switch (OnAsk(QStringLiteral("Data values have changed. Do you wish to save the changes?"), QStringLiteral("Data Changed"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return SaveProduct();
    case QMessageBox::No:
        FDataChanged = false;
        return true;
    default:
        return false;
    }
}

bool TfrmAnnProductEditor::NewProduct()
{
    if (!CheckSave())
        return false;
    QString name;
    try {
        for (int n = 1;; ++n) {
            name = QStringLiteral("Annuity Product #%1").arg(n);
            if (!Acts().ActNameExists(AnnuityProductActType, name))
                break;
        }
        for (;;) {
            if (!OnInput(QStringLiteral("New Annuity Product Name"), QStringLiteral("Name"), name))
                return false;
            name = name.trimmed().left(AnnProductNameLength);
            if (name.isEmpty())
                return false;
            if (!Acts().ActNameExists(AnnuityProductActType, name))
                break;
            if (OnAsk(QStringLiteral("Annuity Product Name Exists. Enter a different name."),
                      QStringLiteral("Annuity Product Name Exists"), QMessageBox::Ok | QMessageBox::Cancel)
                != QMessageBox::Ok)
                return false;
        }
        const int id = Acts().CreateNewAct(AnnuityProductActType, name, nullptr);
        ++FLoading;
        icbProducts->addItem(name, id);
        icbProducts->setCurrentIndex(icbProducts->count() - 1);
        --FLoading;
        FDataChanged = false;
        LoadProduct(false);
        return true;
    } catch (const std::exception& e) {
        ShowError(e);
        return false;
    }
}

bool TfrmAnnProductEditor::RenameProduct()
{
    const int index = icbProducts->currentIndex();
    if (index < 0)
        return false;
    const QString current = icbProducts->currentText();
    QString name = current;
    try {
        for (;;) {
            if (!OnInput(QStringLiteral("Rename Annuity Product"), QStringLiteral("Current Name: ") + current, name))
                return false;
            name = name.trimmed().left(AnnProductNameLength);
            if (name.isEmpty())
                return false;
            const int other = Acts().ActIDByName(AnnuityProductActType, name);
            const bool used = (other >= 0 && other != FProductID) || name.compare(current, Qt::CaseInsensitive) == 0;
            if (!used)
                break;
            if (OnAsk(QStringLiteral("Annuity product name already in use. Please enter a different name."),
                      QStringLiteral("Product Name Exists"), QMessageBox::Ok | QMessageBox::Cancel)
                != QMessageBox::Ok)
                return false;
        }
        Acts().RenameAct(AnnuityProductActType, FProductID, name);
    } catch (const std::exception& e) {
        ShowError(e);
        return false;
    }
    ++FLoading;
    icbProducts->setItemText(index, name);
    --FLoading;
    FProduct->SetName(name);
    FNotifyOfChange = true;
    ProductsChanged();
    return true;
}

bool TfrmAnnProductEditor::DeleteProduct()
{
    const int index = icbProducts->currentIndex();
    if (index < 0)
        return false;
    if (OnAsk(QStringLiteral("Confirm to delete the product: \"%1\"").arg(icbProducts->currentText()),
              QStringLiteral("Delete Annuity Product"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    try {
        Acts().DeleteAct(AnnuityProductActType, FProductID);
    } catch (const std::exception& e) {
        ShowError(e);
        return false;
    }
    // Unsaved edits of the deleted product go with it.
    FDataChanged = false;
    FNotifyOfChange = true;
    ProductsChanged();
    ++FLoading;
    icbProducts->removeItem(index);
    if (HasProducts())
        icbProducts->setCurrentIndex(index < icbProducts->count() ? index : 0);
    --FLoading;
    if (HasProducts()) {
        LoadProduct(false);
    } else {
        FProductID = -1;
        FProduct = std::make_unique<TAnnuityProduct>(-1, QString());
        ShowMinimums();
        UpdateControls();
    }
    return true;
}

// ---------------------------------------------------------------- editors

void TfrmAnnProductEditor::SetChanged(bool aRefresh)
{
    if (FLoading > 0)
        return;
    FNotifyOfChange = true;
    FDataChanged = true;
    if (aRefresh)
        UpdateControls();
    else
        Command(QStringLiteral("actSave"))->setEnabled(true);
}

void TfrmAnnProductEditor::UpdateControls()
{
    if (FLoading > 0)
        return;
    const bool products = HasProducts();
    // A change on the Config tab keeps it; only loading returns to it.
    if (!FDataChanged)
        FTabs->setCurrentIndex(0);
    Command(QStringLiteral("actSave"))->setEnabled(products && FDataChanged);
    Command(QStringLiteral("actRename"))->setEnabled(products);
    Command(QStringLiteral("actDelete"))->setEnabled(products);
    icbProducts->setEnabled(products);
    FTabs->setTabEnabled(0, products);
    FTabs->setTabEnabled(1, products);
    if (!products)
        return;
    UpdateFactorControls();
    StoreEditors();
}

void TfrmAnnProductEditor::UpdateFactorControls()
{
    const bool products = HasProducts();
    FTabs->setTabEnabled(0, products);
    FTabs->setTabEnabled(1, products);
    spnYears->setEnabled(AnnChoice(*icbPayoutMethod) != apmLife);
    const bool gender = AnnChoice(*icbGenderMethod) == agmGender;
    tvwRates->setColumnHidden(1, !gender);
    tvwRates->setColumnHidden(2, !gender);
    tvwRates->setColumnHidden(3, gender);
    btnDeleteMinimum->setEnabled(FProduct->Minimums().Count() > 1);
    StoreEditors();
    ShowRates();
}

void TfrmAnnProductEditor::FillEndAgeList(int aPreferred)
{
    const int start = spnStartAge->value();
    int target = icbMaxAge->currentIndex() >= 0 ? icbMaxAge->currentData().toInt() : 80;
    if (start < aPreferred)
        target = aPreferred;
    const int step = std::clamp(spnAgeStep->value(), 1, 50);
    ++FLoading;
    icbMaxAge->clear();
    int best = -1;
    for (int age = start + step; age <= 99 || age == start + step; age += step) {
        icbMaxAge->addItem(QString::number(age), age);
        const int at = icbMaxAge->count() - 1;
        if (best < 0 || std::abs(age - target) < std::abs(icbMaxAge->itemData(best).toInt() - target))
            best = at;
        if (age > 99)
            break;
    }
    icbMaxAge->setCurrentIndex(best);
    --FLoading;
    FProduct->SetStartAge(start);
    FProduct->SetAgeStep(step);
    FProduct->SetEndAge(icbMaxAge->currentData().toInt());
    FProduct->Minimums().ReconstructRateTable();
    ShowMinimums();
}

QString TfrmAnnProductEditor::FactorText(double aValue) const
{
    const QString format = QStringLiteral("0.") + QString(FProduct->NumDecimals(), QLatin1Char('0'));
    if (FProduct->AnnuityRateMethod() == aprtDollarPerThousandPerMonth)
        return QStringLiteral("$") + FormatFloat(format, aValue);
    return FormatFloat(format, aValue) + QStringLiteral("%");
}

void TfrmAnnProductEditor::ShowMinimums()
{
    ++FLoading;
    TAnnuityProductMinimums& minimums = FProduct->Minimums();
    minimums.SortByMinValue();
    tvwMinimums->setRowCount(minimums.Count());
    for (int i = 0; i < minimums.Count(); ++i) {
        auto* item = new QTableWidgetItem(FormatCurr(QStringLiteral("$,0;($,0)"), minimums.Items(i).MinValue()));
        item->setData(AnnProductValueRole, minimums.Items(i).MinValue().ToDouble());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tvwMinimums->setItem(i, 0, item);
    }
    FMinimum = std::clamp(FMinimum, 0, std::max(0, minimums.Count() - 1));
    if (minimums.Count() > 0)
        tvwMinimums->setCurrentCell(FMinimum, 0);
    btnDeleteMinimum->setEnabled(minimums.Count() > 1);
    --FLoading;
    ShowRates();
}

void TfrmAnnProductEditor::ShowRates()
{
    ++FLoading;
    TAnnuityProductMinimums& minimums = FProduct->Minimums();
    if (FMinimum >= minimums.Count()) {
        tvwRates->setRowCount(0);
        --FLoading;
        UpdateErrorCount();
        return;
    }
    TAnnuityProductRates& rates = minimums.Items(FMinimum).Rates();
    tvwRates->setRowCount(rates.Count());
    const TAnnuityProductTableRateType columns[] = {aprtFemale, aprtMale, aprtUnisex};
    for (int i = 0; i < rates.Count(); ++i) {
        auto* age = new QTableWidgetItem(QString::number(rates.Items(i).Age()));
        age->setFlags(age->flags() & ~Qt::ItemIsEditable);
        age->setTextAlignment(Qt::AlignCenter);
        tvwRates->setItem(i, 0, age);
        for (int c = 0; c < 3; ++c) {
            const double value = rates.Items(i).GetRate(columns[c]);
            const double above = i > 0 ? rates.Items(i - 1).GetRate(columns[c]) : 0;
            const bool last = i == rates.Count() - 1;
            const double below = last ? 0 : rates.Items(i + 1).GetRate(columns[c]);
            auto* item = new QTableWidgetItem(FactorText(value));
            item->setData(AnnProductValueRole, value);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (FactorInError(value, above, below, last)) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setForeground(Qt::red);
            }
            tvwRates->setItem(i, c + 1, item);
        }
    }
    --FLoading;
    UpdateErrorCount();
}

bool TfrmAnnProductEditor::FactorInError(double aValue, double aAbove, double aBelow, bool aLast)
{
    const double below = aLast || aBelow <= 0 ? 99 : aBelow;
    return aValue <= 0 || aValue < aAbove || aValue > below;
}

int TfrmAnnProductEditor::ErrorCount() const
{
    std::vector<TAnnuityProductTableRateType> columns;
    if (FProduct->GenderMethod() == agmGender)
        columns = {aprtFemale, aprtMale};
    else
        columns = {aprtUnisex};
    int count = 0;
    const TAnnuityProductMinimums& minimums = FProduct->Minimums();
    for (int m = 0; m < minimums.Count(); ++m) {
        const TAnnuityProductRates& rates = minimums.Items(m).Rates();
        for (TAnnuityProductTableRateType column : columns)
            for (int i = 0; i < rates.Count(); ++i) {
                const bool last = i == rates.Count() - 1;
                if (FactorInError(rates.Items(i).GetRate(column), i > 0 ? rates.Items(i - 1).GetRate(column) : 0,
                                  last ? 0 : rates.Items(i + 1).GetRate(column), last))
                    ++count;
            }
    }
    return count;
}

void TfrmAnnProductEditor::UpdateErrorCount()
{
    const int count = HasProducts() ? ErrorCount() : 0;
    lliErrorCount->setText(QStringLiteral("Error Count: %1").arg(count));
    lliErrorCount->setVisible(count > 0);
}

void TfrmAnnProductEditor::RateEdited(QTableWidgetItem* aItem)
{
    if (FLoading > 0 || aItem->column() < 1 || FMinimum >= FProduct->Minimums().Count())
        return;
    TAnnuityProductRates& rates = FProduct->Minimums().Items(FMinimum).Rates();
    if (aItem->row() >= rates.Count())
        return;
    const TAnnuityProductTableRateType columns[] = {aprtFemale, aprtMale, aprtUnisex};
    const double value = std::clamp(aItem->data(AnnProductValueRole).toDouble(), 0.0, 90.0);
    rates.Items(aItem->row()).SetRate(columns[aItem->column() - 1], value);
    SetChanged(false);
    // Neighbouring cells may change their error look too.
    QTimer::singleShot(0, this, [this] { ShowRates(); });
}

void TfrmAnnProductEditor::MinimumEdited(QTableWidgetItem* aItem)
{
    if (FLoading > 0 || aItem->row() >= FProduct->Minimums().Count())
        return;
    TAnnuityProductMinimum& minimum = FProduct->Minimums().Items(aItem->row());
    minimum.SetMinValue(Currency(std::max(0.0, aItem->data(AnnProductValueRole).toDouble())));
    SetChanged(false);
    QTimer::singleShot(0, this, [this, m = &minimum] {
        // The list stays in ascending order; the edited row stays chosen.
        FProduct->Minimums().SortByMinValue();
        for (int i = 0; i < FProduct->Minimums().Count(); ++i)
            if (&FProduct->Minimums().Items(i) == m)
                FMinimum = i;
        ShowMinimums();
    });
}

void TfrmAnnProductEditor::SelectMinimum(int aIndex)
{
    if (aIndex < 0 || aIndex >= FProduct->Minimums().Count())
        return;
    FMinimum = aIndex;
    ShowRates();
}

void TfrmAnnProductEditor::InsertMinimum()
{
    if (!HasProducts())
        return;
    TAnnuityProductMinimums& minimums = FProduct->Minimums();
    Currency amount;
    if (minimums.Count() > 0) {
        const Currency largest = minimums.CurrMaxMinimum();
        amount = largest == Currency() ? Currency(50000) : largest * 5;
    }
    TAnnuityProductMinimum& minimum = minimums.Add(amount);
    minimum.ReconstructRateTable();
    minimums.SortByMinValue();
    for (int i = 0; i < minimums.Count(); ++i)
        if (&minimums.Items(i) == &minimum)
            FMinimum = i;
    SetChanged(false);
    ShowMinimums();
    UpdateFactorControls();
}

void TfrmAnnProductEditor::DeleteMinimum()
{
    TAnnuityProductMinimums& minimums = FProduct->Minimums();
    if (minimums.Count() <= 1 || FMinimum >= minimums.Count())
        return;
    minimums.Delete(FMinimum);
    SetChanged(false);
    ShowMinimums();
    UpdateFactorControls();
}
