/*
 * Hands runPipelineAction() the Firebase-files action with this command's own name and usage text,
 * and shares argument parsing, token, project lookup and exit codes with `pendrel generate`.
 */
#include "cli/generate_command.h"

int runFirebaseFilesCommand(const QStringList &args) {
    // There is no --verbose here, as runPipelineAction() declares that switch for GenerateCode
    // alone.
    return runPipelineAction(
        args, PipelineAction::RegenerateFirebaseFiles, QStringLiteral("firebase-files"),
        QStringLiteral("usage: pendrel firebase-files KEY\n"
                       "Fetches the Android and iOS configuration files of both environments of\n"
                       "the project with store KEY from Firebase and rewrites them in its folder,\n"
                       "as \"Regenerate Firebase Files\" does. The log goes to standard output,\n"
                       "errors to standard error.\n"
                       "The access token comes from PENDREL_ACCESS_TOKEN, else the credential store.\n"
                       "Exit codes: 0 done, 1 failed, 2 wrong arguments; 130, 143 or 129 when\n"
                       "Ctrl-C, SIGTERM or SIGHUP interrupted it.\n"));
}
