#pragma once
// The tables keyed by name are filled while the program loads; what they refused, and
// what their cross-checks found, is a fault of the build.  The program at its start and
// the build's folder maker (run by `ninja TVRN`) both stop on it, so that a second row
// of a name shows at the first build, not when someone happens to start the program.

// Writes every registration fault to standard error, one a line, each after
// `program` ("TVRN: …"); true when there was one.
bool ReportRegistryFaults(const char* program);

// The exit code of a program that stopped on them (EX_SOFTWARE: a fault of the build).
inline constexpr int kRegistryFaultExit = 70;
