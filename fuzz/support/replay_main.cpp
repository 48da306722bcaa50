// Feeds the files of the given folders, one by one, to the fuzz target's entry function: the
// normal tests run every regression input and the corpus through the same checks as the
// fuzzer. A crash or a failed check ends the program with the input's name printed first.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "fuzz_check.h"

extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const QDir folder(QString::fromLocal8Bit(argv[i]));
        // A target without regression inputs yet has no folder for them.
        if (!folder.exists())
            continue;
        for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
            const QString path = folder.filePath(name);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray data = file.readAll();
            std::printf("%s\n", qPrintable(path));
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(data.constData()), static_cast<size_t>(data.size()));
            ++count;
        }
    }
    std::printf("%d inputs replayed\n", count);
    return count > 0 ? 0 : 1;
}
