// nuvik-cli import: photos and tracks registered on their days, as files dropped on the window.
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_error.h"

namespace {
class TImportCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("import"); }
    QString Summary() const override { return CliTr("写真とトラックを日記に登録する"); }
    QString Help() const override { return CliTr("使い方: nuvik-cli import DIARY FILE... [--dry-run]\n"); }
    QList<TCliOption> Options() const override { return {{QStringLiteral("dry-run"), QString(), false}}; }
    int Run(const TCliArgs &args) override
    {
        RequirePositional(args, 2, true);
        throw ENuvikError(CliTr("まだありません"));
    }
};
}

std::unique_ptr<TCliCommand> CreateImportCommand()
{
    return std::make_unique<TImportCommand>();
}
