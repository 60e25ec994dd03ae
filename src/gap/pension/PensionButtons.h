#pragma once

// The "&OK" (default) and "&Cancel" buttons of the pension pages' small windows.

#include <functional>

class QBoxLayout;
class QWidget;

void AddPensionOKCancel(QWidget* aWindow, QBoxLayout* aLayout, std::function<void()> aOnOK, std::function<void()> aOnCancel);
