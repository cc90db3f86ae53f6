#pragma once

#include "environment_managers/child_process.h"
#include "environment_managers/text_map.h"

#include <QCoro/QCoroTask>
#include <QStringList>

// Runs `gem` in a Ruby environment and repairs the gem set. Stateless.
class GemManager {
public:
    // The process environment with LANG, LC_ALL set to en_US.UTF-8 and the
    // system and rbenv/rvm directories in front of the inherited PATH.
    static TextMap gemEnvironment();
    // Runs `gem` (or `sudo gem` when sudo is set) through the shell. With
    // throwOnError a non-zero exit raises ProcessException ("Gem command
    // failed: " + standard error); without it, never throws.
    static QCoro::Task<ProcessResult> runGemCommand(QStringList arguments, bool sudo = false, bool throwOnError = true);
    // Cleans up and reinstalls the gem set; a step that fails is retried once
    // with sudo, a second failure is reported on the console. True when the
    // step list ran to its end.
    static QCoro::Task<bool> repairGemEnvironment();
};
