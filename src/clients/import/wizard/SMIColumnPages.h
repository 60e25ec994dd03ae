#pragma once

#include "clients/import/wizard/SMIPageBase.h"

#include <QAbstractScrollArea>
#include <QList>

class QComboBox;
class QLabel;
class QTableWidget;

// The sample lines of a fixed-width file under a character ruler; a click
// between two characters sets or clears a column break there.
class TSMICharRuler : public QAbstractScrollArea
{
public:
    explicit TSMICharRuler(QWidget* aParent);
    void SetLines(const QStringList& aLines);
    const QList<int>& Breaks() const { return FBreaks; }
    void SetBreaks(const QList<int>& aBreaks);
    // Sets or clears the break after aChars characters.
    void ToggleBreak(int aChars);
    std::function<void()> OnChanged;
    int CharWidth() const;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void UpdateScroll();
    QStringList FLines;
    QList<int> FBreaks;
};

class TframeSMIPageColumnSettings : public TframeSMIBasePage
{
public:
    TframeSMIPageColumnSettings(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipFixedWidthColumnDef; }
    bool PageOkay() const override;
    bool PageVisible() const override;
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;
    TSMICharRuler* Ruler() const { return FRuler; }

private:
    TSMICharRuler* FRuler;
};

class TframeSMIPageFieldAssn : public TframeSMIBasePage
{
public:
    TframeSMIPageFieldAssn(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    TSMIImportPageType ImportPageType() const override { return ipColumnAsso; }
    bool PageOkay() const override;
    void FocusPage() override;
    void LoadFromINIFile(const TMemIniFile& aIF) override;
    void SaveToINIFile(TMemIniFile& aIF) const override;
    void SaveSettings() override;

    QTableWidget* Grid() const { return FGrid; }
    // The import field chosen for a source column's row.
    QComboBox* FieldCombo(int aRow) const;
    // Chooses aField for the source column aSource (its stable name).
    bool Associate(const QString& aSource, const QString& aField);
    QLabel* Warning() const { return FWarning; }

private:
    void Rebuild();
    void RefillCombos();
    QList<QPair<QString, QString>> Chosen() const;

    QTableWidget* FGrid;
    QLabel* FWarning;
    bool FWarned = false;
    // Associations read from settings, kept for columns not shown yet.
    QList<QPair<QString, QString>> FAssociations;
};
