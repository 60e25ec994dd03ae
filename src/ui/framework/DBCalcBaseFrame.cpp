#include "ui/framework/DBCalcBaseFrame.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

TMemIniFile* GSettingsIni = nullptr;

QString ControlKey(const QWidget* aControl)
{
    return QString::fromLatin1(aControl->metaObject()->className()) + aControl->objectName();
}

} // namespace

QString TDBCalcFrameClassInfo::PageDisplayName() const
{
    const int bar = PageName.indexOf(QLatin1Char('|'));
    return bar < 0 ? PageName : PageName.mid(bar + 1);
}

QString TDBCalcFrameClassInfo::ImageName(TCalcImageSize aSize) const
{
    static const char* const sizes[] = {"_16", "_32", "_48", "_128"};
    return ImageBase.isEmpty() ? QString() : ImageBase + QLatin1String(sizes[aSize]);
}

// --- the registry

void TfrmDBCalcBaseFrameClasses::Add(TDBCalcFrameClass aClass)
{
    FItems.push_back(aClass);
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](TDBCalcFrameClass a, TDBCalcFrameClass b) { return a->PageOrder < b->PageOrder; });
}

void TfrmDBCalcBaseFrameClasses::Remove(TDBCalcFrameClass aClass)
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), aClass), FItems.end());
}

TDBCalcFrameClass TfrmDBCalcBaseFrameClasses::GetByClassName(const QString& aClassName) const
{
    const int i = IndexByClassName(aClassName);
    return i < 0 ? nullptr : FItems[std::size_t(i)];
}

