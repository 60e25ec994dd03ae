#pragma once

// A fresh client on an embedded database with its PensionInfo row loaded,
// for the Quick Gap's data-entry tests.

#include "../database/lists/FreshClientDB.h"

#include "model/federal/storage/FedPenDataDM.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QStringList>
#include <memory>

// The client's PensionInfo row on a fresh embedded database.
class QuickGapRowTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        Client = AddClient("Rowe", "Pat", "Sam");
        TdmFedPenData first(DB(), false);
        first.LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        first.SaveClient();
        Data = std::make_unique<TdmFedPenData>(DB(), false);
        Data->LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        SetValidationMessageHandler([this](QWidget*, const QString& aText) { Messages << aText; });
    }
    void TearDown() override
    {
        SetValidationMessageHandler({});
        Data.reset();
        FreshClientDBTest::TearDown();
    }
    TFBDataSet& Row() const { return Data->Pension(); }
    void Write(const char* aColumn, const QVariant& aValue)
    {
        Row().Edit();
        Row().FieldByName(QString::fromLatin1(aColumn)).SetAsVariant(aValue);
        Row().Post();
    }
    QVariant Stored(const char* aColumn) const { return Row().FieldByName(QString::fromLatin1(aColumn)).AsVariant(); }
    static void Type(TZARQNumberEdit* aEditor, const QString& aText)
    {
        aEditor->setText(aText);
        emit aEditor->editingFinished();
    }

    int Client = 0;
    QStringList Messages;
    std::unique_ptr<TdmFedPenData> Data;
};
