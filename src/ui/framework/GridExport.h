#pragma once

// Writes the rows of a grid (any item model: what the grid shows, filter and
// order included) to a file that a spreadsheet or a browser opens. A tree
// model's groups are written expanded, each group row before its rows.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Exceptions.h"

#include <QList>
#include <Qt>
#include <QString>

class QAbstractItemModel;

ZARQ_DECLARE_EXCEPTION(EGridExportError, Exception)

enum class TGridExportFormat { XLSX, CSV, HTML };

// A group row of a tree model answers this role with its caption, which the
// export writes in its first column.
constexpr int GridCaptionRole = Qt::UserRole + 902;

// Raises EGridExportError (with the reason) when the file cannot be written.
// aColumns: the columns to write, in order; empty: all.
void ExportGridModel(const QAbstractItemModel& aModel, const QString& aFileName, TGridExportFormat aFormat,
    const QString& aTitle = QString(), const QList<int>& aColumns = {});
// The format a file name asks for by its extension; XLSX when it has none of ours.
TGridExportFormat GridExportFormatOf(const QString& aFileName);

// What the adviser chose to happen once a file is exported: the file or its
// folder opened through the desktop's handler (never a shell command), or nothing.
void OpenExportedFile(const QString& aFileName, TAfterExportFileAction aAction);
