#pragma once

#include <QByteArray>

namespace Korvel::Social
{
// `bytes` bytes from the system's cryptographic random source as unpadded base64url text.
QByteArray RandomUrlSafeText(int bytes);

// The proof key of one authorization: a fresh verifier (43 characters) and its S256 challenge.
struct ProofKey
{
    QByteArray verifier;
    QByteArray challenge;
};
ProofKey MakeProofKey();
// base64url(SHA-256(verifier)), unpadded.
QByteArray S256Challenge(const QByteArray& verifier);
}
