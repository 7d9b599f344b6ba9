#pragma once
// The one message for a command whose window is not part of the program yet.  A
// command, an opener or a button that opens a form by name checks the registry and,
// when no form of that name is registered, says so here instead of failing silently.
#include <QString>

// "该功能尚未提供，暂时不能使用。", titled "提示信息", information icon.
void ShowFunctionNotAvailable();

// True when a form of that name is registered; otherwise tells the operator that the
// function is not available yet and returns false.
bool FormIsAvailable(const QString& strFormName);
