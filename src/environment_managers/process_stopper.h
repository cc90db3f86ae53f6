#pragma once

#include <memory>

class ChildProcess;
struct ProcessStopperState;

// Lets the caller of a long run (the set-up pipeline, a deployment) stop the
// child that runs now, and refuse to start any later one. Copies share one
// state: the caller keeps a copy for its Stop button and hands another to
// whatever runs the children (CommandExecutorService::executeCommand), which
// attaches each ChildProcess for the length of its run.
//
//   ProcessStopper stopper;                 // member of the section
//   co_await CommandExecutorService::executeCommand(exe, args, onOutput, dir, stopper);
//   ...
//   stopper.stop();                         // from the Stop button
//
// stop() sends SIGTERM to the running child's process group (SIGKILL after
// the grace period) and returns at once; the awaited run then fails. Once
// stopped, a stopper stays stopped: make a new one for the next run.
// A default-constructed stopper that nobody else holds is simply never stopped.
class ProcessStopper {
public:
    ProcessStopper();

    void stop();
    bool isStopped() const;

    // Attaches `child` until the returned object goes away; the runner keeps
    // it alive exactly as long as the child runs. A runner checks isStopped()
    // and then attaches and starts the child with no co_await in between, so
    // a stop cannot fall between the check and the start.
    class Attachment {
    public:
        ~Attachment();
        Attachment(const Attachment &) = delete;
        Attachment &operator=(const Attachment &) = delete;

    private:
        friend class ProcessStopper;
        explicit Attachment(std::shared_ptr<ProcessStopperState> state) : m_state(std::move(state)) {}
        std::shared_ptr<ProcessStopperState> m_state;
    };
    [[nodiscard]] Attachment attach(ChildProcess &child) const;

private:
    std::shared_ptr<ProcessStopperState> m_state;
};
