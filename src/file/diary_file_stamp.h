#pragma once
// What a diary file on disk was when the program last read or wrote it: its size and a hash
// of its bytes. Before a save replaces the file, the program
// compares the file as it is now with this stamp, so that a version written meanwhile by
// someone else (a second program, nuvik-cli import, a sync tool) is never overwritten unasked.
#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

struct TDiaryFileStamp
{
    // A cryptographic hash, so that no change goes unseen, and the quickest Qt offers here:
    // a third of what SHA-256 costs.
    static constexpr QCryptographicHash::Algorithm HashAlgorithm = QCryptographicHash::Blake2b_256;

    bool IsValid = false;
    qint64 Size = 0;
    QByteArray Hash;  // of the bytes, by HashAlgorithm

    // The stamp of bytes just read from or written to the file.
    static TDiaryFileStamp OfBytes(qint64 size, const QByteArray &hash);
    static QByteArray HashOf(const QByteArray &bytes);
    // The stamp of a file as it is on disk; not valid when it cannot be read.
    static TDiaryFileStamp OfFile(const QString &fileName);

    // Whether the file holds other bytes than those stamped: another size or other content. A
    // touched file with the same bytes is unchanged; a file that is gone or cannot be read is
    // too (there is nothing of someone else's to lose). An invalid stamp never tells a change.
    bool IsChangedOnDisk(const QString &fileName) const;
};
