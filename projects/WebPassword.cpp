/*
 * Turns clear passwords into salted PBKDF2 text and recognises that text again. StoredWebPassword
 * uses the recognition to hash a value just once: its own result passes through unchanged.
 * HashWebPasswordLater runs the work on the global thread pool, through a replaceable function
 * held in an atomic pointer.
 */
#include "projects/WebPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const char* const kScheme = "pbkdf2-sha256";

std::atomic<WebPasswordHasher> g_Hasher{&HashWebPassword};

QByteArray DecodeBase64(const QString& text)
{
    // Malformed Base64 gives an empty array, which the length checks in IsWebPasswordHash then
    // reject.
    const QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

} // namespace

CString HashWebPassword(const CString& clearPassword)
{
    if (clearPassword.IsEmpty())
        return CString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // fillRange counts 32-bit words, so 16 bytes are 4 values.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    const QByteArray hash = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, clearPassword.q().toUtf8(), salt, WebPasswordIterations, kHashBytes);
    return CString(QStringLiteral("$%1$i=%2$%3$%4")
                       .arg(QLatin1String(kScheme))
                       .arg(WebPasswordIterations)
                       .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64())));
}

bool IsWebPasswordHash(const CString& stored)
{
    // "", scheme, "i=<n>", salt, hash
    const QStringList parts = stored.q().split(u'$');
    // The leading "$" yields an empty first part, and Base64 has no "$", so a well-formed text
    // splits into exactly five.
    if (parts.size() != 5 || !parts[0].isEmpty() || parts[1] != QLatin1String(kScheme) ||
        !parts[2].startsWith(QLatin1String("i=")))
        return false;
    bool number = false;
    // Any positive count is accepted, so hashes made with a different iteration count stay
    // recognised.
    const int iterations = parts[2].mid(2).toInt(&number);
    if (!number || iterations <= 0)
        return false;
    return !DecodeBase64(parts[3]).isEmpty() && DecodeBase64(parts[4]).size() == kHashBytes;
}

CString StoredWebPassword(const CString& stored)
{
    if (stored.IsEmpty() || IsWebPasswordHash(stored))
        return stored;
    return HashWebPassword(stored);
}

std::shared_future<CString> HashWebPasswordLater(const CString& clearPassword)
{
    // A packaged_task cannot be copied, so a shared pointer lets the pool's function hold it. The
    // hasher is loaded now; a later replacement does not affect this task.
    auto task = std::make_shared<std::packaged_task<CString()>>(
        [clear = clearPassword, hasher = g_Hasher.load()] { return hasher(clear); });
    std::shared_future<CString> hash = task->get_future().share();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
    return hash;
}

WebPasswordHasher SetWebPasswordHasher(WebPasswordHasher hasher)
{
    // Null restores HashWebPassword, so the pointer can always be called.
    return g_Hasher.exchange(hasher ? hasher : &HashWebPassword);
}
