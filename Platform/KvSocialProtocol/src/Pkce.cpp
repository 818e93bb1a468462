/*
 * Makes the PKCE pair of RFC 7636, the verifier and the challenge hashed from it, out of system
 * randomness.
 */
#include "Pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <vector>

namespace Korvel::Social
{
namespace
{
const QByteArray::Base64Options URL_SAFE = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
}

QByteArray RandomUrlSafeText(int bytes)
{
    // Rounded up to whole 32-bit words: 33 bytes take 9 words, of which the last gives one byte.
    std::vector<quint32> words((bytes + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), bytes).toBase64(URL_SAFE);
}

QByteArray S256Challenge(const QByteArray& verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256).toBase64(URL_SAFE);
}

ProofKey MakeProofKey()
{
    ProofKey key;
    // 43 characters is the shortest verifier the RFC allows.
    key.verifier = RandomUrlSafeText(32);
    key.challenge = S256Challenge(key.verifier);
    return key;
}
}
