#include "ui/framework/CalcForm.h"

#include "ui/foundation/ImageRoutines.h"

QPixmap TCalculateFormClassInfo::GetPNG(int aSize) const
{
    return LoadPngResource(QStringLiteral("CALC_%1_%2").arg(ResourceName).arg(aSize));
}

int TCalculateFormClassList::IndexOf(TCalculateFormClass aClass) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), aClass);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TCalculateFormClassList::Move(int aFrom, int aTo)
{
    if (aFrom < 0 || aTo < 0 || aFrom >= Count() || aTo >= Count() || aFrom == aTo)
        return;
    TCalculateFormClass c = FItems[static_cast<std::size_t>(aFrom)];
    FItems.erase(FItems.begin() + aFrom);
    FItems.insert(FItems.begin() + aTo, c);
}

void TCalculateFormClassList::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(),
        [](TCalculateFormClass a, TCalculateFormClass b) { return a->CalculatorOrder < b->CalculatorOrder; });
}

void TCalculateFormClassList::CustomSort(const TCalculateFormClassList& aOrder)
{
    std::stable_sort(FItems.begin(), FItems.end(),
        [&aOrder](TCalculateFormClass a, TCalculateFormClass b) { return aOrder.IndexOf(a) < aOrder.IndexOf(b); });
}

void TCalculateFormClassList::CustomSort(const QStringList& aOrder)
{
    Sort();
    const int last = std::min(Count() - 1, static_cast<int>(aOrder.size()));
    for (int i = 0; i < last; ++i) {
        const QString& name = aOrder[i];
        for (int k = i; k < Count(); ++k) {
            if (FItems[static_cast<std::size_t>(k)]->ClassName == name) {
                Move(k, i);
                break;
            }
        }
    }
}

TCalculateFormClass TCalculateFormClassList::ByName(const QString& aClassName) const
{
    const int i = IndexOfClassName(aClassName);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)];
}

int TCalculateFormClassList::IndexOfClassName(const QString& aClassName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->ClassName.compare(aClassName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TCalculateFormClassList& CalcFormClassList()
{
    static TCalculateFormClassList list;
    return list;
}

TCalculateForm::TCalculateForm(TCalculateFormClass aClass, QWidget* aOwner) : TfrmZARQPrintable(aOwner), FClass(aClass)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (FClass) {
        setWindowTitle(QString(FClass->Name).remove(QLatin1Char('&')));
        const QPixmap icon = FClass->GetPNG(16);
        if (!icon.isNull())
            setWindowIcon(QIcon(icon));
    }
}

void TCalculateForm::AfterCreate()
{
    TfrmZARQPrintable::AfterCreate();
    FHeaderVisible = GetShowHeader();
    SkinChanged();
}

void TCalculateForm::AfterShow()
{
    TfrmZARQPrintable::AfterShow();
    if (!PrintAvailable()) {
        SetPrintAvailable(true);
        DoPrintStatusChanged();
    }
}

void TCalculateForm::SetMinimizedHeader(bool aValue)
{
    if (aValue == FMinimizeHeader)
        return;
    FMinimizeHeader = aValue;
    FHeaderVisible = GetShowHeader() && (!GetHeaderCanMinimize() || !FMinimizeHeader);
}

void TCalculateForm::DoEditSetup(const QString& aSetupName, const QString& aInitDetails)
{
    if (OnEditSetup)
        OnEditSetup(this, aSetupName, aInitDetails);
}

void TCalculateForm::RequestPrintDlg()
{
    if (OnRequestPrintDlg)
        OnRequestPrintDlg(this);
}

void TCalculateForm::NotifySetupChanged(TSetupChangedDataSet aDataChanged)
{
    if (OnNotifySetupChanged)
        OnNotifySetupChanged(this, aDataChanged);
}
