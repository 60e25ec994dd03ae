#pragma once

#include "clients/import/wizard/SMIPageBase.h"

#include <QAbstractScrollArea>
#include <QList>

class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;

// The sample lines of a fixed-width file under a character ruler. A click
// between two characters sets a column break there, a double click on a
// break deletes it and a break can be dragged to another place.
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
    // The break position under a point of the viewport: characters left of it.
    int ColumnAt(int aX) const;
    // The break the mouse holds, -1 when none.
    int HeldBreak() const { return FHeld; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void UpdateScroll();
    QStringList FLines;
    QList<int> FBreaks;
    int FHeld = -1;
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
    QWidget* Hints() const { return FHints; }

private:
    TSMICharRuler* FRuler;
    QWidget* FHints;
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

    // Row 0 the source columns' names, row 1 their fields, then sample rows;
    // column 0 holds the row captions.
    QTableWidget* Grid() const { return FGrid; }
    // The import field chosen for a source column (0 the first).
    QComboBox* FieldCombo(int aColumn) const;
    // Chooses aField for the source column aSource (its stable name).
    bool Associate(const QString& aSource, const QString& aField);
    QLabel* Warning() const { return FWarning; }
    QLabel* Error() const { return FError; }
    QListWidget* UnusedFields() const { return FUnused; }
    // A workbook that cannot be read is told in a box captioned "Import Error".
    std::function<void(const QString& aText)> ShowImportError;

private:
    void Rebuild();
    void RefillCombos();
    void UpdateUnusedFieldList();
    // The fields a choice takes: itself and its linked partner.
    QStringList Taken(const QList<QPair<QString, QString>>& aChosen, const QString& aExceptSource) const;
    // Visible, available fields not taken, in record order.
    QStringList Offered(const QStringList& aTaken) const;
    QList<QPair<QString, QString>> Chosen() const;

    QTableWidget* FGrid;
    QLabel* FWarning;
    QLabel* FError;
    QListWidget* FUnused;
    QString FLastFileName;
    QString FAssociationsFile;
    QString FLastUnusedFieldList;
    // The workbook of the last visit could not be read: no column to associate.
    bool FReadFailed = false;
    // Associations read from settings, kept for columns not shown yet.
    QList<QPair<QString, QString>> FAssociations;
};
