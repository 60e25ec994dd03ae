#include "gap/quickgap/QGRaiseCheckNo.h"

#include "database/access/FieldSetters.h"
#include "model/accounts/ERContribDescription.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

QWidget* CaptionedRow(QWidget* aParent, QLayout* aInto, const QString& aCaption, QWidget* aEditor)
{
    auto* row = new QWidget(aParent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(aCaption, row));
    aEditor->setParent(row);
    h->addWidget(aEditor);
    aInto->addWidget(row);
    return row;
}

TZARQNumberEdit* PercentEdit(QWidget* aParent, double aMax, int aWidth)
{
    auto* e = new TZARQNumberEdit(TNumberEditKind::Currency, aParent);
    e->SetDecimals(4);
    e->SetRange(0, aMax);
    e->SetValue(0);
    e->setFixedWidth(aWidth);
    return e;
}

} // namespace

TfrmQGRaiseCheckNo::TfrmQGRaiseCheckNo(QWidget* aOwner) : TZARQBaseForm(aOwner, Qt::Tool | Qt::FramelessWindowHint)
{
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    auto* group = new QGroupBox(QStringLiteral("Raise Information"), this);
    auto* v = new QVBoxLayout(group);
    spnRaiseCheckNo = new TZARQNumberEdit(TNumberEditKind::Spin);
    spnRaiseCheckNo->SetRange(1, FPayPerYear);
    spnRaiseCheckNo->SetValue(1);
    spnRaiseCheckNo->setFixedWidth(ScaleByPPI(60));
    liCheckNo = CaptionedRow(group, v, QStringLiteral("Check # Raise Occurs On"), spnRaiseCheckNo);
    imgRaiseMonth = new QComboBox;
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m)
        imgRaiseMonth->addItem(english.standaloneMonthName(m), m);
    liMonth = CaptionedRow(group, v, QStringLiteral("Month Raise Occurs"), imgRaiseMonth);
    root->addWidget(group);
    // Enter answers, whatever the editor holds.
    connect(spnRaiseCheckNo, &QLineEdit::returnPressed, this, [this] { QTimer::singleShot(0, this, &QWidget::close); });
    ApplyLayout();
}

void TfrmQGRaiseCheckNo::SetPayPerYear(int aValue)
{
    FPayPerYear = aValue;
    ApplyLayout();
}

void TfrmQGRaiseCheckNo::ApplyLayout()
{
    if (FPayPerYear == FLastPayPerYear)
        return;
    FLastPayPerYear = FPayPerYear;
    liMonth->setVisible(MonthMode());
    liCheckNo->setVisible(!MonthMode());
    if (!MonthMode()) {
        const int most = std::max(1, FPayPerYear);
        spnRaiseCheckNo->SetRange(1, most);
        if (spnRaiseCheckNo->Value().value_or(1) > most)
            spnRaiseCheckNo->SetValue(most);
    }
}

int TfrmQGRaiseCheckNo::RaiseCheckNo() const
{
    if (MonthMode()) {
        bool ok = false;
        const int month = imgRaiseMonth->currentData().toInt(&ok);
        return ok ? month : 1;
    }
    const std::optional<double> value = spnRaiseCheckNo->ParseText(spnRaiseCheckNo->text());
    return value ? static_cast<int>(std::trunc(*value)) : 1;
}

void TfrmQGRaiseCheckNo::SetRaiseCheckNo(int aValue)
{
    imgRaiseMonth->setCurrentIndex(imgRaiseMonth->findData(aValue >= 1 && aValue <= 12 ? aValue : DefaultRaiseMonth));
    spnRaiseCheckNo->SetValue(aValue);
}

void TfrmQGRaiseCheckNo::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape || aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        // Closing keeps what was typed: the editors are the answer.
        QTimer::singleShot(0, this, &QWidget::close);
        aEvent->accept();
        return;
    }
    TZARQBaseForm::keyPressEvent(aEvent);
}

