#include "batch/engine/OldLayoutLists.h"

#include "foundation/types/MemIniFile.h"

#include <QStringList>

#include <algorithm>

namespace {

// More than this is no list a program wrote: a damaged count reads nothing past it.
constexpr int MaxOldLayouts = 1000;

} // namespace

template <class TLayout>
QString TOldLayoutList<TLayout>::Section() const
{
    return FKind == olkContribAnalysis ? QStringLiteral("BatchPaycheck") : QStringLiteral("BatchGap");
}

template <class TLayout>
QString TOldLayoutList<TLayout>::LayoutSection(int aIdx) const
{
    return Section() + QStringLiteral("Layout") + QString::number(aIdx);
}

template <class TLayout>
void TOldLayoutList<TLayout>::LoadSettings(TMemIniFile& aIni)
{
    Items.clear();
    const int count = std::clamp(aIni.ReadInteger(Section(), QStringLiteral("LayoutCount"), 0), 0, MaxOldLayouts);
    for (int i = 0; i < count; ++i) {
        if (!aIni.SectionExists(LayoutSection(i)))
            continue;
        TLayout layout(-1, QString());
        layout.LoadSettings(aIni, LayoutSection(i));
        if (layout.Name.trimmed().isEmpty())
            layout.Name = QStringLiteral("Layout %1").arg(i + 1);
        Items.push_back(layout);
    }
}

template <class TLayout>
void TOldLayoutList<TLayout>::SaveSettings(TMemIniFile& aIni) const
{
    aIni.WriteInteger(Section(), QStringLiteral("LayoutCount"), static_cast<int>(Items.size()));
    for (size_t i = 0; i < Items.size(); ++i)
        Items[i].SaveSettings(aIni, LayoutSection(static_cast<int>(i)));
}

template <class TLayout>
void TOldLayoutList<TLayout>::RemoveFromINIFile(TMemIniFile& aIni) const
{
    const int count = std::clamp(aIni.ReadInteger(Section(), QStringLiteral("LayoutCount"), 0), 0, MaxOldLayouts);
    aIni.DeleteKey(Section(), QStringLiteral("LayoutCount"));
    QStringList sections;
    aIni.ReadSections(sections);
    for (int i = 0; i < count; ++i) {
        const QString own = LayoutSection(i);
        for (const QString& s : sections)
            if (s.compare(own, Qt::CaseInsensitive) == 0 || s.startsWith(own + QLatin1Char('_'), Qt::CaseInsensitive))
                aIni.EraseSection(s);
    }
}

template class TOldLayoutList<TBPReportLayout>;
template class TOldLayoutList<TBatchGapReportLayout>;
