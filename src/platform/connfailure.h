#pragma once
// The numbers of the failures of an established connection to the network main
// database (program-own numbers, vbObjectError + 514 and + 515), beside the others
// of err.h.
namespace errnum {
// The session is gone (the server ended it, stopped or could no longer be reached):
// nothing the statement asked for took place, and the connection is opened again at
// its next use.
constexpr long kConnectionLost = -2147220990;
// The session broke while its COMMIT was on the way: the server may or may not have
// stored the transaction.
constexpr long kCommitUnknown = -2147220989;
} // namespace errnum