void TfrmQGRaiseCheckNo::changeEvent(QEvent* aEvent)
{
    TZARQBaseForm::changeEvent(aEvent);
    if (aEvent->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && result() == 0)
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmQGRaiseCheckNo::showEvent(QShowEvent* aEvent)
{
    ApplyLayout();
    TZARQBaseForm::showEvent(aEvent);
}

TfrmQGERContrib::TfrmQGERContrib(QWidget* aOwner, TFBDataSet& aDataset)
    : TZARQBaseForm(aOwner, Qt::Tool), FDataset(aDataset)
{
    setWindowTitle(QStringLiteral("Employer Contribution"));
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    lliERContrib = new QLabel(this);
    lliERContrib->setWordWrap(true);
    lliERContrib->setFixedWidth(ScaleByPPI(225));
    root->addWidget(lliERContrib);
    lgMatching = new QGroupBox(QStringLiteral("Employer Matching"), this);
    auto* matching = new QFormLayout(lgMatching);
    curMatchPercent = PercentEdit(lgMatching, 400, ScaleByPPI(90));
    curMaxMatchPercent = PercentEdit(lgMatching, 100, ScaleByPPI(90));
    matching->addRow(QStringLiteral("Employer Percent Match"), curMatchPercent);
    matching->addRow(QStringLiteral("Maximum Percent Match"), curMaxMatchPercent);
    root->addWidget(lgMatching);
    curPercentContrib = PercentEdit(nullptr, 100, ScaleByPPI(90));
    liPercentContrib = CaptionedRow(this, root, QStringLiteral("Employer % of Paycheck"), curPercentContrib);
    for (TZARQNumberEdit* e : {curMatchPercent, curMaxMatchPercent, curPercentContrib})
        connect(e, &TZARQNumberEdit::ValueChanged, this, [this] {
            if (FLoading)
                return;
            UpdateContribText();
            if (OnChanged)
                OnChanged(this);
        });
    UpdateContribText();
}

void TfrmQGERContrib::Load()
{
    FLoading = true;
    curMatchPercent->SetValue(FDataset.FieldByName(QStringLiteral("DCERMatchPercent")).AsFloat());
    curMaxMatchPercent->SetValue(FDataset.FieldByName(QStringLiteral("DCERPercentMatchMax")).AsFloat());
    curPercentContrib->SetValue(FDataset.FieldByName(QStringLiteral("DCERPercent")).AsFloat());
    FLoading = false;
    UpdateContribText();
}

void TfrmQGERContrib::Save()
{
    SetFieldFloat(FDataset.FieldByName(QStringLiteral("DCERMatchPercent")), curMatchPercent->Value().value_or(0));
    SetFieldFloat(FDataset.FieldByName(QStringLiteral("DCERPercentMatchMax")), curMaxMatchPercent->Value().value_or(0));
    SetFieldFloat(FDataset.FieldByName(QStringLiteral("DCERPercent")), curPercentContrib->Value().value_or(0));
}

double TfrmQGERContrib::MatchPercent() const { return FShowMatch ? curMatchPercent->Value().value_or(0) : 0; }
double TfrmQGERContrib::MaxMatchPercent() const { return FShowMatch ? curMaxMatchPercent->Value().value_or(0) : 0; }
double TfrmQGERContrib::PercentContrib() const { return FShowPercent ? curPercentContrib->Value().value_or(0) : 0; }

void TfrmQGERContrib::SetPercentContrib(double aValue)
{
    FLoading = true;
    curPercentContrib->SetValue(aValue);
    FLoading = false;
    UpdateContribText();
}

void TfrmQGERContrib::SetShowMatch(bool aValue)
{
    FShowMatch = aValue;
    lgMatching->setVisible(aValue);
    UpdateContribText();
}

void TfrmQGERContrib::SetShowPercent(bool aValue)
{
    FShowPercent = aValue;
    liPercentContrib->setVisible(aValue);
    UpdateContribText();
}

QString TfrmQGERContrib::Description() const
{
    return ERContribDescription(true, 0, MaxMatchPercent(), MatchPercent(), PercentContrib(), 0);
}

QString TfrmQGERContrib::GetDisplayText(bool aIncludePrefix) const
{
    const QString text = Description();
    if (text.isEmpty())
        return aIncludePrefix ? QStringLiteral("The employer does not contribute to the retirement plan.")
                              : QStringLiteral("None");
    return aIncludePrefix ? QStringLiteral("Employer Contribution: ") + text : text;
}

void TfrmQGERContrib::UpdateContribText()
{
    const QString text = GetDisplayText(false);
    if (text.compare(lliERContrib->text(), Qt::CaseInsensitive) == 0)
        return;
    lliERContrib->setText(text);
    if (OnRequestHeightChange)
        OnRequestHeightChange(this);
}

int TfrmQGERContrib::RequiredWidth()
{
    ensurePolished();
    return sizeHint().width();
}

int TfrmQGERContrib::RequiredHeight()
{
    ensurePolished();
    return sizeHint().height();
}

void TfrmQGERContrib::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier) {
        if (auto* editor = qobject_cast<TZARQNumberEdit*>(focusWidget()))
            editor->Validate();
        if (OnRequestClose)
            OnRequestClose(this);
        aEvent->accept();
        return;
    }
    TZARQBaseForm::keyPressEvent(aEvent);
}
