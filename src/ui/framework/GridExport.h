#pragma once

// Writes the rows of a grid (any item model: what the grid shows, filter and
// order included) to a file that a spreadsheet or a browser opens.

#include <QString>

class QAbstractItemModel;

enum class TGridExportFormat { XLSX, CSV, HTML };

// Raises EGridExportError (with the reason) when the file cannot be written.
void ExportGridModel(const QAbstractItemModel& aModel, const QString& aFileName, TGridExportFormat aFormat,
    const QString& aTitle = QString());
// The format a file name asks for by its extension; XLSX when it has none of ours.
TGridExportFormat GridExportFormatOf(const QString& aFileName);
