#pragma once
class QApplication;
// Runs the program from start-up to shut-down; returns the process exit code.
int RunProgram(QApplication& app);
