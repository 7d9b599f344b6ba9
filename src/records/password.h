#pragma once
// Operator passwords.  `CzyMm` holds a salted one-way hash (libsodium
// crypto_pwhash_str, Argon2id; the salt and the cost settings are part of the text) of
// the trimmed, upper-cased password, so that letter case never matters.  One function
// makes it and one checks it for the whole program.
#include <QString>

// The protected form of a password typed by an operator.  Raises VbError when the
// hash cannot be made (out of memory).
QString HashCzyPassword(const QString& password);

// True when `typed` is the password that `stored` protects.  A stored value that is not
// in the protected form (a plain password of an older database) matches the typed text
// upper-cased; replacing such a value by its hash is the caller's step.
bool VerifyCzyPassword(const QString& typed, const QString& stored);

// True when the value is in the protected form.
bool IsCzyPasswordHash(const QString& stored);
