#pragma once

// A calculator window over one client of the embedded test database, opened
// as the program opens it (a fresh window, then LoadClient), with its editors
// found and typed into by object name.

#include "../database/access/ClientDBFixture.h"

#include "calculators/common/CalcClientRow.h"
#include "foundation/routines/FormatRoutines.h"

#include <QDoubleSpinBox>
#include <QLocale>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <memory>

template <class TWindow>
class CalcWindowTest : public ClientDBTest
{
protected:
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    int FClient = 0;
    TCalcClientSource FSource;
    std::unique_ptr<TWindow> FWindow;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        FClient = AddClient(QStringLiteral("Calculator"));
        FSource.DB = &DB();
        FSource.ClientID = [this] { return FClient; };
    }
    void TearDown() override
    {
        FWindow.reset();
        ClientDBTest::TearDown();
    }
    TWindow& Open()
    {
        FWindow.reset();
        FWindow = std::make_unique<TWindow>(nullptr, &FSource);
        EXPECT_TRUE(FWindow->LoadClient());
        return *FWindow;
    }
    template <class T>
    T* Find(const char* aName) const
    {
        T* w = FWindow->template findChild<T*>(QString::fromLatin1(aName));
        EXPECT_NE(w, nullptr) << aName;
        return w;
    }
    // Sets a money, number or whole-number editor and leaves it.
    void Type(const char* aEditor, double aValue)
    {
        if (auto* d = FWindow->template findChild<QDoubleSpinBox*>(QString::fromLatin1(aEditor))) {
            d->setValue(aValue);
            emit d->editingFinished();
        } else if (auto* s = FWindow->template findChild<QSpinBox*>(QString::fromLatin1(aEditor))) {
            s->setValue(static_cast<int>(aValue));
            emit s->editingFinished();
        } else {
            ADD_FAILURE() << aEditor;
        }
    }
};
