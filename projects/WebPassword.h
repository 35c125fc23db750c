#pragma once
// The stored form of a web user's password: PBKDF2-HMAC-SHA256 (RFC 8018) with a random 16-byte salt,
// written "$pbkdf2-sha256$i=<iterations>$<salt>$<hash>" with salt and hash in Base64. A clear password
// is never stored.

#include "platform/CString.h"

#include <future>

inline constexpr int WebPasswordIterations = 600000;

// The encoded hash of the clear password, with a new salt on every call; empty for an empty password.
CString HashWebPassword(const CString& clearPassword);
// Whether the text is in the encoded form (a valid prefix, iteration count, salt and 32-byte hash).
bool IsWebPasswordHash(const CString& stored);
// A value read from stored data: the encoded form as it is, an empty text empty, anything else an older
// clear password, which is hashed.
CString StoredWebPassword(const CString& stored);

// The hash of the clear password made on a worker thread (about a second each); whoever needs it
// waits for the answer. The clear text lives only in the worker's task.
std::shared_future<CString> HashWebPasswordLater(const CString& clearPassword);
// The function the workers hash with (HashWebPassword unless replaced); answers the one before.
using WebPasswordHasher = CString (*)(const CString& clearPassword);
WebPasswordHasher SetWebPasswordHasher(WebPasswordHasher hasher);