TDBCalcFrameClass TfrmDBCalcBaseFrameClasses::GetByPageName(const QString& aPageName) const
{
    for (TDBCalcFrameClass c : FItems)
        if (c->PageDisplayName().compare(aPageName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

int TfrmDBCalcBaseFrameClasses::IndexByClass(TDBCalcFrameClass aClass) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), aClass);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

int TfrmDBCalcBaseFrameClasses::IndexByClassName(const QString& aClassName, int aFrom) const
{
    for (int i = std::max(aFrom, 0); i < Count(); ++i)
        if (FItems[std::size_t(i)]->ClassName.compare(aClassName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TfrmDBCalcBaseFrameClasses::Move(int aFrom, int aTo)
{
    if (aFrom == aTo || aFrom < 0 || aTo < 0 || aFrom >= Count() || aTo >= Count())
        return;
    TDBCalcFrameClass c = FItems[std::size_t(aFrom)];
    FItems.erase(FItems.begin() + aFrom);
    FItems.insert(FItems.begin() + aTo, c);
}

void TfrmDBCalcBaseFrameClasses::ApplySavedOrder(const QStringList& aClassNames)
{
    // Each name is searched among the classes not placed yet, so a stale name
    // leaves the order of the names after it intact.
    int next = 0;
    for (const QString& name : aClassNames) {
        const int at = IndexByClassName(name, next);
        if (at < 0)
            continue;
        Move(at, next);
        ++next;
    }
}

TfrmDBCalcBaseFrameClasses& DBCalcFormClasses()
{
    static TfrmDBCalcBaseFrameClasses classes;
    return classes;
}

void RegisterDBCalcForm(TDBCalcFrameClass aClass)
{
    if (DBCalcFormClasses().IndexByClass(aClass) >= 0)
        return;
    DBCalcFormClasses().Add(aClass);
    TGapPageClassInfo info;
    info.ClassName = aClass->ClassName;
    info.ClassPageName = aClass->PageName;
    info.ClassPageOrder = aClass->PageOrder;
    info.ClassDefaultVisibleInQuickGap = true;
    info.ClassDebugPage = aClass->DebugPage;
    info.ClassPageVisible = aClass->PageVisible;
    RegisterGapPageClassInfo(info);
}

// --- the page

TfrmDBCalcBaseFrame::TfrmDBCalcBaseFrame(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                         TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TZARQBaseFrame(aOwner), FClass(aClass), FRetireCalcs(aCalcs), FPenData(aPenData), FAdvanced(aAdvanced)
{
    setObjectName(aClass->ClassName);
}

TfrmDBCalcBaseFrame::~TfrmDBCalcBaseFrame()
{
    SaveDockPanels();
}

void TfrmDBCalcBaseFrame::SetWorkingWith(TClientSpouse aValue)
{
    if (!FDirty && aValue != FClientSpouse)
        FDirty = true;
    FClientSpouse = aValue;
}

TRetirePerson& TfrmDBCalcBaseFrame::GetWorkingPerson() const
{
    return FClientSpouse == csSpouse && FRetireCalcs.HasSpouse() ? FRetireCalcs.Spouse() : FRetireCalcs.Client();
}

void TfrmDBCalcBaseFrame::UpdateDisplay(TPensionActionState)
{
    FDirty = false;
}

QString TfrmDBCalcBaseFrame::SettingsSection() const
{
    return QStringLiteral("Gap Analysis: ") + FClass->PageName;
}

void TfrmDBCalcBaseFrame::SetSettingsIni(TMemIniFile* aIni) { GSettingsIni = aIni; }

TMemIniFile& TfrmDBCalcBaseFrame::SettingsIni() { return GSettingsIni ? *GSettingsIni : Config().INIFile(); }

void TfrmDBCalcBaseFrame::SaveSettings()
{
    std::vector<std::pair<QString, QString>> values;
    for (QWidget* c : FControlArray) {
        if (!c)
            continue;
        const QString key = ControlKey(c);
        if (auto* box = qobject_cast<QComboBox*>(c))
            values.emplace_back(key, box->currentText());
        else if (auto* spin = qobject_cast<QSpinBox*>(c))
            values.emplace_back(key, QString::number(spin->value()));
        else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(c))
            values.emplace_back(key, QString::number(dspin->value(), 'g', 15));
        else if (auto* button = qobject_cast<QAbstractButton*>(c); button && button->isCheckable())
            values.emplace_back(key, button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // Any other kind has no state of its own to keep.
    }
    TMemIniFile& ini = SettingsIni();
    const QString section = SettingsSection();
    ini.EraseSection(section);
    for (const auto& [key, value] : values)
        ini.WriteString(section, key, value);
}

void TfrmDBCalcBaseFrame::LoadSettings()
{
    struct TCount
    {
        int& N;
        explicit TCount(int& aN) : N(aN) { ++N; }
        ~TCount() { --N; }
    } counting(FLoadingSettings);
    TMemIniFile& ini = SettingsIni();
    ini.EraseSection(QStringLiteral("Pension Overview: ") + FClass->PageName);
    const QString section = SettingsSection();
    for (QWidget* c : FControlArray) {
        if (!c)
            continue;
        const QString key = ControlKey(c);
        if (!ini.ValueExists(section, key)) {
            if (auto* box = qobject_cast<QComboBox*>(c); box && box->currentIndex() < 0 && box->count() > 0) {
                QSignalBlocker block(box);
                box->setCurrentIndex(0);
            }
            continue;
        }
        const QString value = ini.ReadString(section, key, QString());
        QSignalBlocker block(c);
        if (auto* box = qobject_cast<QComboBox*>(c)) {
            const int at = box->findText(value);
            if (at >= 0)
                box->setCurrentIndex(at);
            else if (box->isEditable() && !value.isEmpty())
                box->setEditText(value);
            if (box->currentIndex() < 0 && box->count() > 0)
                box->setCurrentIndex(0);
        } else if (auto* spin = qobject_cast<QSpinBox*>(c)) {
            spin->setValue(value.toInt());
        } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(c)) {
            dspin->setValue(value.toDouble());
        } else if (auto* button = qobject_cast<QAbstractButton*>(c); button && button->isCheckable()) {
            button->setChecked(value == QLatin1String("1"));
        }
    }
}

QWidget* TfrmDBCalcBaseFrame::CreateDockPanel(const QString& aName, const QString& aCaption)
{
    if (!FSidePanels) {
        FSidePanels = new TZARQSidePanels(this);
        FSidePanels->setObjectName(QStringLiteral("dstMain"));
        auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
        if (!layout) {
            layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(FSidePanels);
    }
    return FSidePanels->AddPanel(aName, aCaption)->Content();
}

void TfrmDBCalcBaseFrame::LoadDockPanels()
{
    if (!FSidePanels)
        return;
    TMemIniFile& ini = SettingsIni();
    for (int i = 0; i < FSidePanels->PanelCount(); ++i) {
        TZARQSidePanel* p = FSidePanels->Panel(i);
        const QString section = FClass->ClassName + QLatin1Char('_') + p->Name();
        FSidePanels->SetPanelVisible(p, ini.ReadBool(section, QStringLiteral("Visible"), FSidePanels->PanelVisible(p)));
        FSidePanels->SetPanelAutoHide(p, ini.ReadBool(section, QStringLiteral("AutoHide"), true));
    }
}

void TfrmDBCalcBaseFrame::SaveDockPanels()
{
    if (!FSidePanels)
        return;
    TMemIniFile& ini = SettingsIni();
    for (int i = 0; i < FSidePanels->PanelCount(); ++i) {
        TZARQSidePanel* p = FSidePanels->Panel(i);
        const QString section = FClass->ClassName + QLatin1Char('_') + p->Name();
        ini.WriteBool(section, QStringLiteral("Visible"), FSidePanels->PanelVisible(p));
        ini.WriteBool(section, QStringLiteral("AutoHide"), FSidePanels->PanelAutoHide(p));
    }
}

QString TfrmDBCalcBaseFrame::GetPersonFirstName(TClientSpouse aCS) const
{
    const QString fallback = aCS == csClient ? QStringLiteral("Client") : QStringLiteral("Spouse");
    if (!dmMasterAssigned())
        return fallback;
    return dmMaster().GetPersonsFirstName(aCS, fallback);
}

void TfrmDBCalcBaseFrame::DoCalcValueChanged()
{
    if (OnCalcValueChanged)
        OnCalcValueChanged(this);
}

TfrmDBCalcBaseFrame* TfrmDBCalcBaseFrame::DoRequestCalcPage(TDBCalcFrameClass aClass)
{
    return OnRequestCalcPage ? OnRequestCalcPage(this, aClass) : nullptr;
}

// --- the created pages

TfrmDBCalcBaseFrame* TfrmDBCalcBaseFrames::ByCaption(const QString& aCaption) const
{
    for (auto* p : FItems)
        if (p->PageClass()->PageDisplayName().compare(aCaption, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

TfrmDBCalcBaseFrame* TfrmDBCalcBaseFrames::GetByClass(TDBCalcFrameClass aClass) const
{
    const int i = IndexByClass(aClass);
    return i < 0 ? nullptr : FItems[std::size_t(i)];
}

TfrmDBCalcBaseFrame* TfrmDBCalcBaseFrames::GetByClassName(const QString& aClassName) const
{
    for (auto* p : FItems)
        if (p->PageClass()->ClassName.compare(aClassName, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

int TfrmDBCalcBaseFrames::IndexByClass(TDBCalcFrameClass aClass) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->PageClass() == aClass)
            return int(i);
    return -1;
}

void TfrmDBCalcBaseFrames::DirtyPages()
{
    for (auto* p : FItems)
        p->SetDirty(true);
}

void TfrmDBCalcBaseFrames::SaveSettings()
{
    for (auto* p : FItems)
        p->SaveSettings();
}

void TfrmDBCalcBaseFrames::Shutdown()
{
    for (auto* p : FItems)
        p->Shutdown();
}

bool TfrmDBCalcBaseFrames::DataChanged() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const TfrmDBCalcBaseFrame* p) { return p->GetDataChanged(); });
}

void TfrmDBCalcBaseFrame::GetCapture(TCaptureList& aList)
{
    aList.append({this, FClass ? FClass->PageDisplayName() : QString()});
}
