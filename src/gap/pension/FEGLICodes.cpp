#include "gap/pension/FEGLICodes.h"

#include "gap/pension/PensionButtons.h"
#include "model/federal/FEGLIClass.h"

#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmFEGLICodes::TfrmFEGLICodes(QWidget* aOwner) : TZARQBaseForm(aOwner, Qt::Tool)
{
    FLoading = true;
    setObjectName(QStringLiteral("frmFEGLICodes"));
    setWindowTitle(QStringLiteral("FEGLI Codes"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FedtCode = new QLineEdit(this);
    FedtCode->setObjectName(QStringLiteral("edtFEGLICode"));
    form->addRow(QStringLiteral("FEGLI Code"), FedtCode);
    layout->addLayout(form);
    FList = new QTreeWidget(this);
    FList->setObjectName(QStringLiteral("lstCodes"));
    FList->setColumnCount(2);
    FList->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
    FList->setRootIsDecorated(false);
    FList->setWordWrap(true);
    FList->setUniformRowHeights(false);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->header()->setSectionsMovable(false);
    FList->header()->setStretchLastSection(true);
    QStringList codes;
    for (const TFEGLICode& c : FEGLICodes()) {
        new QTreeWidgetItem(FList, {c.FEGLICode, c.Descrip});
        codes << c.FEGLICode;
    }
    FList->resizeColumnToContents(0);
    layout->addWidget(FList, 1);
    // Only a whole code (or the start of one) can be typed, in either case.
    FedtCode->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QLatin1Char('(') + codes.join(QLatin1Char('|')) + QLatin1Char(')'),
                           QRegularExpression::CaseInsensitiveOption),
        FedtCode));
    connect(FedtCode, &QLineEdit::textEdited, this, [this](const QString& aText) { CodeEdited(aText); });
    FedtCode->installEventFilter(this);
    connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] { Accept(); });

    AddPensionOKCancel(this, layout, [this] { OKClick(); }, [this] { CancelClick(); });
    resize(420, 420);
    FLoading = false;
}

TfrmFEGLICodes::~TfrmFEGLICodes() = default;

void TfrmFEGLICodes::CodeEdited(const QString& aText)
{
    // Codes are capitals; a typed small letter becomes one.
    const QString upper = aText.toUpper();
    if (upper != aText) {
        const int pos = FedtCode->cursorPosition();
        FedtCode->setText(upper);
        FedtCode->setCursorPosition(pos);
    }
    if (FLoading)
        return;
    const QString filter = upper.trimmed();
    QTreeWidgetItem* firstShown = nullptr;
    for (int i = 0; i < FList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FList->topLevelItem(i);
        const bool shown = filter.isEmpty() || item->text(0).startsWith(filter, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    if (FList->currentItem() && FList->currentItem()->isHidden())
        FList->setCurrentItem(firstShown);
}

QStringList TfrmFEGLICodes::VisibleCodes() const
{
    QStringList codes;
    for (int i = 0; i < FList->topLevelItemCount(); ++i)
        if (!FList->topLevelItem(i)->isHidden())
            codes << FList->topLevelItem(i)->text(0);
    return codes;
}

void TfrmFEGLICodes::MoveFocusedRow(int aKey)
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < FList->topLevelItemCount(); ++i)
        if (!FList->topLevelItem(i)->isHidden())
            rows << FList->topLevelItem(i);
    if (rows.isEmpty())
        return;
    const int at = static_cast<int>(rows.indexOf(FList->currentItem()));
    const QRect first = FList->visualItemRect(rows.first());
    const int page = std::max(1, first.height() > 0 ? FList->viewport()->height() / first.height() : 1);
    int to = at;
    switch (aKey) {
    case Qt::Key_Down: to = at + 1; break;
    case Qt::Key_Up: to = at - 1; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = static_cast<int>(rows.size()) - 1; break;
    case Qt::Key_PageDown: to = at + page; break;
    case Qt::Key_PageUp: to = at - page; break;
    default: return;
    }
    to = std::clamp(to, 0, static_cast<int>(rows.size()) - 1);
    FList->setCurrentItem(rows.at(to));
}

bool TfrmFEGLICodes::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FedtCode && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home || key == Qt::Key_End ||
            key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            MoveFocusedRow(key);
            return true;
        }
    }
    return TZARQBaseForm::eventFilter(aWatched, aEvent);
}

int TfrmFEGLICodes::CodeIndex() const
{
    const QString typed = FedtCode->text().trimmed();
    QString code;
    if (typed.size() == 2)
        code = typed;
    else if (const QTreeWidgetItem* item = FList->currentItem(); item && !item->isHidden())
        code = item->text(0);
    if (code.isEmpty())
        return -1;
    const std::vector<TFEGLICode>& codes = FEGLICodes();
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i].FEGLICode.compare(code, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void TfrmFEGLICodes::Accept()
{
    if (OnSaveValues)
        OnSaveValues(this);
    hide();
}

void TfrmFEGLICodes::OKClick() { Accept(); }

void TfrmFEGLICodes::CancelClick() { hide(); }

void TfrmFEGLICodes::changeEvent(QEvent* aEvent)
{
    TZARQBaseForm::changeEvent(aEvent);
    // Clicking elsewhere hides the selector without applying a code.
    if (aEvent->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        hide();
}

void TfrmFEGLICodes::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    FedtCode->setFocus();
}

bool ApplyFEGLICode(int aIndex, TFEGLIClass& aFEGLI)
{
    const std::vector<TFEGLICode>& codes = FEGLICodes();
    if (aIndex < 0 || aIndex >= static_cast<int>(codes.size()))
        return false;
    const TFEGLICode& c = codes[static_cast<std::size_t>(aIndex)];
    aFEGLI.BasicCoverage = c.Basic;
    aFEGLI.OptionACoverage = c.OptionA;
    aFEGLI.OptionBCoverage = c.OptionB;
    aFEGLI.OptionBMultiplier = c.OptionBMulti;
    aFEGLI.OptionCCoverage = c.OptionC;
    aFEGLI.OptionCMultiplier = c.OptionCMulti;
    return true;
}
