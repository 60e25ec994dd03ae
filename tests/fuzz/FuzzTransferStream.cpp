// Any bytes as a client record stream: the header, the directory and every
// row of every section read, or raise ETransferStreamError. Crashes,
// sanitizer reports and another exception are the faults looked for; the
// rows read are written again and must read back the same.

#include "clients/transfer/TransferStream.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    TTransferReader reader(QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)));
    try {
        if (!reader.CheckHeader().isEmpty())
            return 0;
        reader.ReadDirectory();
        for (const QString& name : reader.SectionNames()) {
            int rows = 0;
            reader.OpenSection(name, rows);
            if (rows < 0 || rows > TransferFormat::MaxCount)
                std::abort();
            for (int k = 0; k < rows; ++k) {
                QString guid;
                TTableRecord record;
                reader.ReadRow(guid, record);
                // The row written again reads as itself.
                TTransferWriter writer;
                writer.WriteHeader();
                writer.BeginSection(name);
                writer.AddRow(TTransferWriter::BuildRow(guid, record.KeyField, record.Fields));
                writer.EndSection();
                writer.Finish();
                TTransferReader again(writer.Bytes());
                if (!again.CheckHeader().isEmpty())
                    std::abort();
                again.ReadDirectory();
                int one = 0;
                again.OpenSection(name, one);
                QString guid2;
                TTableRecord back;
                again.ReadRow(guid2, back);
                if (one != 1 || guid2 != guid || back.Fields.size() != record.Fields.size())
                    std::abort();
                for (size_t f = 0; f < back.Fields.size(); ++f)
                    if (back.Fields[f].Name != record.Fields[f].Name || back.Fields[f].IsNull != record.Fields[f].IsNull)
                        std::abort();
            }
        }
    } catch (const ETransferStreamError&) {
    }
    return 0;
}
